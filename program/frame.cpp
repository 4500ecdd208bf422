// The frame of the card game: the opening, the question whether the user knows
// the rules, the return codes, and the end of the program.
#include "program/sedma.h"

#include "program/texts.h"
#include "runtime/runtime.h"

namespace sedma {

void RunProgram(Runtime& runtime, ReturnStack& stack) {
  SedmaProgram program(runtime, stack);
  program.Run();
}

using Label = SedmaProgram::Label;

// Each step does its part of the game and returns the label of the next one, so jumps between
// labels never nest C++ calls and a long game does not deepen the C++ stack. Whatever must outlive
// a step has to be in v_ or on stack_, not in a local.
void SedmaProgram::Run() {
  Label label = Label::Opening;
  while (label != Label::Finished) label = Step(label);
}

// Runs nothing itself: it notes where to go on and names the subroutine as the next step. The
// caller must return the result at once, and the work that follows the subroutine belongs under
// the label of `code`. ExitProgram, for one, pushes 100850 and names GoalsReport; the report's
// Return() pops 100850 and Step goes on to FinishProgram.
Label SedmaProgram::Call(std::int32_t code, Label subroutine) {
  stack_.Push(code);
  return subroutine;
}

Label SedmaProgram::Return() {
  // Each call site's code, k * 100000 + the line of the call.
  switch (stack_.Pop().value_or(0)) {
    case 100150: return Label::C100150;
    case 200150: return Label::C200150;
    case 300150: return Label::C300150;
    case 400150: return Label::C400150;
    case 500150: return Label::C500150;
    case 100200: return Label::C100200;
    case 100290: return Label::C100290;
    case 100300: return Label::C100300;
    case 100320: return Label::C100320;
    case 100330: return Label::C100330;
    case 100450: return Label::C100450;
    case 200450: return Label::C200450;
    case 100460: return Label::C100460;
    case 100470: return Label::C100470;
    case 100530: return Label::C100530;
    case 100540: return Label::C100540;
    case 200540: return Label::C200540;
    case 100550: return Label::C100550;
    case 200550: return Label::C200550;
    case 100560: return Label::C100560;
    case 100710: return Label::C100710;
    case 100730: return Label::C100730;
    case 100780: return Label::C100780;
    case 100800: return Label::C100800;
    case 200800: return Label::C200800;
    case 300800: return Label::C300800;
    case 400800: return Label::C400800;
    case 100850: return Label::C100850;
    // A code of no call site (or an empty stack) ends the program at once.
    default: return Label::Finished;
  }
}

Label SedmaProgram::Step(Label label) {
  switch (label) {
    case Label::Opening: return Opening();
    case Label::QuestionLoop: return QuestionLoop();
    case Label::Finished: return Label::Finished;
    case Label::ExitProgram: return ExitProgram();
    case Label::C100850: return FinishProgram();

    case Label::NewGame: return NewGame();
    case Label::C100150: return NewGameDeal();
    case Label::C200150: return Call(300150, Label::DealToComputer);
    // Situation 0 marks the user's opening of a game; GiveHint chooses its advice by it. In the
    // other chain, 400150 and 500150, the user is dealt to last and the computer begins.
    case Label::C300150: v_.Situation = 0; return Label::UserTurn;
    case Label::C400150: return Call(500150, Label::DealToUser);
    case Label::C500150: return Label::ComputerTurn;
    case Label::ShuffleAndAnnounce: return ShuffleAndAnnounce();
    // LoopI is a field shared by many steps, and ChooseCard and the v key overwrite it too, so it
    // is set right before the jump that starts a new count.
    case Label::C100450: v_.LoopI = 1; return Call(200450, Label::ShufflePass);
    case Label::C200450: return ComputerShuffleTest();
    case Label::C100460: v_.LoopI = 0; return Label::UserShufflePass;
    case Label::UserShufflePass: return UserShufflePass();
    case Label::C100470: return UserShuffleTest();
    case Label::AnnounceDealer: return AnnounceDealer();
    case Label::ResetGame: return ResetGame();
    case Label::ShufflePass: return ShufflePass();
    case Label::DealToUser: return DealToUser();
    case Label::DealToComputer: return DealToComputer();

    case Label::UserTurn: return UserTurn();
    case Label::C100290: return Label::ComputerTurn;
    case Label::ComputerTurn: return ComputerTurn();
    case Label::ChooseCard: return ChooseCard();
    case Label::PlayComputerCard: return PlayComputerCard();
    case Label::RemoveComputerCard: return RemoveComputerCard();
    case Label::C100710: return JudgeComputerCard();
    case Label::PlayUserCard: return PlayUserCard();
    case Label::RemoveUserCard: return RemoveUserCard();
    case Label::C100530: return JudgeUserCard();
    case Label::C100560: return Label::ComputerTurn;
    case Label::UserStopsFight: return Call(100330, Label::ComputerTakesTable);
    case Label::C100330: return Label::ComputerTurn;
    case Label::UserTakesTable: return UserTakesTable();
    case Label::C100540: return Call(200540, Label::DealToComputer);
    // Situation 1 tells GiveHint that the user has just won the table. This chain ends in the
    // user's turn directly and pops no code, unlike the computer's below.
    case Label::C200540: v_.Situation = 1; return Label::UserTurn;
    case Label::ComputerTakesTable: return ComputerTakesTable();
    case Label::C100550: return Call(200550, Label::DealToUser);
    // Taking the table for the computer is itself a subroutine. After the deal to the user it pops
    // its own caller's code, such as the 100330 pushed under UserStopsFight, which leads on to the
    // computer's turn.
    case Label::C200550: return Return();

    case Label::CountPoints: return CountPoints();
    case Label::SayNeeds: return SayNeeds();
    case Label::EndGame: return Call(100730, Label::CountPoints);
    case Label::C100730: return EndGameResult();
    case Label::C100780: return EndGameGoalMessage();
    case Label::EndGameGoals: return EndGameGoals();
    case Label::AppendUserPile: return AppendPile(v_.UserPile, v_.UserPileCount);
    case Label::AppendComputerPile: return AppendPile(v_.ComputerPile, v_.ComputerPileCount);
    // The two chains differ in which pile is appended last: the computer's here, the user's after
    // C300800. Both then start a new game.
    case Label::C100800: return Call(200800, Label::AppendComputerPile);
    case Label::C200800: return Label::NewGame;
    case Label::C300800: return Call(400800, Label::AppendUserPile);
    case Label::C400800: return Label::NewGame;

    case Label::KeyPoll: return KeyPoll();
    case Label::C100200: return PrintPoints();
    case Label::C100300: return Label::KeyPoll;
    case Label::C100320: return Label::KeyPoll;
    case Label::GoalsReport: return GoalsReport();
  }
  // The switch has no default, so a compiler that checks enum switches can report a label without
  // a case. Such a label would end the program.
  return Label::Finished;
}

void SedmaProgram::Print(const std::string& text, int mode) { rt_.printstring(text, mode); }

// Literals of the source pass through Text first, while strings held in v_ go to the runtime as
// they are. Wrapping a literal in std::string would pick the other overload and skip that step.
void SedmaProgram::Print(const char* utf8Literal, int mode) { rt_.printstring(Text(utf8Literal), mode); }

void SedmaProgram::PrintNumber(double value, int mode) { rt_.printnumber(value, mode); }

double SedmaProgram::Rnd() { return rt_.rnd(v_.RandomArg); }

// The order matters: the stack and variables are cleared before anything is stored, because the
// deck is counted up from a cleared DeckCount and the words read below are kept in v_ for the
// whole run.
Label SedmaProgram::Opening() {
  stack_.Clear();
  rt_.randomize();
  v_.ClearVariables();

  // FinishProgram writes these same four addresses with other values, so an address added here
  // needs its counterpart there.
  rt_.poke(50790, 6);
  rt_.poke(50791, 1);
  rt_.poke(50730, 1);
  rt_.poke(51254, 0);

  // Fills places 1 to 32 in order of rank: places 1 to 4 get rank 1, places 5 to 8 rank 2, and
  // places 29 to 32 rank 8. Rank 1 is the seven, 4 the ten and 8 the ace, as the v key counts
  // them.
  for (double rank = 1; rank <= 8; ++rank) {
    for (int copy = 0; copy < 4; ++copy) {
      v_.DeckCount = v_.DeckCount + 1;
      v_.Deck(v_.DeckCount) = rank;
    }
  }

  // The data is read in sequence, so the order of these reads is the data's layout: nine rounds of
  // five strings, then eight more strings and three numbers. A read moved or left out shifts all
  // that follow. Entries 0 are used as well, such as PositionWords(0) for an empty table.
  for (int i = 0; i <= 8; ++i) {
    v_.PointWords(i) = rt_.readstring();
    v_.PositionWords(i) = rt_.readstring();
    v_.CardNames(i) = rt_.readstring();
    v_.CardObjectNames(i) = rt_.readstring();
    v_.Phrases(i) = rt_.readstring();
  }
  for (int i = 0; i <= 3; ++i) v_.LevelNames(i) = rt_.readstring();
  v_.GameLabel = rt_.readstring();
  v_.HintPrefix = rt_.readstring();
  v_.HintSuffix = rt_.readstring();
  v_.HintEnd = rt_.readstring();
  v_.UserNeed = rt_.readnumber();
  v_.ComputerNeed = rt_.readnumber();
  v_.CommentLevel = rt_.readnumber();

  // The greeting by the hour of the day.
  v_.RandomArg = Runtime::val(Runtime::leftstring(rt_.timestring(), 2));
  // The first two characters of the time, so "08:30:00" gives 8.
  double hour = v_.RandomArg;
  Print("želám dobr", 1);
  // In whole hours, 9 to 17 is day, 3 to 8 morning, and 18 to 23 with 0 to 2 evening. Each branch
  // adds just the ending of the "dobr" printed before.
  if (hour > 8 && hour < 18) {
    Print("ý ďeň", 0);
  } else if (hour > 2 && hour < 9) {
    Print("é ráno", 0);
  } else {
    Print("ý večer", 0);
  }

  // Rnd hands this field to the runtime, and it still holds the hour, 0 just after midnight. A
  // fixed 1 is set before the first draw; the twelve draws that follow are thrown away.
  v_.RandomArg = 1;
  for (int i = 0; i < 12; ++i) Rnd();

  Print("kartová hra sedma bije. vieš, čo máš robiť?", 0);
  rt_.click(19);
  return Label::QuestionLoop;
}

// Reads the keyboard once per step and names itself as the next step until a key comes. Any key
// but a and n brings the request for one of the two and more waiting.
Label SedmaProgram::QuestionLoop() {
  rt_.click(9);
  v_.Key = rt_.inkey();
  if (v_.Key.empty()) return Label::QuestionLoop;
  if (v_.Key == "a") {
    // Drawn for this answer alone; after n, Situation stays as ClearVariables left it.
    v_.Situation = static_cast<double>(WholeNumber(Rnd() * 2)) + 1;
    return Label::NewGame;
  }
  if (v_.Key == "n") {
    static const char* const kRules[] = {
        "vyhodíš jednu zo štyroch kariet. protihráč ju muože prebiť takou istou kartou alebo "
        "sedmou. ak ju prebije a chceš pokračovať v boji, vyhodíš takú istú kartu alebo sedmu. "
        "ak protihráč kartu ňeprebije, berieš karty do svojho štychu.",
        "v štychu sa počítajú iba ďesiatky a esá. kto ich má na konci hry viac, vyhráva. ak jeden "
        "z hráčou získa 60 a viac bodou, v nasledujúcej hre mu stačí k výhre 30 bodou.",
        "za úplnú prehru sa považuje hra, v ktorej jeden z hráčou ňezíska do svojho štychu ani "
        "jednu kartu. to sa nazýva gól alebo holá hra.",
        "celkové výťazstvo v hre sa počíta na počet gólou alebo holých hier. Jednotlivé hry sa "
        "teda do skóre zarátavajú iba v prípaďe, ak hráč alebo orvena získa do svojho štychu "
        "všetkých 32 kariet.",
        "kartu do hry vyhodíš tak, že si lavým alebo pravým kurzorom zvolíš kartu a jej "
        "vyhoďeňie potvrdíš klávesom ef8; ak si na ťahu a v boji ňechceš ďalej pokračovať, alebo "
        "si začínal a ňemáš na pokračovaňie vhodnú kartu, stlač kláves ef6;",
        "po každom boji orvena automaticky priradí zo stola ňepoužité karty tak, aby ich mali "
        "hráči 4; hra končí po vyčerpaní kariet.",
        "pre pohodlnú hru je program vybavený mnohými nápovedami. ich zoznam buďe prečítaný po "
        "napísaní otáznika. nastaviť si ťiež muožeš spuosob komentovaňia hry.",
    };
    for (const char* rule : kRules) Print(rule, 0);
    // The sentence is left open, for the next text printed to complete.
    Print("želám ti mnoho príjemných chvíl. a teraz už ", 1);
    return Label::NewGame;
  }
  Print("napíš á, alebo en,", 0);
  return Label::QuestionLoop;
}

Label SedmaProgram::ExitProgram() {
  Print("počet hier", 2);
  // The game under way is not counted: leaving during game 3 says 2.
  PrintNumber(v_.GameNumber - 1, 0);
  return Call(100850, Label::GoalsReport);
}

// Reached when GoalsReport returns to 100850. The variables are cleared this late because the
// report still reads the goals from them.
Label SedmaProgram::FinishProgram() {
  rt_.poke(50790, 130);
  rt_.poke(50791, 208);
  rt_.poke(50730, 0);
  rt_.poke(51254, 1);
  v_.ClearVariables();
  return Label::Finished;
}

}  // namespace sedma
