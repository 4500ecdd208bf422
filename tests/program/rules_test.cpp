#include "programfixture.h"

#include <algorithm>

namespace sedma::test {
namespace {

TEST(EndOfGame, NeedsAndDealerOfTheNextGame) {
  const struct {
    double userNeed, computerNeed, userPoints, userPile, computerPile;
    double nextUserNeed, nextComputerNeed, situation;
  } cases[] = {
      {4, 4, 6, 20, 12, 3, 6, 1},  // 60 points: the advantage, the computer deals
      {4, 4, 2, 10, 22, 6, 3, 2},  // 20 points: the user deals
      {4, 4, 4, 14, 18, 4, 4, 2},  // 40 with the smaller pile: the user deals
      {4, 4, 4, 18, 14, 4, 4, 1},  // 40 with the larger pile: the computer deals
      {3, 3, 4, 18, 14, 3, 3, 2},  // equal needs of 3: the user deals
      {3, 6, 3, 10, 22, 3, 6, 1},  // 30 keeps the advantage
      {3, 6, 2, 10, 22, 6, 3, 2},  // 20 loses it
      {6, 3, 6, 20, 12, 3, 6, 1},  // 60 wins it
      {6, 3, 5, 20, 12, 6, 3, 2},  // 50 does not
  };
  for (const auto& c : cases) {
    ProgramFixture f;
    f.v.CommentLevel = 0;
    f.v.UserNeed = c.userNeed;
    f.v.ComputerNeed = c.computerNeed;
    f.v.UserPoints = c.userPoints;
    f.v.ComputerPoints = 8 - c.userPoints;
    f.v.UserPileCount = c.userPile;
    f.v.ComputerPileCount = c.computerPile;
    EXPECT_EQ(f.program.Step(Label::C100730), Label::EndGameGoals);
    EXPECT_EQ(f.v.UserNeed, c.nextUserNeed) << c.userNeed << "/" << c.userPoints;
    EXPECT_EQ(f.v.ComputerNeed, c.nextComputerNeed) << c.userNeed << "/" << c.userPoints;
    EXPECT_EQ(f.v.Situation, c.situation) << c.userNeed << "/" << c.userPoints;
    EXPECT_TRUE(f.d.host.Prints().empty()) << "level 0 says nothing";
  }
}

TEST(EndOfGame, TheUserTakesAllCardsAtCommentLevelTwo) {
  ProgramFixture f;
  f.v.CommentLevel = 2;
  f.v.UserNeed = 4;
  f.v.ComputerNeed = 4;
  for (int i = 1; i <= 32; ++i) f.v.UserPile(i) = (i - 1) / 4 + 1;
  f.v.UserPileCount = 32;
  f.v.ComputerPileCount = 0;
  ASSERT_TRUE(f.RunUntil(Label::EndGame, Label::NewGame));
  EXPECT_EQ(f.d.host.Prints(),
            (Lines{"2 získavaš", "0 PointWords8", "0 bodou.", "0 v nasledujúcej hre", "2 ti stačí", "0 PointWords3",
                   "2 ja potrebujem", "0 PointWords6", "0 bodou", "0 a navyše dostávam gól."}));
  EXPECT_EQ(f.v.ComputerGoals, 1);
  EXPECT_EQ(f.v.UserGoals, 0);
  EXPECT_EQ(f.v.DeckCount, 32);
}

TEST(EndOfGame, TheNextPackIsTheDealersOpponentsPileFirst) {
  {
    ProgramFixture f;
    f.v.CommentLevel = 1;
    f.v.UserNeed = 4;
    f.v.ComputerNeed = 4;
    // The user's pile holds the 16 cards of ranks 1-4, the computer's the rest.
    for (int i = 1; i <= 16; ++i) {
      f.v.UserPile(i) = (i - 1) / 4 + 1;
      f.v.ComputerPile(i) = (i - 1) / 4 + 5;
    }
    f.v.UserPileCount = 16;
    f.v.ComputerPileCount = 16;
    ASSERT_TRUE(f.RunUntil(Label::EndGame, Label::NewGame));
    // Points from the piles: the user's 4 tens, the computer's 4 aces.
    EXPECT_EQ(f.d.host.Prints(), (Lines{"2 získavame po", "0 PointWords4", "0 bodou."}));
    // 40 each with equal piles: the computer deals, the user's pile comes first.
    EXPECT_EQ(f.v.Situation, 1);
    EXPECT_EQ(f.v.Deck(1), 1);
    EXPECT_EQ(f.v.Deck(17), 5);
  }
}

TEST(Fights, ARankThreeFightAndTheStopKey) {
  ProgramFixture f;
  f.Hand(f.v.UserHand, f.v.UserHandCount, {7, 1, 3, 2});
  f.Hand(f.v.ComputerHand, f.v.ComputerHandCount, {5, 6, 2});
  f.Table({3, 3});
  f.v.Situation = 3;
  f.v.StockPosition = 20;
  f.v.UserDealt = 10;
  f.v.ComputerDealt = 10;
  // Rank 7 is refused; the hint follows.
  f.v.HandCursor = 1;
  EXPECT_EQ(f.program.Step(Label::PlayUserCard), Label::KeyPoll);
  EXPECT_EQ(f.d.host.Prints(),
            (Lines{"0 túto kartu teraz ňemuožeš použiť.", "2 HintPrefix", "2 nájdi", "2 CardObjectNames3",
                   "1 HintSuffix", "1 . vyhodiť muožeš aj sedmičku", "0 HintEnd"}));
  EXPECT_EQ(f.v.UserHandCount, 4);
  // The stop key: the computer takes both cards, is dealt first and leads.
  f.d.host.events.clear();
  ASSERT_TRUE(f.RunUntil(Label::UserStopsFight, Label::ComputerTurn));
  EXPECT_EQ(f.v.ComputerPileCount, 2);
  EXPECT_EQ(f.v.TableCount, 0);
  EXPECT_EQ(f.v.ComputerHandCount, 4);
  EXPECT_EQ(f.v.UserHandCount, 4);
  EXPECT_EQ(f.v.ComputerHand(4), f.v.Deck(21));
  EXPECT_EQ(f.d.host.events, Lines{"click 13"});
}

TEST(Fights, AnAnswerThatDoesNotBeatGivesTheTableToTheLeader) {
  ProgramFixture f;
  f.Hand(f.v.UserHand, f.v.UserHandCount, {2, 5, 6});
  f.Hand(f.v.ComputerHand, f.v.ComputerHandCount, {3, 3, 3});
  f.Table({4});
  f.v.StockPosition = 8;
  f.v.UserDealt = 4;
  f.v.ComputerDealt = 4;
  f.v.HandCursor = 1;
  ASSERT_TRUE(f.RunUntil(Label::PlayUserCard, Label::ComputerTurn));
  EXPECT_EQ(f.v.ComputerPileCount, 2);
  EXPECT_EQ(f.v.ComputerPile(1), 4);
  EXPECT_EQ(f.v.ComputerPile(2), 2);
  EXPECT_EQ(f.v.UserHand(1), 5);  // the gap closed
  EXPECT_EQ(f.v.UserHandCount, 4);
}

TEST(Fights, EightCardsOnTheTableWithStockLeftDoNotEndTheGame) {
  ProgramFixture f;
  f.v.UserHandCount = 0;
  f.v.ComputerHandCount = 0;
  f.Table({4, 4, 4, 4, 1, 1, 1, 1});
  f.v.StockPosition = 16;
  f.v.UserDealt = 8;
  f.v.ComputerDealt = 8;
  ASSERT_TRUE(f.RunUntil(Label::UserTurn, Label::ChooseCard));
  EXPECT_EQ(f.v.ComputerPileCount, 8);
  EXPECT_EQ(f.v.StockPosition, 24);
}

TEST(Shuffle, TheUsersShuffleStopsAfterTheEleventhPassOnAKey) {
  ProgramFixture f;
  f.v.Situation = 2;
  for (int i = 1; i <= 32; ++i) f.v.Deck(i) = (i - 1) / 4 + 1;
  f.d.host.keys = {"x"};  // pressed early: waits in the buffer
  f.stack.Push(100150);
  ASSERT_TRUE(f.RunUntil(Label::ShuffleAndAnnounce, Label::C100150));
  Lines events = f.d.host.events;
  EXPECT_EQ(std::count(events.begin(), events.end(), "click 13"), 11);
  EXPECT_EQ(f.d.host.Prints(), (Lines{"0 miešaš karty", "0 ROZDÁVAš"}));
  EXPECT_EQ(f.v.GameNumber, 1);
}

TEST(Shuffle, WithoutAKeyTheUserIsAskedAfterThe21stPassAndEvery11th) {
  ProgramFixture f;
  f.v.Situation = 2;
  for (int i = 1; i <= 32; ++i) f.v.Deck(i) = (i - 1) / 4 + 1;
  f.d.host.keys.assign(32, "");
  f.d.host.keys.push_back("x");
  f.stack.Push(100150);
  ASSERT_TRUE(f.RunUntil(Label::ShuffleAndAnnounce, Label::C100150));
  // A poll follows every pass from the 11th; the key comes at the 33rd poll.
  Lines events = f.d.host.events;
  EXPECT_EQ(std::count(events.begin(), events.end(), "click 13"), 43);
  // Asked after passes 21 and 32; at pass 43 the key is found first.
  auto asks = std::count(events.begin(), events.end(), "print 0 stlač hociktorý kláves");
  EXPECT_EQ(asks, 2);
}

TEST(Shuffle, TheComputersShuffleKeepsEveryCard) {
  ProgramFixture f;
  f.v.Situation = 1;
  for (int i = 1; i <= 32; ++i) f.v.Deck(i) = (i - 1) / 4 + 1;
  f.stack.Push(100150);
  ASSERT_TRUE(f.RunUntil(Label::ShuffleAndAnnounce, Label::C100150));
  std::vector<int> counts(9, 0);
  for (int i = 1; i <= 32; ++i) ++counts[static_cast<int>(f.v.Deck(i))];
  EXPECT_EQ(counts, (std::vector<int>{0, 4, 4, 4, 4, 4, 4, 4, 4}));
  auto passes = std::count(f.d.host.events.begin(), f.d.host.events.end(), "click 13");
  EXPECT_GE(passes, 5);
  EXPECT_LE(passes, 23);
  EXPECT_EQ(f.d.host.Prints(), (Lines{"0 miešam karty", "0 rozdávam"}));
}

}  // namespace
}  // namespace sedma::test
