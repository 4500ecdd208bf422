#pragma once
// Drives the key handlers as the window does, from a short script of key
// presses and releases, and logs what the key buffer holds after each step.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "keyboard/brailletable.h"
#include "keyboard/keyboardinput.h"
#include "keyboard/keycodes.h"

namespace sedma::test {

// A small table: the capital sign, a number sign that lasts, a few letters.
inline const char* kSmallTable =
    "[prefixes]\r\n#cap=46\r\n#num=3456\r\n"
    "[characters]\r\na=1\r\nb=12\r\nc=14\r\n"
    "[#cap]\r\nA=1\r\nB=12\r\n"
    "[#num]\r\n1=1\r\n2=12\r\n";

struct KeyboardFixture {
  std::string keyBuffer;
  BrailleTables tables;
  KeyboardInput keys{keyBuffer, tables};

  explicit KeyboardFixture(bool braille, const char* table = kSmallTable) {
    ParseBrailleTable(tables, table);
    keys.BrailleKeys = braille;
  }

  struct Key {
    int code;
    char typed;  // 0 for keys that type no character
  };

  static Key Named(const std::string& name) {
    static const std::map<std::string, Key> named = {
        {"Space", {vk::Space, ' '}},  {"Enter", {vk::Enter, '\r'}}, {"Backspace", {vk::Backspace, '\b'}},
        {"Escape", {vk::Escape, 27}}, {"Shift", {vk::Shift, 0}},    {"Ctrl", {vk::Control, 0}},
        {"Up", {vk::Up, 0}},          {"Down", {vk::Down, 0}},      {"Left", {vk::Left, 0}},
        {"Right", {vk::Right, 0}},    {"F6", {vk::F6, 0}},          {"F7", {vk::F7, 0}},
        {"F8", {vk::F8, 0}},
    };
    if (auto found = named.find(name); found != named.end()) return found->second;
    return {name[0], static_cast<char>(name[0] - 'A' + 'a')};  // a letter key
  }

  // Steps: "+F" press, "-F" release, "take" (the program takes the buffer:
  // logs what it took), "?" (logs CurrentPrefix). Every other step logs the
  // key buffer after it.
  std::vector<std::string> Play(const std::string& script) {
    std::vector<std::string> log;
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
      if (step == "take") {
        log.push_back(keyBuffer);
        keyBuffer.clear();
        continue;
      }
      if (step == "?") {
        log.push_back(keys.CurrentPrefix);
        continue;
      }
      Key key = Named(step.substr(1));
      ShiftState shift{keys.Held(vk::Shift), keys.Held(vk::Alt), keys.Held(vk::Control)};
      if (step[0] == '+') {
        keys.Press(key.code);
        keys.FormKeyDown(key.code, shift);
        if (key.typed != 0) keys.FormKeyPress(key.typed);
      } else {
        keys.FormKeyUp(key.code, shift);
        keys.Release(key.code);
      }
      log.push_back(keyBuffer);
    }
    return log;
  }
};

}  // namespace sedma::test
