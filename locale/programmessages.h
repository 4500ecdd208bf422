#pragma once
// The program's own messages, beyond the device's string table: faults of the
// sound device and the speech service, questions at the ways out. Each has a
// Czech, English and Slovak text, chosen by the interface's language base, so
// that a player hears them in the language the menus speak.
#include <exception>
#include <string>

namespace sedma {

enum class ProgramMessage {
  SoundDeviceUnavailable,    // no audio device can be opened
  SpeechServiceUnreachable,  // speech-dispatcher does not answer
  EndWithoutSavingMemory,    // ram.dat cannot be written: end anyway?
  AnswerYes,                 // the buttons of a question, with their access keys
  AnswerNo,
  NoHomeFolder,          // installed, and no home folder for the player's files
  AlreadyRunning,        // another window runs and did not come to the front
  SoundsFileUnreadable,  // sounds.dat is there but cannot be loaded
  kCount
};

// The CP1250 text of a message in the language of `languageBase` (1000 Czech,
// 2000 English, 3000 Slovak); any other base gives the Czech text, as the
// string table's default language.
std::string GetProgramMessage(ProgramMessage message, int languageBase);

// The UTF-8 text that shows an error to the player: a missing data file in the
// language it was missed in, a file that cannot be read or written in the
// language of `languageBase`, any other error as its own text.
std::string ErrorText(const std::exception& error, int languageBase);

}  // namespace sedma
