// The computer's choice of a card: a fixed order of simple rules over its own
// hand and the fight's first card. It never looks at the user's hand.
#include "program/sedma.h"

#include "runtime/runtime.h"

namespace sedma {

using Label = SedmaProgram::Label;

Label SedmaProgram::ChooseCard() {
  for (int rank = 1; rank <= 8; ++rank) v_.RankCounts(rank) = 0;
  for (v_.LoopI = 1; v_.LoopI <= v_.ComputerHandCount; v_.LoopI = v_.LoopI + 1) {
    double rank = v_.ComputerHand(v_.LoopI);
    v_.RankCounts(rank) = v_.RankCounts(rank) + 1;
  }

  v_.Situation = 5;
  if (WholeNumber(v_.TableCount) % 2 == 0) v_.Situation = 4;

  // The most numerous rank among `ranks` with at least two cards, lowest first.
  auto mostNumerous = [this](bool includeAces, bool includeTens) -> double {
    for (int count = 4; count >= 2; --count) {
      for (int rank = 2; rank <= (includeAces ? 8 : 7); ++rank) {
        if (rank == 4 && !includeTens) continue;
        if (v_.RankCounts(rank) == count) return rank;
      }
    }
    return 0;
  };

  double choice = 0;
  if (v_.TableCount == 0) {
    v_.Situation = (v_.UserPileCount + v_.ComputerPileCount > 0) ? 7 : 2;
    choice = mostNumerous(true, true);
  } else {
    double first = v_.TableCards(1);
    for (v_.LoopI = 1; v_.LoopI <= v_.ComputerHandCount; v_.LoopI = v_.LoopI + 1) {
      if (v_.ComputerHand(v_.LoopI) == first) {
        choice = first;
        break;
      }
    }
    if (choice == 0 && (first == 4 || first == 8) && v_.RankCounts(1) > 0) choice = 1;
    if (choice == 0) {
      // It leads this fight and cannot go on: the user takes the table.
      if (v_.Situation == 4) return Label::UserTakesTable;
      v_.Situation = 6;
      choice = mostNumerous(false, false);
    }
  }

  if (choice == 0) {
    // Fallback in hand order: a plain card, else anything but a seven, else luck.
    for (v_.LoopI = 1; v_.LoopI <= v_.ComputerHandCount && choice == 0; v_.LoopI = v_.LoopI + 1) {
      double rank = v_.ComputerHand(v_.LoopI);
      if (rank != 1 && rank != 4 && rank != 8) choice = rank;
    }
    for (v_.LoopI = 1; v_.LoopI <= v_.ComputerHandCount && choice == 0; v_.LoopI = v_.LoopI + 1) {
      double rank = v_.ComputerHand(v_.LoopI);
      if (rank != 1) choice = rank;
    }
    if (choice == 0) {
      choice = v_.ComputerHand(static_cast<double>(WholeNumber(Rnd() * v_.ComputerHandCount)) + 1);
    }
  }
  v_.ComputerChoice = choice;

  if (v_.CommentLevel == 2) {
    Print(v_.Phrases(v_.Situation), 2);
    Print(v_.CardObjectNames(v_.ComputerChoice), 0);
  } else {
    Print(v_.CardNames(v_.ComputerChoice), 0);
  }
  return Label::PlayComputerCard;
}

}  // namespace sedma
