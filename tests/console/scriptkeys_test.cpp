// The script's key names and a terminal's bytes are the two ways keys reach the
// terminal program: both must give the device code of the same key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/keydecoder.h"
#include "console/scriptkeys.h"

namespace sedma {
namespace {

// What a terminal sends for each key that a script names.
const std::map<std::string, std::string> kTerminalBytes = {
    {"Space", " "},
    {"Enter", "\r"},
    {"Esc", "\x1B"},
    {"Backspace", "\x7F"},
    {"F6", "\x1B[17~"},
    {"F7", "\x1B[18~"},
    {"F8", "\x1B[19~"},
    {"Up", "\x1B[A"},
    {"Down", "\x1B[B"},
    {"Left", "\x1B[D"},
    {"Right", "\x1B[C"},
    // Terminals send Shift+Backspace as Backspace: Shift+F6 is its one way in.
    {"Shift+Backspace", "\x1B[17;2~"},
    {"Shift+F6", "\x1B[17;2~"},
    {"Shift+Up", "\x1B[1;2A"},
    {"Shift+Down", "\x1B[1;2B"},
    {"Shift+Left", "\x1B[1;2D"},
    {"Shift+Right", "\x1B[1;2C"},
    {"Ctrl+Left", "\x1B[1;5D"},
    {"Ctrl+Right", "\x1B[1;5C"},
};

TEST(ScriptKeys, EveryNamedKeyIsTheCodeATerminalGivesThatKey) {
  for (const auto& [name, code] : NamedKeys()) {
    SCOPED_TRACE(name);
    ScriptEntry entry;
    std::string error;
    ASSERT_TRUE(ParseScriptLine(name, entry, error)) << error;
    ASSERT_EQ(entry.key, std::string(1, static_cast<char>(code)));

    auto bytes = kTerminalBytes.find(name);
    ASSERT_NE(bytes, kTerminalBytes.end()) << "no terminal bytes for this key";
    KeyDecoder decoder;
    KeyCodes keys = decoder.Feed(bytes->second, KeyClock::time_point{});
    KeyCodes settled = decoder.Finish();
    keys.insert(keys.end(), settled.begin(), settled.end());
    EXPECT_EQ(keys, KeyCodes{code});
  }
  for (const auto& [name, bytes] : kTerminalBytes) EXPECT_EQ(NamedKeys().count(name), 1u) << name;
}

}  // namespace
}  // namespace sedma
