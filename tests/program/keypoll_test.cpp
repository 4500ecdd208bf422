/*
 * Plays keys in the user's turn and checks what the game says and when it beeps. A test sets the
 * variables of a fresh TurnFixture, sends its keys, usually through Turn, and compares the prints
 * recorded until the keys ran out. The first print is the turn's prompt unless the comment level
 * is 0; level 1 gives the general one and level 2 the situation's.
 */
#include "programfixture.h"

#include <algorithm>

namespace sedma::test {
namespace {

// Each arrow sets one low bit over 0x80, and Shift adds 0x10: left is 0x84, Shift+left is 0x84 +
// 0x10 = 0x94.
const std::string kUp = "\x81", kDown = "\x82", kLeft = "\x84", kRight = "\x88";
const std::string kShiftLeft = "\x94", kShiftRight = "\x98";

// The user's turn at the start of a game: four cards, nothing on the table.
struct TurnFixture : ProgramFixture {
  TurnFixture() {
    Hand(v.UserHand, v.UserHandCount, {2, 3, 5, 6});
    Hand(v.ComputerHand, v.ComputerHandCount, {7, 7, 8, 8});
    // Eight cards have left the pack of 32, four to each side. Keep the three counts in step: the
    // question about the stock answers 32 - 8 = 24.
    v.StockPosition = 8;
    v.UserDealt = 4;
    v.ComputerDealt = 4;
    v.GameNumber = 1;
    v.CommentLevel = 2;
    v.Situation = 0;
  }
  // Starts the turn (prompt included) and plays the keys.
  Lines Turn(std::initializer_list<std::string> keys) { return Keys(keys, Label::UserTurn); }
};

TEST(HandReview, ArrowsMoveThroughTheHandAndBeepAtTheEnds) {
  TurnFixture f;
  // The cursor starts on the last card, position 4. Right runs past it and is put back, left goes
  // to position 3, and the Shift jumps land on the first and the last card, so the ranks read are
  // 6, 5, 2 and 6.
  EXPECT_EQ(f.Turn({kRight, kLeft, kShiftLeft, kShiftRight}),
            (Lines{"0 Phrases0", "0 CardNames6", "0 CardNames5", "0 CardNames2", "0 CardNames6"}));
  auto beeps = std::count(f.d.host.events.begin(), f.d.host.events.end(), "beep");
  EXPECT_EQ(beeps, 3);  // right at the end, and both jumps outside the hand
}

TEST(TableReview, UpAndDownThroughTheCardsOnTheTable) {
  TurnFixture f;
  f.Table({5});
  f.v.Situation = 3;
  EXPECT_EQ(f.Turn({kUp, kUp, kDown}),
            (Lines{"0 Phrases3", "2 PositionWords1", "2 karta je", "0 CardNames5", "2 PositionWords1", "2 karta je",
                   "0 CardNames5", "2 PositionWords1", "2 karta je", "0 CardNames5"}));
  EXPECT_EQ(std::count(f.d.host.events.begin(), f.d.host.events.end(), "beep"), 2);
  TurnFixture empty;
  EXPECT_EQ(empty.Turn({kUp}), (Lines{"0 Phrases0", "0 PositionWords0"}));
}

TEST(Queries, LettersAnswerAboutTheGame) {
  // Keys without a meaning, such as B and the two-character ab, repeat the prompt and add
  // LevelNames3.
  const struct {
    std::string key;
    Lines answer;
  } cases[] = {
      {"n", {"2 na stole je", "2 24", "0 kariet"}},
      {"h", {"1 GameLabel", "0 1"}},
      {"m", {"1 CardObjectNames0", "0 0"}},
      {"t", {"1 CardObjectNames0", "0 0"}},
      {"p", {"0 v tejto hre", "2 potrebuješ", "0 PointWords4", "2 ja potrebujem", "0 PointWords4", "0 bodou"}},
      {"b", {"2 máš", "2 PointWords0", "2 ja mám", "2 PointWords0", "0 bodou"}},
      {"k", {"2 nastavený je", "2 LevelNames2", "0 komentár"}},
      {"g", {"2 máš", "2 0", "0 ja mám", "2 0", "0 gólou"}},
      {"\x07", {"0 09 05"}},
      {"B", {"2 Phrases0", "0 LevelNames3"}},
      {"ab", {"2 Phrases0", "0 LevelNames3"}},
      {"\x08", {"2 Phrases0", "0 LevelNames3"}},  // nothing to stop yet
  };
  for (const auto& c : cases) {
    TurnFixture f;
    f.v.UserNeed = 4;
    f.v.ComputerNeed = 4;
    f.d.host.time = {9, 5, 7};
    Lines expected = {"0 Phrases0"};
    expected.insert(expected.end(), c.answer.begin(), c.answer.end());
    EXPECT_EQ(f.Turn({c.key}), expected) << c.key;
  }
}

TEST(Queries, GoalsAreCountedInWords) {
  const struct {
    double goals;
    Lines tail;
  } cases[] = {{1, {"0 jeden gól"}},
               {2, {"0 dva góly"}},
               {3, {"2 3", "0 góly"}},
               {4, {"2 4", "0 góly"}},
               {5, {"2 5", "0 gólou"}}};
  for (const auto& c : cases) {
    TurnFixture f;
    f.v.ComputerGoals = c.goals;
    Lines prints = f.Turn({"g"});
    // The first four prints are the prompt, "máš", the user's 0 and "ja mám", so the tail starts
    // at the computer's goals.
    Lines tail(prints.begin() + 4, prints.end());
    EXPECT_EQ(tail, c.tail) << c.goals;
  }
}

TEST(Queries, DiscardedSevensTensAndAcesAreCountedAfresh) {
  TurnFixture f;
  // Over both piles rank 1 comes twice, rank 4 once and rank 8 once, which gives the 2, 1 and 1 of
  // the answer.
  f.v.UserPile(1) = 1;
  f.v.UserPile(2) = 4;
  f.v.ComputerPile(1) = 8;
  f.v.ComputerPile(2) = 1;
  f.v.UserPileCount = 2;
  f.v.ComputerPileCount = 2;
  Lines expected = {"0 Phrases0", "2 vyhoďené karty;", "2 CardNames1", "2 2", "2 ;", "2 CardNames4", "2 1",
                    "2 ;",        "2 CardNames8",      "0 1"};
  EXPECT_EQ(f.Turn({"v"}), expected);
  // Asked again on the same piles: a tally carried over would say 4, 2 and 2.
  Lines again = f.Turn({"v"});
  EXPECT_EQ(again, expected);
}

TEST(CommentLevel, TheLevelKeyCyclesAndRestartsTheTurn) {
  TurnFixture f;
  f.v.CommentLevel = 2;
  EXPECT_EQ(f.Turn({"\x19", "\x19", "\x19"}),
            (Lines{"0 Phrases0", "2 LevelNames0", "0 komentár",     // now 0: no prompt
                   "2 LevelNames1", "0 komentár", "0 Phrases3",     // 1: the general prompt
                   "2 LevelNames2", "0 komentár", "0 Phrases0"}));  // 2: the situation's
  EXPECT_EQ(f.v.CommentLevel, 2);
}

TEST(Reminder, AfterMoreThan200PollsWithoutAKey) {
  const struct {
    double level, situation;
    Lines prints;
  } cases[] = {
      {1, 1, {"0 Phrases3", "2 Phrases3", "0 LevelNames3"}},
      {2, 1, {"0 Phrases1", "2 Phrases1", "0 LevelNames3"}},
      {0, 3, {"2 Phrases3", "0 LevelNames3"}},
  };
  for (const auto& c : cases) {
    TurnFixture f;
    f.v.CommentLevel = c.level;
    f.v.Situation = c.situation;
    // Turn takes only a list written out in the call, so the 200 empty polls are queued by hand.
    std::vector<std::string> idle(200, "");
    f.d.host.keys.assign(idle.begin(), idle.end());
    f.d.host.keys.push_back("x");  // poll 201: the key is dropped for the reminder
    f.d.host.keys.push_back("");
    f.RunUntil(Label::UserTurn, Label::Finished);
    EXPECT_EQ(f.d.host.Prints(), c.prints) << c.level;
  }
}

TEST(Hints, BySituationAndTable) {
  const struct {
    // With one card on the table the hint offers another card too; rank 8, an ace, also brings in
    // the seven, rank 5 does not. With two cards the other card is no longer offered and HintEnd
    // closes the hint.
    double situation;
    std::initializer_list<double> table;
    Lines hint;
  } cases[] = {
      {0,
       {},
       {"2 HintPrefix", "2 vyber kartu", "1 HintSuffix", "0 . výhodné je začínať kartou, ktorej máš aspoň dva kusy"}},
      {1, {}, {"2 karty boly pridané do tvojho štychu. teraz", "2 HintPrefix", "2 vyber kartu", "0 HintSuffix"}},
      {3,
       {8},
       {"2 HintPrefix", "2 nájdi", "2 CardObjectNames8", "2 alebo sedmičku, prípadňe inú kartu", "0 HintSuffix"}},
      {3, {5}, {"2 HintPrefix", "2 nájdi", "2 CardObjectNames5", "2 alebo inú kartu", "0 HintSuffix"}},
      {3, {4, 4}, {"2 HintPrefix", "2 nájdi", "2 CardObjectNames4", "2 alebo sedmičku", "1 HintSuffix", "0 HintEnd"}},
  };
  for (const auto& c : cases) {
    TurnFixture f;
    f.v.CommentLevel = 0;
    f.v.Situation = c.situation;
    f.Table(c.table);
    EXPECT_EQ(f.Turn({" "}), c.hint) << c.situation;
  }
}

TEST(Help, TheListThenANewTurnPrompt) {
  TurnFixture f;
  Lines prints = f.Turn({"?"});
  // The prompt, 21 lines of help and the prompt of the restarted turn: 1 + 21 + 1 = 23.
  ASSERT_EQ(prints.size(), 23u);
  EXPECT_EQ(prints[1], "0 ef8; vyhoďeňie karty.");
  EXPECT_EQ(prints[21], "0 príkaz ahoj; ukončeňie programu.");
  EXPECT_EQ(prints[22], "0 Phrases0");
}

}  // namespace
}  // namespace sedma::test
