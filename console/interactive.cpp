#include "console/interactive.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "console/consoleaudio.h"
#include "console/stopsignals.h"
#include "console/terminalhost.h"
#include "console/terminalmode.h"
#include "device/ramimage.h"
#include "device/startcommand.h"
#include "locale/programmessages.h"
#include "runtime/errors.h"
#include "runtime/eventloop.h"
#include "runtime/numbers.h"
#include "runtime/runtime.h"

namespace sedma {
namespace {

// Exit statuses besides 128 + the signal that stopped the run.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kMissingData = 2;

// Runs the game; returns the exit status and the message for stderr.
int RunGame(Runtime& runtime, std::string& message) {
  try {
    RunStartCommand(runtime);
    return kDone;
  } catch (const StoppedBySignal& stop) {
    return 128 + stop.signalNumber;
  } catch (const InputEnded& ended) {
    message = std::string("sedma-console: ") + ended.what();
  } catch (const FatalError& error) {
    message = ErrorText(error);
    return kMissingData;
  } catch (const RunError& error) {
    message = error.what();
  } catch (const std::exception& error) {
    message = std::string("sedma-console: ") + error.what();
  }
  return kFailed;
}

}  // namespace

int RunInteractive(const ConsoleOptions& options) {
  // Signals first: from here on a Ctrl+C unwinds through the saving of ram.dat.
  StopSignals stops;
  TerminalMode mode(STDIN_FILENO);
  std::string lineEnd = ::isatty(STDOUT_FILENO) ? "\r\n" : "\n";
  EventLoop loop;
  TerminalHost host(STDIN_FILENO, std::cout, lineEnd, stops, loop);
  std::unique_ptr<ConsoleAudio> audio;
  try {
    audio = std::make_unique<ConsoleAudio>(options, loop, [](const std::string& message) {
      std::cerr << "sedma-console: " << message << std::endl;
    });
  } catch (const FatalError& error) {
    mode.Restore();
    std::cerr << ErrorText(error) << std::endl;
    return kMissingData;
  }
  audio->Plug(host);
  ScreenBuffer screen;
  Runtime runtime(host, screen);
  host.Attach(runtime);
  runtime.LanguageBase = options.languageBase;
  runtime.DecimalSeparator = RegionalDecimalSeparator();
  runtime.DataFilePath = options.DataFile("data.dta");

  // A ram.dat that cannot be read is said now and left as it is at the end:
  // the empty image the game then plays with must not replace the player's.
  bool ramLoaded = false;
  try {
    LoadRamImage(runtime.Ram, options.ramFile);
    ramLoaded = true;
  } catch (const RunError& error) {
    std::cerr << "sedma-console: " << error.what() << std::endl;
  }

  std::string message;
  int status = RunGame(runtime, message);
  host.EndOutput();
  mode.Restore();
  if (!message.empty()) std::cerr << message << std::endl;

  // Not kept either way: said at the start when it could not be read, now
  // when it cannot be written.
  bool kept = ramLoaded;
  try {
    if (ramLoaded) SaveRamImage(runtime.Ram, options.ramFile);
  } catch (const RunError& error) {
    std::cerr << "sedma-console: " << error.what() << std::endl;
    kept = false;
  }
  if (!kept && status == kDone) status = kFailed;
  return status;
}

}  // namespace sedma
