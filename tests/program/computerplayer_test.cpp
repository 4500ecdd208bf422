/*
 * Sets up hands and tables by rank number and steps the program from ChooseCard, to see which card
 * the computer picks, what it announces and where control goes next. The choice is left in
 * ComputerChoice and its reason in Situation; PlayComputerCard then moves the card. The last test
 * runs on to UserTurn to see the hand and table after the move.
 */
#include "programfixture.h"

namespace sedma::test {
namespace {

// In these ranks 1 is a seven, 4 a ten and 8 an ace. Leading from {1, 4, 8, 7}, the computer holds
// those three back and plays the 7; from {1, 1, 4, 8} it has no plain card and gives up the ten
// first.
TEST(ComputerPlayer, ChoosesByItsFixedOrderOfRules) {
  const struct {
    const char* role;
    std::initializer_list<double> hand;
    std::initializer_list<double> table;
    double piles;  // cards already taken this game
    double choice, situation;
  } cases[] = {
      {"leads the rank it holds most of", {3, 3, 7, 8}, {}, 0, 3, 2},
      {"leads the lower of equal counts", {4, 4, 8, 8}, {}, 0, 4, 2},
      {"leads a plain single card", {1, 4, 8, 7}, {}, 6, 7, 7},
      {"leads a ten before a seven", {1, 1, 4, 8}, {}, 6, 4, 7},
      {"leads a seven when it has nothing else", {1, 1, 1, 1}, {}, 6, 1, 7},
      {"answers with the fight's rank", {2, 6, 5}, {6}, 0, 6, 5},
      {"throws away a pair", {1, 2, 2, 8}, {6}, 0, 2, 6},
      {"beats an ace with a seven", {1, 3, 7, 4}, {8}, 0, 1, 5},
      {"keeps sevens, tens and aces when throwing", {1, 4, 8, 5}, {6}, 0, 5, 6},
      {"continues its fight with the rank", {3, 5}, {3, 1}, 0, 3, 4},
      {"continues a fight of tens with a seven", {1, 5}, {4, 4}, 0, 1, 4},
  };
  for (const auto& c : cases) {
    ProgramFixture f;
    f.v.CommentLevel = 0;
    f.Hand(f.v.ComputerHand, f.v.ComputerHandCount, c.hand);
    f.Table(c.table);
    f.v.UserPileCount = c.piles;
    EXPECT_EQ(f.program.Step(Label::ChooseCard), Label::PlayComputerCard) << c.role;
    EXPECT_EQ(f.v.ComputerChoice, c.choice) << c.role;
    EXPECT_EQ(f.v.Situation, c.situation) << c.role;
    // At comment level 0 the card's name is the only print. The choice is a double, so it is cut
    // to int to build the name: 3 gives "CardNames3".
    EXPECT_EQ(f.d.host.Prints(), Lines{"0 CardNames" + std::to_string(int(c.choice))}) << c.role;
  }
}

TEST(ComputerPlayer, GivesUpItsFightWhenItCannotBeat) {
  ProgramFixture f;
  // Neither a 4 to match the led rank nor a 1 to beat with, so the table goes to the user and no
  // card is announced.
  f.Hand(f.v.ComputerHand, f.v.ComputerHandCount, {2, 3, 5, 6});
  f.Table({4, 1});  // it led a ten, the user beat it with a seven
  EXPECT_EQ(f.program.Step(Label::ChooseCard), Label::UserTakesTable);
  EXPECT_TRUE(f.d.host.Prints().empty());
}

TEST(ComputerPlayer, AnnouncesWithThePhraseAtCommentLevelTwo) {
  ProgramFixture f;
  f.v.CommentLevel = 2;
  f.Hand(f.v.ComputerHand, f.v.ComputerHandCount, {3, 3, 7, 8});
  f.Table({});
  f.program.Step(Label::ChooseCard);
  // The same hand as the first case above, so Situation is 2 and the phrase is number 2. After a
  // phrase the card is named from CardObjectNames instead of CardNames.
  EXPECT_EQ(f.d.host.Prints(), (Lines{"2 Phrases2", "0 CardObjectNames3"}));
}

TEST(ComputerPlayer, PlaysTheChosenCardFromItsHand) {
  ProgramFixture f;
  f.v.CommentLevel = 1;
  f.Hand(f.v.ComputerHand, f.v.ComputerHandCount, {5, 6, 6, 2});
  f.Table({6});
  ASSERT_TRUE(f.RunUntil(Label::ChooseCard, Label::UserTurn));
  EXPECT_EQ(f.v.TableCount, 2);
  EXPECT_EQ(f.v.TableCards(2), 6);
  EXPECT_EQ(f.v.ComputerHandCount, 3);
  // One 6 has left the hand and the cards behind it have moved up, so {5, 6, 6, 2} becomes {5, 6,
  // 2} without a hole. Hand and table count from 1.
  EXPECT_EQ(f.v.ComputerHand(1), 5);
  EXPECT_EQ(f.v.ComputerHand(2), 6);
  EXPECT_EQ(f.v.ComputerHand(3), 2);
  EXPECT_EQ(f.v.Situation, 3);
}

}  // namespace
}  // namespace sedma::test
