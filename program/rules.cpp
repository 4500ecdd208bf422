// The game itself: shuffle, deal, fights, taking the table, scoring and the
// chaining of games into a match.
#include "program/sedma.h"

#include "runtime/runtime.h"

namespace sedma {

using Label = SedmaProgram::Label;

namespace {
double Int(double x) { return static_cast<double>(WholeNumber(x)); }
}  // namespace

// The code 100150 stays on the stack through the whole shuffle: ResetGame and ShufflePass pop
// codes of their own, so it is the Return in AnnounceDealer that takes it.
Label SedmaProgram::NewGame() { return Call(100150, Label::ShuffleAndAnnounce); }

Label SedmaProgram::NewGameDeal() {
  if (v_.Situation == 1) return Call(200150, Label::DealToUser);
  return Call(400150, Label::DealToComputer);
}

Label SedmaProgram::ShuffleAndAnnounce() {
  if (v_.Situation == 2) {
    Print("miešaš karty", 0);
    return Call(100460, Label::ResetGame);
  }
  Print("miešam karty", 0);
  return Call(100450, Label::ResetGame);
}

Label SedmaProgram::ComputerShuffleTest() {
  v_.LoopI = v_.LoopI + 1;
  // The limit is drawn afresh at each test. With Rnd() from 0 up to but not including 1 it lies
  // between 5 and 23, so a LoopI of 5 still gets its pass and 24 is refused.
  double many = Int(Rnd() * 15);
  double few = Int(Rnd() * 5);
  if (v_.LoopI <= 5 + many + few) return Call(200450, Label::ShufflePass);
  return Label::AnnounceDealer;
}

Label SedmaProgram::UserShufflePass() {
  v_.LoopI = v_.LoopI + 1;
  return Call(100470, Label::ShufflePass);
}

Label SedmaProgram::UserShuffleTest() {
  if (v_.LoopI > 10) {
    // The user stops the shuffle with any key; the key itself is dropped.
    if (!rt_.inkey().empty()) return Label::AnnounceDealer;
  }
  // Going back to 10 repeats the prompt: the next pass makes it 11, so keys are looked at again,
  // and the prompt returns after eleven passes.
  if (v_.LoopI > 20) {
    v_.LoopI = 10;
    Print("stlač hociktorý kláves", 0);
  }
  return Label::UserShufflePass;
}

Label SedmaProgram::AnnounceDealer() {
  Print(v_.Situation == 1 ? "rozdávam" : "ROZDÁVAš", 0);
  return Return();
}

// The hand counts are left alone, since UserTurn and ComputerTurn go to EndGame only with both
// hands empty. Deck stays too, for the shuffle that follows.
Label SedmaProgram::ResetGame() {
  for (double p = 1; p <= v_.DeckCount; ++p) {
    v_.TableCards(p) = 0;
    v_.UserPile(p) = 0;
    v_.ComputerPile(p) = 0;
  }
  v_.UserDealt = 0;
  v_.ComputerDealt = 0;
  v_.StockPosition = 0;
  v_.TableCount = 0;
  v_.UserPileCount = 0;
  v_.ComputerPileCount = 0;
  v_.GameNumber = v_.GameNumber + 1;
  return Return();
}

// Swaps each position with a random one, so no card is lost or doubled; a draw of 0.5 with 32
// cards gives position 17. LoopJ counts here because LoopI counts the passes.
Label SedmaProgram::ShufflePass() {
  rt_.click(13);
  for (v_.LoopJ = 1; v_.LoopJ <= v_.DeckCount; v_.LoopJ = v_.LoopJ + 1) {
    // The two cursors serve as scratch here; every turn sets them afresh.
    v_.HandCursor = Int(Rnd() * v_.DeckCount) + 1;
    v_.TableCursor = v_.Deck(v_.LoopJ);
    v_.Deck(v_.LoopJ) = v_.Deck(v_.HandCursor);
    v_.Deck(v_.HandCursor) = v_.TableCursor;
  }
  return Return();
}

Label SedmaProgram::DealToUser() {
  // Stops at four cards in hand or sixteen dealt in the game: 14 dealt and 1 in hand gives two
  // more, ending at 16 and 3. The tests are for inequality, so neither count may start above its
  // limit.
  while (v_.UserDealt != 16 && v_.UserHandCount != 4) {
    rt_.click(13);
    v_.UserDealt = v_.UserDealt + 1;
    v_.UserHandCount = v_.UserHandCount + 1;
    v_.StockPosition = v_.StockPosition + 1;
    v_.UserHand(v_.UserHandCount) = v_.Deck(v_.StockPosition);
  }
  return Return();
}

Label SedmaProgram::DealToComputer() {
  while (v_.ComputerDealt != 16 && v_.ComputerHandCount != 4) {
    rt_.click(13);
    v_.ComputerDealt = v_.ComputerDealt + 1;
    v_.ComputerHandCount = v_.ComputerHandCount + 1;
    v_.StockPosition = v_.StockPosition + 1;
    v_.ComputerHand(v_.ComputerHandCount) = v_.Deck(v_.StockPosition);
  }
  return Return();
}

Label SedmaProgram::UserTurn() {
  bool handsEmpty = v_.UserHandCount == 0 && v_.ComputerHandCount == 0;
  // With no card left to answer, the table goes to the computer. ComputerTakesTable is called with
  // a code, while ComputerTurn jumps to UserTakesTable without one.
  if (handsEmpty && v_.TableCount > 0) return Call(100290, Label::ComputerTakesTable);
  if (handsEmpty) return Label::EndGame;
  v_.IdleCount = 0;
  v_.HandCursor = v_.UserHandCount;
  v_.TableCursor = 0;
  return TurnPrompt();
}

Label SedmaProgram::ComputerTurn() {
  bool handsEmpty = v_.UserHandCount == 0 && v_.ComputerHandCount == 0;
  if (handsEmpty && v_.TableCount > 0) return Label::UserTakesTable;
  if (handsEmpty) return Label::EndGame;
  return Label::ChooseCard;
}

Label SedmaProgram::PlayUserCard() {
  double card = v_.UserHand(v_.HandCursor);
  // An odd count means the user is answering, so any card will do. At an even count the user led
  // and may go on only with rank 1 or the first card's rank: after a 5, another 5 or a 1 passes
  // and a 3 is refused.
  bool allowed = v_.TableCount == 0 || WholeNumber(v_.TableCount) % 2 == 1 || card == 1 || card == v_.TableCards(1);
  if (!allowed) {
    Print("túto kartu teraz ňemuožeš použiť.", 0);
    GiveHint();
    return Label::KeyPoll;
  }
  v_.TableCount = v_.TableCount + 1;
  v_.TableCards(v_.TableCount) = card;
  return Call(100530, Label::RemoveUserCard);
}

Label SedmaProgram::RemoveUserCard() {
  // Moves the later slots down over the played card: with the cursor at 2, a hand of 5 3 8 1
  // becomes 5 8 1. The card must already be on the table, as its slot is overwritten.
  for (v_.LoopI = v_.HandCursor; v_.LoopI <= v_.HandCursor + 4; v_.LoopI = v_.LoopI + 1) {
    v_.UserHand(v_.LoopI) = v_.UserHand(v_.LoopI + 1);
  }
  return Return();
}

Label SedmaProgram::JudgeUserCard() {
  v_.UserHandCount = v_.UserHandCount - 1;
  double card = v_.TableCards(v_.TableCount);
  if (v_.TableCount == 1 || card == 1 || card == v_.TableCards(1)) return Label::ComputerTurn;
  // The user answered without beating: the computer takes the fight.
  return Call(100560, Label::ComputerTakesTable);
}

Label SedmaProgram::PlayComputerCard() {
  // Leaves LoopI at the first slot holding the chosen rank, where RemoveComputerCard starts, so
  // nothing in between may change it. The choice must be in the hand, or LoopI ends one past it.
  for (v_.LoopI = 1; v_.LoopI <= v_.ComputerHandCount; v_.LoopI = v_.LoopI + 1) {
    if (v_.ComputerHand(v_.LoopI) == v_.ComputerChoice) break;
  }
  v_.TableCount = v_.TableCount + 1;
  v_.TableCards(v_.TableCount) = v_.ComputerChoice;
  return Call(100710, Label::RemoveComputerCard);
}

Label SedmaProgram::RemoveComputerCard() {
  for (v_.LoopJ = v_.LoopI; v_.LoopJ <= v_.LoopI + 4; v_.LoopJ = v_.LoopJ + 1) {
    v_.ComputerHand(v_.LoopJ) = v_.ComputerHand(v_.LoopJ + 1);
  }
  return Return();
}

Label SedmaProgram::JudgeComputerCard() {
  v_.ComputerHandCount = v_.ComputerHandCount - 1;
  double rank = v_.ComputerChoice;
  if (v_.TableCount == 1 || rank == 1 || rank == v_.TableCards(1)) {
    // This replaces the dealer kept in Situation; EndGameResult writes 1 or 2 again before the
    // next game.
    v_.Situation = 3;
    return Label::UserTurn;
  }
  return Label::UserTakesTable;
}

Label SedmaProgram::UserTakesTable() {
  // The cards keep the order they were played in, which carries over into the next pack.
  // TableCount is the loop's limit, so it is zeroed only afterwards.
  for (v_.LoopI = 1; v_.LoopI <= v_.TableCount; v_.LoopI = v_.LoopI + 1) {
    v_.UserPileCount = v_.UserPileCount + 1;
    v_.UserPile(v_.UserPileCount) = v_.TableCards(v_.LoopI);
  }
  v_.TableCount = 0;
  return Call(100540, Label::DealToUser);
}

Label SedmaProgram::ComputerTakesTable() {
  for (v_.LoopI = 1; v_.LoopI <= v_.TableCount; v_.LoopI = v_.LoopI + 1) {
    v_.ComputerPileCount = v_.ComputerPileCount + 1;
    v_.ComputerPile(v_.ComputerPileCount) = v_.TableCards(v_.LoopI);
  }
  v_.TableCount = 0;
  return Call(100550, Label::DealToComputer);
}

Label SedmaProgram::CountPoints() {
  v_.UserPoints = 0;
  for (v_.LoopI = 1; v_.LoopI <= v_.UserPileCount; v_.LoopI = v_.LoopI + 1) {
    double card = v_.UserPile(v_.LoopI);
    if (card == 4 || card == 8) v_.UserPoints = v_.UserPoints + 1;
  }
  v_.ComputerPoints = 0;
  for (v_.LoopI = 1; v_.LoopI <= v_.ComputerPileCount; v_.LoopI = v_.LoopI + 1) {
    double card = v_.ComputerPile(v_.LoopI);
    if (card == 4 || card == 8) v_.ComputerPoints = v_.ComputerPoints + 1;
  }
  return Return();
}

Label SedmaProgram::SayNeeds() {
  Print(v_.UserNeed == 3 ? "ti stačí" : "potrebuješ", 2);
  Print(v_.PointWords(v_.UserNeed), 0);
  Print(v_.ComputerNeed == 3 ? "mňe stačí" : "ja potrebujem", 2);
  Print(v_.PointWords(v_.ComputerNeed), 0);
  Print("bodou", 0);
  return Return();
}

Label SedmaProgram::EndGameResult() {
  // The needs of the next game and who deals it.
  v_.Situation = 1;
  // From equal needs, 6 points or more give the user need 3, 2 or fewer give need 6, and 3 to 5
  // keep the needs and settle only the dealer. At 4 each, the user then deals if the user's pile
  // is the smaller.
  if (v_.UserNeed == v_.ComputerNeed) {
    if (v_.UserPoints > 5) {
      v_.UserNeed = 3;
      v_.ComputerNeed = 6;
    } else if (v_.UserPoints < 3) {
      v_.UserNeed = 6;
      v_.ComputerNeed = 3;
      v_.Situation = 2;
    } else if (v_.UserNeed == 3 || (v_.UserNeed == 4 && v_.UserPileCount < v_.ComputerPileCount)) {
      v_.Situation = 2;
    }
  } else if ((v_.UserNeed == 3 && v_.UserPoints < 3) || (v_.UserNeed == 6 && v_.UserPoints < 6)) {
    // A user who missed the need deals next and needs 6; one who met it needs 3. From a need of 6,
    // 5 points fail and 6 turn the needs round.
    v_.UserNeed = 6;
    v_.ComputerNeed = 3;
    v_.Situation = 2;
  } else {
    v_.UserNeed = 3;
    v_.ComputerNeed = 6;
  }

  if (v_.CommentLevel != 0) {
    if (v_.ComputerPoints == 0) {
      Print("získavaš", 2);
      Print(v_.PointWords(v_.UserPoints), 0);
    } else if (v_.UserPoints == 0) {
      Print("získavam", 2);
      Print(v_.PointWords(v_.ComputerPoints), 0);
    } else if (v_.UserPoints > v_.ComputerPoints) {
      Print("získavaš", 2);
      Print(v_.PointWords(v_.UserPoints), 2);
      Print("a ja iba", 2);
      Print(v_.PointWords(v_.ComputerPoints), 0);
    } else if (v_.UserPoints < v_.ComputerPoints) {
      Print("získavam", 2);
      Print(v_.PointWords(v_.ComputerPoints), 2);
      Print("a ty iba", 2);
      Print(v_.PointWords(v_.UserPoints), 0);
    } else {
      Print("získavame po", 2);
      Print(v_.PointWords(v_.ComputerPoints), 0);
    }
    Print("bodou.", 0);
  }

  if (v_.CommentLevel != 2) return Label::EndGameGoals;
  // The needs are already those of the next game: a user who needed 3 and got 3 points against 5
  // still needs 3.
  if (v_.UserPoints < v_.ComputerPoints && v_.UserNeed == 3) {
    Print("to ňevadí lebo", 0);
  } else if (v_.ComputerPoints < v_.UserPoints && v_.ComputerNeed == 3) {
    Print("to ti ale ňepomuože lebo", 0);
  }
  Print("v nasledujúcej hre", 0);
  return Call(100780, Label::SayNeeds);
}

Label SedmaProgram::EndGameGoalMessage() {
  if (v_.UserPoints == 8 && v_.ComputerPileCount == 0) {
    Print("a navyše dostávam gól.", 0);
  } else if (v_.ComputerPoints == 8 && v_.UserPileCount == 0) {
    Print("a navyše dostávaš gól.", 0);
  }
  return Label::EndGameGoals;
}

Label SedmaProgram::EndGameGoals() {
  // A goal takes all 8 points and an empty pile on the other side, so one fight won without points
  // prevents it.
  if (v_.UserPoints == 8 && v_.ComputerPileCount == 0) {
    v_.ComputerGoals = v_.ComputerGoals + 1;
  } else if (v_.ComputerPoints == 8 && v_.UserPileCount == 0) {
    v_.UserGoals = v_.UserGoals + 1;
  }
  // The piles become the next game's pack, the dealer's opponent's pile first.
  v_.DeckCount = 0;
  if (v_.Situation == 1) return Call(100800, Label::AppendUserPile);
  return Call(300800, Label::AppendComputerPile);
}

// Continues from DeckCount, which EndGameGoals zeroes first: piles of 20 and 12 cards fill Deck 1
// to 20, then 21 to 32.
Label SedmaProgram::AppendPile(const Numbers33& pile, double count) {
  if (count == 0) return Return();
  for (v_.LoopI = 1; v_.LoopI <= count; v_.LoopI = v_.LoopI + 1) {
    v_.DeckCount = v_.DeckCount + 1;
    v_.Deck(v_.DeckCount) = pile(v_.LoopI);
  }
  return Return();
}

}  // namespace sedma
