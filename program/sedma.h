#pragma once
// The built-in card game "sedma", in the shape of the device's BASIC program:
// numeric variables as doubles, subroutines called through a stack of return
// codes. The places that are jumped to and never return (new game, the turns,
// the end of a game, the key poll) are states of one loop, so a match of any
// length runs in constant stack.
#include <cstdint>
#include <string>

#include "program/returnstack.h"
#include "program/variables.h"

namespace sedma {

class Runtime;

// Runs the whole program on the stack of return codes that every run shares,
// as on the device (its owner keeps it from run to run); returns when the
// user ends it with Esc.
void RunProgram(Runtime& runtime, ReturnStack& stack);

// The last line of the list of keys that "?" prints (CP1250): where a front
// end adds the keys of its own.
const std::string& HelpListEnd();

class SedmaProgram {
 public:
  SedmaProgram(Runtime& runtime, ReturnStack& stack) : rt_(runtime), stack_(stack) {}
  void Run();

  // Exposed so that a test can prepare the variables and start at any place.
  GameVariables& Variables() { return v_; }

  // Where execution goes next. The Cxxxxxx labels are the places that a return
  // with that code continues at.
  // Laid out by hand: the labels stand in the program's order, a line a part of it.
  // clang-format off
  enum class Label {
    Opening, QuestionLoop, Finished,
    // frame
    C100850,
    // new game
    NewGame, C100150, C200150, C300150, C400150, C500150,
    ShuffleAndAnnounce, C100450, C200450, C100460, UserShufflePass, C100470, AnnounceDealer,
    ResetGame, ShufflePass, DealToUser, DealToComputer,
    // turns
    UserTurn, C100290, ComputerTurn, ChooseCard, PlayComputerCard, RemoveComputerCard, C100710,
    PlayUserCard, RemoveUserCard, C100530, C100560, UserStopsFight, C100330,
    UserTakesTable, C100540, C200540, ComputerTakesTable, C100550, C200550,
    // scoring
    CountPoints, SayNeeds, EndGame, C100730, C100780, EndGameGoals,
    AppendUserPile, AppendComputerPile, C100800, C200800, C300800, C400800,
    // keys
    KeyPoll, C100200, C100300, C100320, GoalsReport, ExitProgram,
  };
  // clang-format on

  // Runs the program at one place and returns the next place.
  Label Step(Label label);

 private:
  // Control flow of the BASIC program.
  Label Call(std::int32_t code, Label subroutine);
  Label Return();

  // Output helpers; the mode follows each item as in the program's listing.
  void Print(const std::string& text, int mode);
  void Print(const char* utf8Literal, int mode);
  void PrintNumber(double value, int mode);
  double Rnd();

  // frame
  Label Opening();
  Label QuestionLoop();
  Label ExitProgram();
  Label FinishProgram();
  // rules
  Label NewGame();
  Label NewGameDeal();
  Label ShuffleAndAnnounce();
  Label ComputerShuffleTest();
  Label UserShufflePass();
  Label UserShuffleTest();
  Label AnnounceDealer();
  Label ResetGame();
  Label ShufflePass();
  Label DealToUser();
  Label DealToComputer();
  Label UserTurn();
  Label ComputerTurn();
  Label PlayComputerCard();
  Label RemoveComputerCard();
  Label JudgeComputerCard();
  Label PlayUserCard();
  Label RemoveUserCard();
  Label JudgeUserCard();
  Label UserTakesTable();
  Label ComputerTakesTable();
  Label CountPoints();
  Label SayNeeds();
  Label EndGame();
  Label EndGameResult();
  Label EndGameGoalMessage();
  Label EndGameGoals();
  Label AppendPile(const Numbers33& pile, double count);
  // computer player
  Label ChooseCard();
  // keys and commentary
  Label TurnPrompt();
  Label KeyPoll();
  Label ActOnKey();
  Label PrintPoints();
  void TableReview();
  void HandReview();
  void GiveHint();
  void HelpList();
  void Reminder();
  Label GoalsReport();

  Runtime& rt_;
  ReturnStack& stack_;
  GameVariables v_;
};

}  // namespace sedma
