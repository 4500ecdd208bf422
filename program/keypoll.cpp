// The user's turn: the prompt, the key poll with its reminder, the answers to
// the keys, the hints, the help list and the goals report.
#include "program/sedma.h"

#include "program/texts.h"
#include "runtime/devicekeys.h"
#include "runtime/runtime.h"

namespace sedma {

using Label = SedmaProgram::Label;

namespace {
bool IsKeyCode(const std::string& key, devkey::Code code) {
  // Without the cast, a key byte from 128 up would be negative where char is signed and would
  // match no code.
  return key.size() == 1 && static_cast<unsigned char>(key[0]) == code;
}
}  // namespace

// Comment level 0 says nothing, level 1 the same phrase each time, level 2 the phrase for the
// current Situation.
Label SedmaProgram::TurnPrompt() {
  if (v_.CommentLevel == 1) {
    Print(v_.Phrases(3), 0);
  } else if (v_.CommentLevel == 2) {
    Print(v_.Phrases(v_.Situation), 0);
  }
  return Label::KeyPoll;
}

// Unlike TurnPrompt it speaks at level 0 too, with the phrase of level 1.
void SedmaProgram::Reminder() {
  Print(v_.Phrases(v_.CommentLevel == 2 ? v_.Situation : 3), 2);
  Print(v_.LevelNames(3), 0);
}

// One poll per step. IdleCount counts the polls since the last key or reminder: the 201st sets it
// back to 0 and speaks the reminder, and a key answered also starts the count anew.
Label SedmaProgram::KeyPoll() {
  v_.IdleCount = v_.IdleCount + 1;
  rt_.click(9);
  v_.Key = rt_.inkey();
  if (v_.IdleCount > 200) {
    v_.IdleCount = 0;
    Reminder();
    return Label::KeyPoll;
  }
  if (v_.Key.empty()) return Label::KeyPoll;
  v_.IdleCount = 0;
  return ActOnKey();
}

// Most keys are answered here and lead back to KeyPoll. Those that need a subroutine push a code
// whose label leads back to the poll, and a few leave for another part of the game. The help list
// and the change of comment level go back through UserTurn instead.
Label SedmaProgram::ActOnKey() {
  const std::string& key = v_.Key;
  if (key == "p") {
    Print("v tejto hre", 0);
    return Call(100300, Label::SayNeeds);
  }
  if (IsKeyCode(key, devkey::Down)) {
    // The cursor is moved without a check and may leave the table by one place; TableReview brings
    // it back before it is used as an index.
    v_.TableCursor = v_.TableCursor - 1;
    TableReview();
  } else if (IsKeyCode(key, devkey::Up)) {
    v_.TableCursor = v_.TableCursor + 1;
    TableReview();
  } else if (key == "n") {
    Print("na stole je", 2);
    // What is left to deal: with 32 cards and StockPosition at 8 it says 24.
    PrintNumber(v_.DeckCount - v_.StockPosition, 2);
    Print("kariet", 0);
  } else if (key == "b") {
    return Call(100200, Label::CountPoints);
  } else if (key == "h") {
    Print(v_.GameLabel, 1);
    PrintNumber(v_.GameNumber, 0);
  } else if (key == "m") {
    Print(v_.CardObjectNames(0), 1);
    PrintNumber(v_.UserPileCount, 0);
  } else if (key == "t") {
    Print(v_.CardObjectNames(0), 1);
    PrintNumber(v_.ComputerPileCount, 0);
  } else if (key == "v") {
    // Counted afresh at each press, from the two piles alone, so cards still on the table are not
    // included.
    v_.SevensOut = 0;
    v_.TensOut = 0;
    v_.AcesOut = 0;
    // Runs to the size of the deck, not to each pile's count, so the places past a pile's end must
    // hold none of the ranks 1, 4 and 8.
    for (v_.LoopI = 1; v_.LoopI <= v_.DeckCount; v_.LoopI = v_.LoopI + 1) {
      for (double card : {v_.UserPile(v_.LoopI), v_.ComputerPile(v_.LoopI)}) {
        if (card == 1) v_.SevensOut = v_.SevensOut + 1;
        if (card == 4) v_.TensOut = v_.TensOut + 1;
        if (card == 8) v_.AcesOut = v_.AcesOut + 1;
      }
    }
    Print("vyhoďené karty;", 2);
    Print(v_.CardNames(1), 2);
    PrintNumber(v_.SevensOut, 2);
    Print(";", 2);
    Print(v_.CardNames(4), 2);
    PrintNumber(v_.TensOut, 2);
    Print(";", 2);
    Print(v_.CardNames(8), 2);
    PrintNumber(v_.AcesOut, 0);
  } else if (key == " ") {
    GiveHint();
  } else if (IsKeyCode(key, devkey::F7)) {
    // Hours and minutes: "14:05:33" is said as "14:05".
    Print(Runtime::leftstring(rt_.timestring(), 5), 0);
  } else if (key == "g") {
    return Call(100320, Label::GoalsReport);
  } else if (key == "?") {
    HelpList();
    return Label::UserTurn;
  } else if (IsKeyCode(key, devkey::Esc)) {
    return Label::ExitProgram;
  } else if (key == "k") {
    Print("nastavený je", 2);
    Print(v_.LevelNames(v_.CommentLevel), 2);
    Print("komentár", 0);
  } else if (IsKeyCode(key, devkey::ShiftBackspace)) {
    v_.CommentLevel = v_.CommentLevel + 1;
    // The levels go round 0, 1, 2, 0. LevelNames(3) is no level but the closing words of Reminder
    // and of the answer to an unknown key.
    if (v_.CommentLevel > 2) v_.CommentLevel = 0;
    Print(v_.LevelNames(v_.CommentLevel), 2);
    Print("komentár", 0);
    return Label::UserTurn;
  } else if (IsKeyCode(key, devkey::Right)) {
    v_.HandCursor = v_.HandCursor + 1;
    HandReview();
  } else if (IsKeyCode(key, devkey::Left)) {
    v_.HandCursor = v_.HandCursor - 1;
    HandReview();
  } else if (IsKeyCode(key, devkey::ShiftLeft)) {
    v_.HandCursor = 0;
    HandReview();
  } else if (IsKeyCode(key, devkey::ShiftRight)) {
    // Any value past the hand will do, as HandReview pulls it back to the last card. With four
    // cards 6 becomes 4, with a beep; the 0 of the first-card key becomes 1 in the same way.
    v_.HandCursor = 6;
    HandReview();
  } else if (IsKeyCode(key, devkey::Enter)) {
    return Label::PlayUserCard;
  } else if (IsKeyCode(key, devkey::Backspace) && v_.TableCount > 0 && WholeNumber(v_.TableCount) % 2 == 0) {
    // On the user's turn an even, non-empty table means that the user leads the fight and the
    // computer has answered, so the user may give it up. With 1 or 3 cards the user still owes an
    // answer, and the key gets the reply for an unknown one. WholeNumber is needed as % does not
    // work on a double.
    return Label::UserStopsFight;
  } else {
    Print(v_.Phrases(0), 2);
    Print(v_.LevelNames(3), 0);
  }
  return Label::KeyPoll;
}

// Runs when CountPoints returns to 100200. The points serve as indexes into the nine PointWords,
// so they must be 0 to 8, not a score such as 60.
Label SedmaProgram::PrintPoints() {
  Print("máš", 2);
  Print(v_.PointWords(v_.UserPoints), 2);
  Print("ja mám", 2);
  Print(v_.PointWords(v_.ComputerPoints), 2);
  Print("bodou", 0);
  return Label::KeyPoll;
}

void SedmaProgram::TableReview() {
  if (v_.TableCount == 0) {
    // Back to 0, so that the first Up once cards lie there reads card 1 without a beep.
    v_.TableCursor = 0;
    Print(v_.PositionWords(0), 0);
    return;
  }
  if (v_.TableCursor < 1) {
    rt_.beep();
    v_.TableCursor = 1;
  } else if (v_.TableCursor > v_.TableCount) {
    rt_.beep();
    // Stops at the last card instead of going round: with three cards on the table, 4 beeps and
    // reads the third again.
    v_.TableCursor = v_.TableCount;
  }
  Print(v_.PositionWords(v_.TableCursor), 2);
  Print("karta je", 2);
  Print(v_.CardNames(v_.TableCards(v_.TableCursor)), 0);
}

// Expects at least one card in the hand. The corrected cursor stays in v_, so the next move starts
// from the card just read.
void SedmaProgram::HandReview() {
  if (v_.HandCursor < 1) {
    rt_.beep();
    v_.HandCursor = 1;
  } else if (v_.HandCursor > v_.UserHandCount) {
    rt_.beep();
    v_.HandCursor = v_.UserHandCount;
  }
  Print(v_.CardNames(v_.UserHand(v_.HandCursor)), 0);
}

// The two Situations of an empty table come first, since the advice after them is built on the
// table's first card.
void SedmaProgram::GiveHint() {
  if (v_.Situation == 0) {
    Print(v_.HintPrefix, 2);
    Print("vyber kartu", 2);
    Print(v_.HintSuffix, 1);
    Print(". výhodné je začínať kartou, ktorej máš aspoň dva kusy", 0);
    return;
  }
  if (v_.Situation == 1) {
    Print("karty boly pridané do tvojho štychu. teraz", 2);
    Print(v_.HintPrefix, 2);
    Print("vyber kartu", 2);
    Print(v_.HintSuffix, 0);
    return;
  }
  double first = v_.TableCards(1);
  bool highCard = first == 4 || first == 8;
  std::int64_t count = WholeNumber(v_.TableCount);
  // An even count means the user leads and needs the first card's rank or a seven to go on; an odd
  // one means the user answers and may lay any other card as well. With 3 cards and a ten first,
  // the hint names the ten, a seven, or another card.
  if (count == 2 || count == 4 || count == 6) {
    Print(v_.HintPrefix, 2);
    Print("nájdi", 2);
    Print(v_.CardObjectNames(first), 2);
    if (highCard) {
      Print("alebo sedmičku", 2);
      Print(v_.HintSuffix, 1);
    } else {
      Print(v_.HintSuffix, 1);
      Print(". vyhodiť muožeš aj sedmičku", 1);
    }
    Print(v_.HintEnd, 0);
  } else if (count == 1 || count == 3 || count == 5 || count == 7) {
    Print(v_.HintPrefix, 2);
    Print("nájdi", 2);
    Print(v_.CardObjectNames(first), 2);
    Print(highCard ? "alebo sedmičku, prípadňe inú kartu" : "alebo inú kartu", 2);
    Print(v_.HintSuffix, 0);
  }
}

namespace {
const char* const kHelp[] = {
    "ef8; vyhoďeňie karty.",
    "ef7; aktuálny čas.",
    "ef6; prerušeňie boja.",
    "ef6 s preraďovačom; nastaveňie spuosobu komentovaňia hry.",
    "lavý kurzor; posun o kartu vlavo.",
    "pravý kurzor; posun o kartu vpravo.",
    "preraďovač a lavý kurzor; posun na prvú kartu.",
    "preraďovač a pravý kurzor; posun na poslednú kartu.",
    "horný alebo dolný kurzor; prehliadaňie vyhoďených kariet na stole.",
    "bé; počet bodou v aktuálnej hre.",
    "gé; počet gólou vo všetkých hrách.",
    "há; počet hier.",
    "ká; aktuálne nastaveňie spuosobu komentovaňia hry.",
    "em; počet kariet v štychu hráča.",
    "té; počet kariet v štychu orveny.",
    "pé; počet potrebných bodou v aktuálnej hre.",
    "en; počet ňevyhoďených kariet na stole.",
    "vé; vyhoďené sedmičky, ďesiatky a esá.",
    "otáznik; prehlad kódou.",
    "medzerník; čo mám robiť? aktuálna nápoveda v hre.",
    "príkaz ahoj; ukončeňie programu.",
};
}  // namespace

void SedmaProgram::HelpList() {
  for (const char* line : kHelp) Print(line, 0);
}

// Taken from the array's end, so it follows the list when lines are added. It returns a reference,
// which relies on Text handing out a string that outlives the call.
const std::string& HelpListEnd() { return Text(std::end(kHelp)[-1]); }

// Serves both the g key and the program's end; the code on the stack, 100320 or 100850, decides
// where Return() leads.
Label SedmaProgram::GoalsReport() {
  Print("máš", 2);
  PrintNumber(v_.UserGoals, 2);
  Print("ja mám", 0);
  // Slovak has separate forms for 1, for 2 to 4, and for the rest, so 0 and 5 both take the last
  // branch.
  if (v_.ComputerGoals == 1) {
    Print("jeden gól", 0);
  } else if (v_.ComputerGoals == 2) {
    Print("dva góly", 0);
  } else if (v_.ComputerGoals == 3 || v_.ComputerGoals == 4) {
    PrintNumber(v_.ComputerGoals, 2);
    Print("góly", 0);
  } else {
    PrintNumber(v_.ComputerGoals, 2);
    Print("gólou", 0);
  }
  return Return();
}

}  // namespace sedma
