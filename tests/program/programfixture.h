#pragma once
// A game program over a recording device, with marker texts in place of the
// data file's texts so that expectations name the item they expect.
#include <gtest/gtest.h>

#include <cstdlib>

#include "device/startcommand.h"
#include "program/sedma.h"
#include "support/recordinghost.h"

namespace sedma::test {

using Label = SedmaProgram::Label;
using Lines = std::vector<std::string>;

inline std::string DataFilePath() {
  const char* dir = std::getenv("SEDMA_DATA_DIR");
  return std::string(dir != nullptr ? dir : "data") + "/data.dta";
}

struct ProgramFixture {
  TestDevice d;
  ReturnStack stack;
  SedmaProgram program{d.runtime, stack};
  GameVariables& v = program.Variables();

  ProgramFixture() {
    for (int i = 0; i <= 8; ++i) {
      std::string n = std::to_string(i);
      v.PointWords(i) = "PointWords" + n;
      v.PositionWords(i) = "PositionWords" + n;
      v.CardNames(i) = "CardNames" + n;
      v.CardObjectNames(i) = "CardObjectNames" + n;
      v.Phrases(i) = "Phrases" + n;
    }
    for (int i = 0; i <= 3; ++i) v.LevelNames(i) = "LevelNames" + std::to_string(i);
    v.GameLabel = "GameLabel";
    v.HintPrefix = "HintPrefix";
    v.HintSuffix = "HintSuffix";
    v.HintEnd = "HintEnd";
    v.RandomArg = 1;
    v.DeckCount = 32;
  }

  void Hand(Numbers11& hand, double& count, std::initializer_list<double> cards) {
    count = 0;
    for (double card : cards) hand(++count) = card;
  }
  void Table(std::initializer_list<double> cards) {
    v.TableCount = 0;
    for (double card : cards) v.TableCards(++v.TableCount) = card;
  }

  // Steps from start until the program reaches stop; returns false when the keys
  // ran out first.
  bool RunUntil(Label start, Label stop) {
    Label label = start;
    try {
      for (int steps = 0; label != stop; ++steps) {
        if (label == Label::Finished || steps > 100000) return false;
        label = program.Step(label);
      }
    } catch (const KeysUsedUp&) {
      return false;
    }
    return true;
  }

  // Plays one poll loop of the user's turn with these keys; stops when they run out.
  Lines Keys(std::initializer_list<std::string> keys, Label start = Label::KeyPoll) {
    d.host.keys.assign(keys.begin(), keys.end());
    d.host.events.clear();
    RunUntil(start, Label::Finished);
    return d.host.Prints();
  }
};

}  // namespace sedma::test
