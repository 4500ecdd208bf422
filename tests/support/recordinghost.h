#pragma once
// A host for tests: keys come from a queue (one per poll that finds the buffer
// empty, "" entries are polls without a key), and everything the runtime does
// to the outside world is recorded as one line of text.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/cp1250.h"
#include "runtime/host.h"
#include "runtime/runtime.h"

namespace sedma::test {

struct KeysUsedUp : std::runtime_error {
  KeysUsedUp() : std::runtime_error("no more keys") {}
};

class RecordingHost : public Host {
 public:
  std::vector<std::string> events;
  std::deque<std::string> keys;  // CP1250 key texts, "" for a poll without a key
  TimeOfDay time{12, 0, 0};
  std::uint32_t counter = 77;
  int languageBase = 1000;  // Czech
  Runtime* runtime = nullptr;

  void SpeakAndWait(const std::string& text) override { events.push_back("speak " + Cp1250ToUtf8(text)); }
  void ProcessMessages() override {
    if (runtime == nullptr || !runtime->KeyBuffer.empty()) return;
    if (keys.empty()) throw KeysUsedUp();
    runtime->KeyBuffer = keys.front();
    keys.pop_front();
  }
  void PunctuationPause() override { events.push_back("pause"); }
  void Beep() override { events.push_back("beep"); }
  void Click(std::int64_t n) override {
    if (n != 9) events.push_back("click " + std::to_string(n));
  }
  void ResetToneDefaults() override { events.push_back("reset tones"); }
  int LanguageBase() const override { return languageBase; }
  TimeOfDay LocalTime() override { return time; }
  std::uint32_t CounterSeed() override { return counter; }
  void Printed(int mode, const std::string& text) override {
    events.push_back("print " + std::to_string(mode) + " " + Cp1250ToUtf8(text));
  }

  // Only the print events, as "mode text".
  std::vector<std::string> Prints() const {
    std::vector<std::string> prints;
    for (const auto& e : events) {
      if (e.rfind("print ", 0) == 0) prints.push_back(e.substr(6));
    }
    return prints;
  }
};

// A runtime over a screen buffer and a recording host, wired together.
struct TestDevice {
  RecordingHost host;
  ScreenBuffer screen;
  Runtime runtime{host, screen};
  TestDevice() { host.runtime = &runtime; }
};

}  // namespace sedma::test
