/*
 * Runs the whole game program from its data file on scripted keys and a set clock, then compares
 * the recorded prints, speech, clicks and memory cells. The opening tests stop where the keys run
 * out, while the runs in the ending tests go on to Esc. Other tests drive SedmaProgram directly,
 * to reach unknown return codes, missing data items and an index out of range.
 */
#include "programfixture.h"

#include "runtime/errors.h"

namespace sedma::test {
namespace {

// Runs the whole program from the data file with these keys.
struct WholeProgram {
  TestDevice d;
  // Shared by the runs of one device, as the session keeps it.
  ReturnStack stack;
  // The fixed seed makes the random choices repeat, so events can be compared exactly; the clock
  // shows noon unless a test sets it.
  WholeProgram(std::initializer_list<std::string> keys, TimeOfDay time = {12, 0, 0}) {
    d.host.keys.assign(keys.begin(), keys.end());
    d.host.time = time;
    d.runtime.DataFilePath = DataFilePath();
    d.runtime.FixedSeed = 1234;
  }
  // True when the program ended by itself (Esc), false when the keys ran out.
  bool Run() {
    try {
      RunStartCommand(d.runtime, stack, d.host.languageBase);
      return true;
    } catch (const KeysUsedUp&) {
      return false;
    }
  }
  Lines Prints() const { return d.host.Prints(); }
};

TEST(Opening, GreetingByTheHour) {
  // The hours sit on both sides of each change: 2 and 3, 8 and 9, 17 and 18. At 2:30 it still
  // counts as evening.
  const struct {
    int hour;
    const char* ending;
  } cases[] = {{2, "ý večer"}, {3, "é ráno"}, {8, "é ráno"}, {9, "ý ďeň"}, {17, "ý ďeň"}, {18, "ý večer"}};
  for (const auto& c : cases) {
    WholeProgram p({}, {c.hour, 30, 0});
    EXPECT_FALSE(p.Run());
    Lines prints = p.Prints();
    ASSERT_GE(prints.size(), 3u);
    EXPECT_EQ(prints[0], "1 želám dobr");
    EXPECT_EQ(prints[1], std::string("0 ") + c.ending) << c.hour;
    EXPECT_EQ(prints[2], "0 kartová hra sedma bije. vieš, čo máš robiť?");
    // Printed in two pieces, heard as one greeting.
    std::vector<std::string> heard;
    for (const auto& e : p.d.host.events) {
      if (e.rfind("speak ", 0) == 0) heard.push_back(e.substr(6));
    }
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::string("želám dobr") + c.ending) << c.hour;
    EXPECT_EQ(heard[1], "kartová hra sedma bije. vieš, čo máš robiť?");
  }
}

TEST(Opening, StartValuesOfTheMemoryCellsAndTheQuestionsClick) {
  WholeProgram p({});
  // Filled with 9 first, so that the values below can only come from the program's own writes.
  p.d.runtime.Ram.fill(9);
  p.Run();
  EXPECT_EQ(p.d.runtime.Ram[50790], 6);
  EXPECT_EQ(p.d.runtime.Ram[50791], 1);
  EXPECT_EQ(p.d.runtime.Ram[50730], 1);
  EXPECT_EQ(p.d.runtime.Ram[51254], 0);
  EXPECT_EQ(p.d.host.events.back(), "click 19");
}

TEST(Opening, OnlyLowerCaseAOrNAnswers) {
  WholeProgram p({"", "A", "ab", "x"});
  p.Run();
  Lines prints = p.Prints();
  Lines tail(prints.end() - 3, prints.end());
  EXPECT_EQ(tail, Lines(3, "0 napíš á, alebo en,"));
}

TEST(Opening, AfterTheRulesTheComputerShufflesDealsFirstAndLeads) {
  WholeProgram p({"n"});
  p.Run();
  Lines prints = p.Prints();
  ASSERT_GE(prints.size(), 14u);
  EXPECT_EQ(prints[3].rfind("0 vyhodíš jednu", 0), 0u);
  EXPECT_EQ(prints[10], "1 želám ti mnoho príjemných chvíl. a teraz už ");
  EXPECT_EQ(prints[11], "0 miešam karty");
  EXPECT_EQ(prints[12], "0 ROZDÁVAš");
  // The first fight of the game, announced at comment level 2.
  EXPECT_EQ(prints[13], "2 začínam a vyhadzujem");
}

TEST(Ending, EscInTheFirstGameCountsNoGamesAndRestoresTheCells) {
  WholeProgram p({"a", "\x1b"});
  ASSERT_TRUE(p.Run());
  Lines prints = p.Prints();
  Lines tail(prints.end() - 8, prints.end());
  EXPECT_EQ(tail, (Lines{"2 počet hier", "0 0", "2 máš", "2 0", "0 ja mám", "2 0", "0 gólou", "0 hotovo"}));
  // These differ from the 6, 1, 1 and 0 set at the start, so the way out through Esc must write
  // the cells again.
  EXPECT_EQ(p.d.runtime.Ram[50790], 130);
  EXPECT_EQ(p.d.runtime.Ram[50791], 208);
  EXPECT_EQ(p.d.runtime.Ram[50730], 0);
  EXPECT_EQ(p.d.runtime.Ram[51254], 1);
  EXPECT_TRUE(p.stack.Empty());
}

TEST(Ending, TwoRunsInARowStartAfresh) {
  WholeProgram p({"a", "v", "\x1b", "a", "v", "\x1b"});
  ASSERT_TRUE(p.Run());
  std::size_t firstRun = p.d.host.events.size();
  ASSERT_TRUE(p.Run());
  std::vector<std::string> first(p.d.host.events.begin(), p.d.host.events.begin() + firstRun);
  // Events pile up in the host over both runs, so firstRun marks where the second begins. Any
  // state left from the first run could make the halves differ.
  std::vector<std::string> second(p.d.host.events.begin() + firstRun, p.d.host.events.end());
  EXPECT_EQ(first, second);
}

TEST(Ending, AnUnknownReturnCodeEndsTheProgramAtOnce) {
  ProgramFixture f;
  f.stack.Push(4242);
  // The report ends by popping a return code. 4242 belongs to no label, and after that pop the
  // stack is empty for the next check.
  EXPECT_EQ(f.program.Step(Label::GoalsReport), Label::Finished);
  // An empty stack likewise.
  EXPECT_EQ(f.program.Step(Label::AnnounceDealer), Label::Finished);
}

TEST(DataItems, AMissingNumberEndsTheRunWithItsError) {
  TestDevice d;
  d.runtime.DataFilePath = DataFilePath();
  // Three items and no number: the string reads use them up, and the first number read then finds
  // an empty item, which the message quotes.
  d.runtime.OpenDataFile(DataFile("a,b,c"));
  ReturnStack stack;
  SedmaProgram program(d.runtime, stack);
  try {
    program.Run();
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
}

TEST(DataItems, ANeedOutsideTheWordsEndsTheRunInsteadOfReadingAnywhere) {
  ProgramFixture f;
  // The fixture fills PointWords from 0 to 8, so 40 lies far beyond. With a return code pushed,
  // only the bad index can stop the step.
  f.v.UserNeed = 40;
  f.stack.Push(100300);
  EXPECT_THROW(f.program.Step(Label::SayNeeds), RunError);
}

}  // namespace
}  // namespace sedma::test
