#pragma once
// The variables of the card game. Every number is a double; arrays are indexed
// from 0 by a truncated number.
#include <array>
#include <string>

#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace sedma {

// A fixed array whose index is a truncated double. Indices come partly from the
// data file (needs, comment level), so a bad one ends the run with an error
// instead of touching memory outside the array.
template <typename T, std::size_t N>
class DeviceArray {
 public:
  T& operator()(double index) { return items_[Checked(index)]; }
  const T& operator()(double index) const { return items_[Checked(index)]; }
  void Clear() { items_.fill(T{}); }

 private:
  static std::size_t Checked(double index) {
    std::int64_t i = WholeNumber(index);
    if (i < 0 || i >= static_cast<std::int64_t>(N)) throw RunError("Subscript out of range");
    return static_cast<std::size_t>(i);
  }
  std::array<T, N> items_{};
};

using Numbers11 = DeviceArray<double, 11>;
using Numbers33 = DeviceArray<double, 33>;
using Texts11 = DeviceArray<std::string, 11>;

struct GameVariables {
  Numbers33 Deck;
  double DeckCount = 0;
  double StockPosition = 0;
  double UserDealt = 0;
  double ComputerDealt = 0;
  Numbers33 TableCards;
  double TableCount = 0;
  Numbers11 UserHand;
  double UserHandCount = 0;
  Numbers11 ComputerHand;
  double ComputerHandCount = 0;
  Numbers33 UserPile;
  double UserPileCount = 0;
  Numbers33 ComputerPile;
  double ComputerPileCount = 0;
  Numbers11 RankCounts;
  double HandCursor = 0;
  double TableCursor = 0;
  double UserPoints = 0;
  double ComputerPoints = 0;
  double UserNeed = 0;
  double ComputerNeed = 0;
  double CommentLevel = 0;
  double Situation = 0;
  double UserGoals = 0;
  double ComputerGoals = 0;
  double GameNumber = 0;
  double IdleCount = 0;
  double ComputerChoice = 0;
  double SevensOut = 0;
  double TensOut = 0;
  double AcesOut = 0;
  double RandomArg = 0;
  std::string Key;
  // The two loop counters that all routines share.
  double LoopI = 0;
  double LoopJ = 0;

  Texts11 PointWords;
  Texts11 PositionWords;
  Texts11 CardNames;
  Texts11 CardObjectNames;
  Texts11 Phrases;
  Texts11 LevelNames;
  std::string GameLabel;
  std::string HintPrefix;
  std::string HintSuffix;
  std::string HintEnd;

  void ClearVariables() { *this = GameVariables{}; }
};

}  // namespace sedma
