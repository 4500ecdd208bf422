/*
 * Drives printstring and printnumber on a runtime whose host records what it is told as lines of
 * text, and compares that list with the expected one, so both the calls and their order are
 * checked. A print in mode 1 that ends in a letter is shown at once, but its speech is kept until
 * the next statement shows whether the word goes on. The tables pin when such a piece is joined,
 * spoken alone, dropped or reported as silenced. Cursor, kept piece and silence flag carry over
 * between statements, so each case gets a runtime of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "runtime/letters.h"
#include "runtime/numbers.h"
#include "support/recordinghost.h"
#include "support/tempfiles.h"

namespace sedma::test {
namespace {

using Events = std::vector<std::string>;

// Blanks before the first mark are skipped, but a blank after a mark ends the run: " ; slovo"
// gives one pause and then " slovo", while ". , x" gives one pause and speaks " , x" with its
// comma. Without a leading mark the blanks stay in the spoken text, and marks alone speak nothing.
TEST(PrintString, LeadingMarksBecomePausesBeforeTheRestIsSpoken) {
  const struct {
    const char* text;
    Events heard;
  } cases[] = {
      {"..slovo", {"pause", "pause", "speak slovo"}},
      {" ; slovo", {"pause", "speak  slovo"}},
      {"?.", {"pause", "pause"}},
      {". , x", {"pause", "speak  , x"}},
      {"  slovo.", {"speak   slovo."}},
      {"", {}},
  };
  for (const auto& c : cases) {
    TestDevice d;
    d.runtime.printstring(Cp(c.text), 0);
    Events heard;
    for (const auto& e : d.host.events) {
      // A match at position 0 means the record begins with "print"; those are left out, as this
      // table is about pauses and speech.
      if (e.rfind("print", 0) != 0) heard.push_back(e);
    }
    EXPECT_EQ(heard, c.heard) << c.text;
    // The screen always shows the whole text.
    EXPECT_EQ(d.screen.Line(0).substr(0, std::string(c.text).size()), c.text);
  }
}

// The no-break space, ×, ÷, ˇ and ˙ have codes in the upper half of the code page, among the
// accented letters, so a plain test for bytes above 127 would fail here.
TEST(PrintString, LettersOfTheCodePage) {
  for (const char* letter : {"a", "Z", "ý", "ď", "ň", "Š", "ľ", "ž", "Ř", "ů", "ő", "ł"}) {
    // The cast matters where char is signed: the byte of an accented letter would otherwise be
    // negative.
    EXPECT_TRUE(IsCp1250Letter(static_cast<unsigned char>(Cp(letter)[0]))) << letter;
  }
  for (const char* other : {" ", ".", ",", "0", "9", "-", "\u00A0", "×", "÷", "ˇ", "˙", "§", "€"}) {
    EXPECT_FALSE(IsCp1250Letter(static_cast<unsigned char>(Cp(other)[0]))) << other;
  }
}

// A step of the program in the tables below: a print, or a statement that
// waits or sounds.
struct Step {
  // Only Text and Number use the other two fields, so the remaining kinds can be written as
  // {Step::Click}. A Number carries its value as text, which Perform reads with atof.
  enum Kind { Text, Number, KeyWait, Click, Beep } kind;
  std::string text = "";
  int mode = 0;
};

void Perform(TestDevice& d, const Step& step) {
  switch (step.kind) {
    case Step::Text: d.runtime.printstring(Cp(step.text), step.mode); break;
    case Step::Number: d.runtime.printnumber(std::atof(step.text.c_str()), step.mode); break;
    case Step::KeyWait:
      // One poll that brings no key, so inkey returns an empty string.
      d.host.keys = {""};
      d.runtime.inkey();
      break;
    case Step::Click: d.runtime.click(19); break;
    case Step::Beep: d.runtime.beep(); break;
  }
}

// A piece is kept only if it was printed in mode 1, ends in a letter and leaves the cursor on its
// line, and only a text that begins with a letter joins it. For "do", "b", "rý" the three prints
// are recorded first and then a single "speak dobrý". When the piece cannot be continued, its
// speech comes before the next statement's own record.
TEST(PrintString, AWordPrintedInTwoPiecesIsSpokenWhole) {
  // With this, a piece that ends in a letter fills the line to its end.
  const std::string full(76, 'x');
  // The lines are 80 columns wide: 76 letters and the 4 of "dobr" fill one, so the "ý" after them
  // starts on the next line and is a word of its own.
  const struct {
    const char* name;
    std::vector<Step> steps;
    Events events;
  } cases[] = {
      {"the greeting",
       {{Step::Text, "želám dobr", 1}, {Step::Text, "ý ďeň", 0}},
       {"print 1 želám dobr", "print 0 ý ďeň", "speak želám dobrý ďeň"}},
      {"a word in three pieces",
       {{Step::Text, "do", 1}, {Step::Text, "b", 1}, {Step::Text, "rý", 0}},
       {"print 1 do", "print 1 b", "print 0 rý", "speak dobrý"}},
      {"the rest of the word ends in mode 1 after a blank",
       {{Step::Text, "dobr", 1}, {Step::Text, "ý ", 1}, {Step::Text, "deň", 0}},
       {"print 1 dobr", "print 1 ý ", "speak dobrý ", "print 0 deň", "speak deň"}},
      {"a blank at the end",
       {{Step::Text, "a teraz už ", 1}, {Step::Text, "hra", 0}},
       {"print 1 a teraz už ", "speak a teraz už ", "print 0 hra", "speak hra"}},
      {"punctuation at the end",
       {{Step::Text, "kartu,", 1}, {Step::Text, "hra", 0}},
       {"print 1 kartu,", "speak kartu,", "print 0 hra", "speak hra"}},
      {"the next print begins with a mark",
       {{Step::Text, "kartu", 1}, {Step::Text, ". vyhodiť", 0}},
       {"print 1 kartu", "speak kartu", "print 0 . vyhodiť", "pause", "speak  vyhodiť"}},
      {"the next print begins with a blank",
       {{Step::Text, "kartu", 1}, {Step::Text, " hra", 0}},
       {"print 1 kartu", "speak kartu", "print 0  hra", "speak  hra"}},
      {"a number follows",
       {{Step::Text, "hra", 1}, {Step::Number, "3", 0}},
       {"print 1 hra", "speak hra", "print 0 3", "speak 3"}},
      {"mode 0 ends the line",
       {{Step::Text, "dobr", 0}, {Step::Text, "ý", 0}},
       {"print 0 dobr", "speak dobr", "print 0 ý", "speak ý"}},
      {"mode 2 moves to a tab stop",
       {{Step::Text, "dobr", 2}, {Step::Text, "ý", 0}},
       {"print 2 dobr", "speak dobr", "print 0 ý", "speak ý"}},
      {"the next print is on another line",
       {{Step::Text, full + "dobr", 1}, {Step::Text, "ý", 0}},
       {"print 1 " + full + "dobr", "speak " + full + "dobr", "print 0 ý", "speak ý"}},
      {"a key wait follows", {{Step::Text, "dobr", 1}, {Step::KeyWait}}, {"print 1 dobr", "speak dobr"}},
      {"a click follows", {{Step::Text, "dobr", 1}, {Step::Click}}, {"print 1 dobr", "speak dobr", "click 19"}},
      {"a beep follows", {{Step::Text, "dobr", 1}, {Step::Beep}}, {"print 1 dobr", "speak dobr", "beep"}},
  };
  for (const auto& c : cases) {
    TestDevice d;
    for (const Step& step : c.steps) Perform(d, step);
    EXPECT_EQ(d.host.events, c.events) << c.name;
  }
  // The screen shows the pieces as printed.
  TestDevice d;
  d.runtime.printstring(Cp("želám dobr"), 1);
  d.runtime.printstring(Cp("ý ďeň"), 0);
  // 15 characters of text and 65 blanks make up the 80 columns; holding back the speech must not
  // shift or delay what is on the screen.
  EXPECT_EQ(Cp1250ToUtf8(d.screen.Line(0)), "želám dobrý ďeň" + std::string(65, ' '));
}

// The kept "dobr" and the silenced "ý" are both gone for good: the poll in inkey ends the silence,
// and the next print speaks just "hra", with nothing left over in front of it.
TEST(PrintString, SilencedPrintsDropAKeptPiece) {
  TestDevice d;
  d.runtime.printstring(Cp("dobr"), 1);
  d.runtime.SilentUntilKeyPoll = true;
  d.runtime.printstring(Cp("ý"), 0);
  d.host.keys = {""};
  d.runtime.inkey();
  d.runtime.printstring(Cp("hra"), 0);
  EXPECT_EQ(d.host.events, (Events{"print 1 dobr", "print 0 ý", "print 0 hra", "speak hra"}));
}

// Also records the texts that Ctrl silenced, as the history keeps them.
struct SilenceRecordingHost : RecordingHost {
  // The text comes in the device's code page and is converted so that it can be compared with the
  // UTF-8 literals in the table.
  void SpeechSilenced(const std::string& text) override { events.push_back("silenced " + Cp1250ToUtf8(text)); }
};

// A silenced text is told in the form that speech would have had: a completed word as one text,
// "dobrý ďeň", and leading marks removed. Marks alone leave nothing to tell, so neither a pause
// nor a silenced text is recorded.
TEST(PrintString, SilencedTextsAreToldAsTheVoiceWouldHaveGotThem) {
  const struct {
    const char* name;
    std::function<void(Runtime&)> prints;
    Events events;
  } cases[] = {
      {"a print", [](Runtime& rt) { rt.printstring(Cp("hra"), 0); }, {"print 0 hra", "silenced hra"}},
      {"a word completed with its kept piece",
       [](Runtime& rt) {
         // The silence is lifted for the first print only, so that "dobr" is already waiting as a
         // kept piece when the silence sets in.
         rt.SilentUntilKeyPoll = false;
         rt.printstring(Cp("dobr"), 1);
         rt.SilentUntilKeyPoll = true;
         rt.printstring(Cp("ý ďeň"), 0);
       },
       {"print 1 dobr", "print 0 ý ďeň", "silenced dobrý ďeň"}},
      {"a kept piece that the next print does not complete",
       [](Runtime& rt) {
         // Same start as above, but the blank in " hra" ends the word, so the piece is told by
         // itself, before the second print is recorded.
         rt.SilentUntilKeyPoll = false;
         rt.printstring(Cp("dobr"), 1);
         rt.SilentUntilKeyPoll = true;
         rt.printstring(Cp(" hra"), 0);
       },
       {"print 1 dobr", "silenced dobr", "print 0  hra", "silenced  hra"}},
      {"leading marks are pauses, not text",
       [](Runtime& rt) { rt.printstring(Cp(" ;.slovo"), 0); },
       {"print 0  ;.slovo", "silenced slovo"}},
      {"marks alone", [](Runtime& rt) { rt.printstring(Cp(".;"), 0); }, {"print 0 .;"}},
      {"a number", [](Runtime& rt) { rt.printnumber(7, 0); }, {"print 0 7", "silenced 7"}},
  };
  for (const auto& c : cases) {
    SilenceRecordingHost host;
    ScreenBuffer screen;
    Runtime runtime(host, screen);
    runtime.SilentUntilKeyPoll = true;
    c.prints(runtime);
    EXPECT_EQ(host.events, c.events) << c.name;
  }
}

// Also records each look for input, so that a key wait shows in the order.
struct PollRecordingHost : RecordingHost {
  // Recorded before the base class does its part, so anything that follows from the poll comes
  // after it in the list.
  void ProcessMessages() override {
    events.push_back("poll");
    RecordingHost::ProcessMessages();
  }
};

TEST(PrintString, AKeptPieceIsSpokenBeforeTheNextStatementWaitsOrReads) {
  TempFolder folder;
  const std::string dataPath = folder.File("data.dta");
  // The first field can be read both as a text and as a number, so one file serves readstring and
  // readnumber; each case opens it afresh and starts at that field.
  const std::string data = "2.5,x\r\n";
  WriteBytes(dataPath, data);
  const struct {
    const char* name;
    std::function<void(Runtime&)> statement;
    Events events;  // after "print 1 dobr"
  } cases[] = {
      {"inkey", [](Runtime& rt) { rt.inkey(); }, {"speak dobr", "poll"}},
      {"click", [](Runtime& rt) { rt.click(19); }, {"speak dobr", "click 19"}},
      {"beep", [](Runtime& rt) { rt.beep(); }, {"speak dobr", "beep"}},
      {"printnumber", [](Runtime& rt) { rt.printnumber(3, 0); }, {"speak dobr", "print 0 3", "speak 3"}},
      {"a print that opens with a mark",
       [](Runtime& rt) { rt.printstring(". a", 0); },
       {"speak dobr", "print 0 . a", "pause", "speak  a"}},
      {"readstring", [](Runtime& rt) { rt.readstring(); }, {"speak dobr"}},
      {"readnumber", [](Runtime& rt) { rt.readnumber(); }, {"speak dobr"}},
      // Silenced before the poll: the piece goes unsaid, though the poll ends the silence.
      {"inkey while silenced",
       [](Runtime& rt) {
         rt.SilentUntilKeyPoll = true;
         rt.inkey();
       },
       {"poll"}},
  };
  for (const auto& c : cases) {
    PollRecordingHost host;
    ScreenBuffer screen;
    Runtime runtime(host, screen);
    // The runtime is built on the host, so the host can be given its pointer back only afterwards,
    // and before the first statement runs.
    host.runtime = &runtime;
    host.keys = {""};
    runtime.DataFilePath = dataPath;
    runtime.OpenDataFile(DataFile(data));
    runtime.printstring("dobr", 1);
    c.statement(runtime);
    // The opening print is the same in each case, so the table lists just what the statement adds.
    Events expected{"print 1 dobr"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(host.events, expected) << c.name;
  }
}

// The exponent form starts at 1e15, which would need a sixteenth digit, and below 0.0001. Its
// exponent has no plus sign and no padding zeros, as in "1E15" and "5E-5", and negative zero loses
// its sign.
TEST(PrintNumber, GeneralFormatWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3, "3"},
      {-2.5, "-2,5"},
      {1.0 / 3, "0,333333333333333"},
      {1e15, "1E15"},
      {1.5e20, "1,5E20"},
      {0.0001, "0,0001"},
      {0.00005, "5E-5"},
      {0, "0"},
      {-0.0, "0"},
      {123456789012345, "123456789012345"},
      {-1e-7, "-1E-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, ','), c.text) << c.value;
  // The second argument changes the decimal separator and nothing else.
  EXPECT_EQ(FormatNumber(2.5, '.'), "2.5");
}

// The digit stands in the very first column, with no blank kept for a sign, and the number is
// spoken at once even though mode 2 does not end the line.
TEST(PrintNumber, WritesAndSpeaksWithoutBlankOrPauses) {
  TestDevice d;
  d.runtime.printnumber(7, 2);
  EXPECT_EQ(d.screen.Line(0).substr(0, 3), "7  ");
  EXPECT_EQ(d.runtime.Cursor.GetColumn(), 2);
  EXPECT_EQ(d.host.events, (Events{"print 2 7", "speak 7"}));
}

}  // namespace
}  // namespace sedma::test
