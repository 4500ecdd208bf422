// The terminal's keyboard on Windows: key records in the console's input are
// read as the key codes a Linux terminal's bytes decode to, and a pipe's bytes
// come exactly as written (no text mode), with its end.
#include "console/terminalinput.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "console/consolekeys.h"
#include "console/keydecoder.h"
#include "runtime/readywait.h"
#include "runtime/windows/nativehandle.h"

namespace sedma {
namespace {

using namespace std::chrono_literals;

// Takes the bytes as one read. An Esc at the very end settles to 27, but one with more bytes
// behind it begins a sequence, so a lone Esc needs a call of its own.
KeyCodes Decoded(const std::string& bytes) {
  KeyDecoder decoder;
  KeyCodes keys = decoder.Feed(bytes, KeyClock::time_point{});
  KeyCodes settled = decoder.Tick(KeyClock::time_point{} + kEscapeWait);
  keys.insert(keys.end(), settled.begin(), settled.end());
  return keys;
}

INPUT_RECORD Record(WORD virtualKey, wchar_t character, DWORD controlKeys, bool down) {
  INPUT_RECORD record{};
  // Zeroes the fields not set below, such as the scan code.
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = controlKeys;
  return record;
}

// Puts records into the console's real input buffer, reads them back through TerminalInput and
// expects the codes that KeyDecoder gives for a terminal's bytes. The decoder serves as the
// reference, so the two ways in cannot drift apart unnoticed.
TEST(TerminalInputWindows, TheConsolesKeyRecordsAreTheKeysOfATerminal) {
  // CONIN$ is the console's input even when standard input is redirected. Write access is needed
  // to flush the buffer and to put records into it.
  HANDLE console = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE) << "no console: run through tests/device/windows/in-console.sh";
  ::FlushConsoleInputBuffer(console);
  struct Typed {
    WORD virtualKey;
    wchar_t character;
    DWORD controlKeys;
  };
  // Each pressed and released, with a focus event between them that is no key.
  const Typed typed[] = {{'A', L'a', 0},
                         {0, L'č', 0},
                         {VK_LEFT, 0, 0},
                         {VK_LEFT, 0, SHIFT_PRESSED},
                         {VK_RIGHT, 0, LEFT_CTRL_PRESSED},
                         {VK_F6, 0, SHIFT_PRESSED},
                         {VK_F7, 0, 0},
                         {VK_F8, 0, 0},
                         {VK_RETURN, L'\r', 0},
                         {VK_ESCAPE, 0x1B, 0},
                         {'R', 0x12, LEFT_CTRL_PRESSED},
                         {VK_PRIOR, 0, RIGHT_CTRL_PRESSED},
                         {VK_NEXT, 0, LEFT_CTRL_PRESSED}};
  // Three records for each of the 13 keys, 39 in all, of which only the 13 presses may give a key.
  std::vector<INPUT_RECORD> records;
  for (const Typed& key : typed) {
    records.push_back(Record(key.virtualKey, key.character, key.controlKeys, true));
    INPUT_RECORD focus{};
    focus.EventType = FOCUS_EVENT;
    records.push_back(focus);
    // The release carries the same key and character as the press, so a reader that overlooked
    // bKeyDown would give each key twice.
    records.push_back(Record(key.virtualKey, key.character, key.controlKeys, false));
  }
  DWORD written = 0;
  ASSERT_TRUE(::WriteConsoleInputW(console, records.data(), static_cast<DWORD>(records.size()), &written));
  // A short write would otherwise show up below as keys that were read wrongly.
  ASSERT_EQ(written, records.size());

  TerminalInput input(ToWaitHandle(console));
  EXPECT_EQ(WaitForReady({input.Watched()}, 5000), std::vector<bool>{true}) << "keys wait: the input is ready";
  TerminalInput::Waiting waiting = input.ReadWaiting();
  // A console delivers finished key codes, so the bytes, which a pipe fills, stay empty.
  EXPECT_EQ(waiting.bytes, "");
  EXPECT_FALSE(waiting.ended);
  // In the order of the typed records up to Enter, since the comparison below is of the whole
  // sequence.
  const std::string terminal =
      "a"
      "č"
      "\x1B[D"
      "\x1B[1;2D"
      "\x1B[1;5C"
      "\x1B[17;2~"
      "\x1B[18~"
      "\x1B[19~"
      "\r";
  KeyCodes expected = Decoded(terminal);
  // Decoded apart from its neighbours: with the history's bytes right behind it, this Esc would
  // not be a lone one.
  const KeyCodes afterEsc = Decoded("\x1B");
  expected.insert(expected.end(), afterEsc.begin(), afterEsc.end());
  // Ctrl+R, Ctrl+Page Up and Ctrl+Page Down. The records hold the right Ctrl for Page Up and the
  // left one for the others, so either must count.
  const KeyCodes history = Decoded("\x12\x1B[5;5~\x1B[6;5~");
  expected.insert(expected.end(), history.begin(), history.end());
  EXPECT_EQ(waiting.keys, expected);
  // A timeout of 0 only looks. The releases and focus events must have been taken out too, or the
  // console's input would still be ready with no key in it.
  EXPECT_EQ(WaitForReady({input.Watched()}, 0), std::vector<bool>{false}) << "everything was read";
  ::CloseHandle(console);
}

TEST(TerminalInputWindows, APipesBytesComeAsWrittenAndThenItsEnd) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  TerminalInput input(ToWaitHandle(readEnd));
  // An open pipe with nothing in it must not count as ready, or it could not be told from one that
  // has ended.
  EXPECT_EQ(WaitForReady({input.Watched()}, 50), std::vector<bool>{false}) << "nothing written yet";
  // Line ends and Ctrl+Z as they are: the C runtime's text mode would change both.
  const std::string bytes = "a\r\n\x1A\x1B[Dč\n";
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(writeEnd, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  std::string got;
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  // The bytes may come in several reads, so they are gathered until the count is reached. The
  // deadline turns lost bytes into a failed comparison instead of an endless loop.
  while (got.size() < bytes.size() && std::chrono::steady_clock::now() < giveUp) {
    if (WaitForReady({input.Watched()}, 1000)[0]) got += input.ReadWaiting().bytes;
  }
  EXPECT_EQ(got, bytes);
  ::CloseHandle(writeEnd);
  // With the only write end closed, the pipe has ended, and that must wake a waiter just as bytes
  // do.
  ASSERT_EQ(WaitForReady({input.Watched()}, 10000), std::vector<bool>{true}) << "the end is ready";
  TerminalInput::Waiting end = input.ReadWaiting();
  EXPECT_TRUE(end.ended);
  EXPECT_EQ(end.bytes, "");
  // Reading the end does not use it up: a later wait returns at once instead of sleeping on a pipe
  // that will bring nothing more.
  EXPECT_EQ(WaitForReady({input.Watched()}, 0), std::vector<bool>{true}) << "the end stays ready";
  ::CloseHandle(readEnd);
}

}  // namespace
}  // namespace sedma
