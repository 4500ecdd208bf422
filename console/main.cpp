// sedma-console: the card game in a terminal, and the script mode through which
// the game is driven by tools and tests. Its files are found as the window's
// are: beside the program, or installed in the prefix and the player's folders.
#include <iostream>
#include <string>
#include <vector>

#include "console/interactive.h"
#include "console/listvoices.h"
#include "console/options.h"
#include "console/scriptmode.h"
#include "console/terminalinput.h"
#include "locale/programmessages.h"
#include "runtime/commandline.h"
#include "runtime/cp1250.h"
#include "settings/filelocations.h"

namespace {

constexpr int kNoHomeFolder = 1;

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A transcript and piped keys are the same bytes on every platform.
  sedma::UseStandardStreamsAsBytes();
  std::string error;
  // Paths among them (--script) are the program's UTF-8 text on every system.
  std::vector<std::string> arguments = sedma::Utf8Arguments(argc, argv);
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  auto options = sedma::ParseConsoleOptions(argc, words.data(), error);
  if (!options) {
    std::cerr << "sedma-console: " << error << "\n\n" << sedma::kConsoleUsage;
    return 64;
  }
  if (options->help) {
    std::cout << sedma::kConsoleUsage;
    return 0;
  }
  if (options->listVoices) return sedma::ListVoices(std::cout, std::cerr);
  try {
    sedma::FileLocations files = sedma::LocateFiles(sedma::RunningExecutable(), sedma::PlayerEnvironment::Current());
    options->dataFolder = files.dataFolder;
    options->ramFile = files.ramFile;
    // Script mode writes no files: only a game needs the player's folders.
    if (!options->script) {
      const std::string failure = sedma::MakePlayerFolders(files);
      if (!failure.empty()) std::cerr << "sedma-console: " << failure << std::endl;
    }
  } catch (const sedma::NoHomeFolder&) {
    std::cerr << sedma::Cp1250ToUtf8(
                     sedma::GetProgramMessage(sedma::ProgramMessage::NoHomeFolder, options->languageBase))
              << std::endl;
    return kNoHomeFolder;
  }
  if (options->script) return sedma::RunScriptMode(*options);
  return sedma::RunInteractive(*options);
}
