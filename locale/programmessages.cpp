/*
 * Picks one of the program's own messages by its place in a three-language table, and turns a
 * caught exception into a line for the player. The two ways differ in encoding: a message comes
 * out of PickLanguage in CP1250, an error text is UTF-8, so the results must not be joined without
 * converting. Both take the interface's language base, though a missing data file brings a base of
 * its own.
 */
#include "locale/programmessages.h"

#include <array>

#include "locale/filemessages.h"
#include "locale/languagerows.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"

namespace sedma {
namespace {

// UTF-8 sources, in the order of ProgramMessage.
constexpr std::array<LanguageRow, static_cast<std::size_t>(ProgramMessage::kCount)> kMessages = {{
    {"Zvukové zařízení nelze otevřít. Program poběží bez zvuku a promluví, jakmile zařízení půjde otevřít.",
     "The sound device cannot be opened. The program goes on without sound and speaks once a device can be opened.",
     "Zvukové zariadenie nemožno otvoriť. Program pobeží bez zvuku a prehovorí, keď sa zariadenie podarí otvoriť."},
    {"Hlasová služba (speech-dispatcher) neodpovídá. Mluví vestavěný hlas.",
     "The speech service (speech-dispatcher) does not answer. The built-in voice speaks instead.",
     "Hlasová služba (speech-dispatcher) neodpovedá. Hovorí vstavaný hlas."},
    {"Paměť zařízení nelze uložit. Ukončit program bez uložení?",
     "The device's memory cannot be saved. End the program without saving it?",
     "Pamäť zariadenia nemožno uložiť. Ukončiť program bez uloženia?"},
    {"&Ano", "&Yes", "&Áno"},
    {"&Ne", "&No", "&Nie"},
    {"Nelze určit domovskou složku (proměnná HOME) pro nastavení a paměť zařízení.",
     "The home folder for the settings and the device's memory cannot be found (the HOME variable).",
     "Nemožno určiť domovský priečinok (premenná HOME) pre nastavenia a pamäť zariadenia."},
    {"Sedma už běží v jiném okně.", "Sedma is already running in another window.", "Sedma už beží v inom okne."},
    {"Zvuky zařízení nelze načíst ze souboru sounds.dat. Program poběží bez nich.",
     "The device's sounds cannot be loaded from sounds.dat. The program goes on without them.",
     "Zvuky zariadenia nemožno načítať zo súboru sounds.dat. Program pobeží bez nich."},
}};

}  // namespace

std::string GetProgramMessage(ProgramMessage message, int languageBase) {
  // The enum's value is the row's index, so a new message needs its row at the same place. The
  // array's size follows kCount: a row left out would still compile and leave null texts at the
  // end. at() throws for kCount itself.
  return PickLanguage(kMessages.at(static_cast<std::size_t>(message)), languageBase);
}

std::string ErrorText(const std::exception& error, int languageBase) {
  // The pointer form of dynamic_cast gives null for another type, so an error of none of the three
  // types falls through to what().
  if (const auto* file = dynamic_cast<const FileError*>(&error)) {
    return FileErrorText(file->Path(), file->Reason(), languageBase);
  }
  if (const auto* item = dynamic_cast<const DataItemError*>(&error)) {
    return DataItemErrorText(*item, languageBase);
  }
  if (const auto* missing = dynamic_cast<const MissingFileError*>(&error)) {
    // GetString gives CP1250, so the text is converted before the path joins it.
    return Cp1250ToUtf8(GetString(missing->LanguageBase(), StringId::FileMissing)) + " " + missing->Path();
  }
  return error.what();
}

}  // namespace sedma
