#include "console/interactive.h"

#include <iostream>
#include <memory>

#include "console/consoleaudio.h"
#include "console/terminalface.h"
#include "console/terminalinput.h"
#include "console/terminalmode.h"
#include "device/devicesession.h"
#include "device/stopsignals.h"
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
int RunGame(DeviceSession& session, std::string& message) {
  try {
    session.Start();
    return kDone;
  } catch (const StoppedBySignal& stop) {
    return 128 + stop.signalNumber;
  } catch (const InputEnded& ended) {
    message = std::string("sedma-console: ") + ended.what();
  } catch (const FatalError& error) {
    message = ErrorText(error, session.LanguageBase());
    return kMissingData;
  } catch (const RunError& error) {
    message = ErrorText(error, session.LanguageBase());
  } catch (const std::exception& error) {
    message = std::string("sedma-console: ") + error.what();
  }
  return kFailed;
}

void Report(const std::string& message) { std::cerr << "sedma-console: " << message << std::endl; }

}  // namespace

int RunInteractive(const ConsoleOptions& options) {
  // Signals first: from here on a Ctrl+C unwinds through the saving of ram.dat.
  StopSignals stops;
  TerminalMode mode(kStandardInputFd);
  std::string lineEnd = StandardOutputIsTerminal() ? "\r\n" : "\n";
  EventLoop loop;
  ScreenBuffer screen;
  SessionSetup setup;
  setup.dataFolder = options.dataFolder;
  setup.ramFile = options.ramFile;
  setup.report = [](const std::string& failure) { Report(failure + "; the game goes on without device sounds"); };
  DeviceSession session(loop, screen, std::move(setup));
  Runtime& runtime = session.runtime();
  session.SetLanguageBase(options.languageBase);
  runtime.DecimalSeparator = RegionalDecimalSeparator();
  TerminalFace face(StandardInput(), std::cout, lineEnd, stops, loop, session);
  std::unique_ptr<ConsoleAudio> audio;
  try {
    audio = std::make_unique<ConsoleAudio>(options, session, Report);
  } catch (const FatalError& error) {
    mode.Restore();
    std::cerr << ErrorText(error, options.languageBase) << std::endl;
    return kMissingData;
  }

  // A ram.dat that cannot be read is said now and left as it is at the end:
  // the empty image the game then plays with must not replace the player's.
  try {
    session.LoadMemoryImage();
  } catch (const RunError& error) {
    Report(ErrorText(error, options.languageBase));
  }

  std::string message;
  int status = RunGame(session, message);
  face.EndOutput();
  mode.Restore();
  if (!message.empty()) std::cerr << message << std::endl;

  // Not kept either way: said at the start when it could not be read, now
  // when it cannot be written.
  bool kept = session.RamLoaded();
  try {
    session.SaveMemoryImage();
  } catch (const RunError& error) {
    Report(ErrorText(error, options.languageBase));
    kept = false;
  }
  if (!kept && status == kDone) status = kFailed;
  return status;
}

}  // namespace sedma
