/*
 * Loads a key script, plays the built-in program through once with it and turns the way the run
 * ended into an exit status. The script is parsed before the session is built, so a bad one ends
 * the run with nothing on standard output. The session then gets its face and its settings, and
 * only after that is it started. Error messages go to standard error.
 */
#include "console/scriptmode.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "console/scriptface.h"
#include "console/scriptpump.h"
#include "device/devicesession.h"
#include "locale/programmessages.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/runtime.h"

namespace sedma {
namespace {

std::vector<ScriptEntry> LoadScript(const std::string& path) {
  if (path == "-") return ParseKeyScript(std::cin);
  // A folder opens as a stream that reads nothing: it would run as an empty
  // script instead of failing.
  std::error_code error;
  // The error_code form does not throw: a missing path gives false here and is reported by the
  // open below.
  if (std::filesystem::is_directory(path, error)) throw ScriptSyntaxError("cannot read " + path + ": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptSyntaxError("cannot open " + path + ": " + std::strerror(errno));
  std::vector<ScriptEntry> entries = ParseKeyScript(in);
  // A read error stops the parser just as the end of the file does; bad() tells them apart, so a
  // script cut short is not run.
  if (in.bad()) throw ScriptSyntaxError("cannot read " + path);
  return entries;
}

void PrintScreen(std::ostream& out, const ScreenLines& screen, const tscrcursor& cursor) {
  for (int row = 0; row < kScreenRows; ++row) {
    out << "screen\t" << row << '\t' << Cp1250ToUtf8(screen.Line(row)) << '\n';
  }
  out << "cursor\t" << int{cursor.GetColumn()} << '\t' << int{cursor.GetRow()} << '\n';
}

}  // namespace

int RunScriptMode(const ConsoleOptions& options) {
  std::vector<ScriptEntry> script;
  try {
    script = LoadScript(*options.script);
  } catch (const ScriptSyntaxError& error) {
    std::cerr << "sedma-console: key script: " << error.what() << '\n';
    return kScriptBadScript;
  }

  std::ostream& out = std::cout;
  // The pump and the screen are declared before the session that uses them, so they outlive it.
  ScriptPump pump;
  ScreenBuffer screen;
  SessionSetup setup;
  setup.dataFolder = options.dataFolder;
  setup.fixedTime = options.time;
  // Nothing asks for a sound device, sounds.dat, a voice or ram.dat: a script
  // is silent and leaves the player's memory as it is.
  DeviceSession session(pump, screen, std::move(setup));
  ScriptFace face(std::move(script), out, session);
  Runtime& runtime = session.runtime();
  session.SetLanguageBase(options.languageBase);
  runtime.DecimalSeparator = RegionalDecimalSeparator();
  runtime.FixedSeed = options.seed;
  runtime.DataFilePath = options.DataFile("data.dta");

  int status = kScriptDone;
  try {
    session.Start();
  } catch (const ScriptUsedUp&) {
    status = kScriptUsedUp;
  } catch (const FatalError& error) {
    std::cerr << ErrorText(error, options.languageBase) << '\n';
    status = kScriptMissingData;
  } catch (const RunError& error) {
    std::cerr << ErrorText(error, options.languageBase) << '\n';
    status = kScriptRunError;
  } catch (const std::exception& error) {
    std::cerr << "sedma-console: " << error.what() << '\n';
    status = kScriptRunError;
  }
  // Reached after each outcome caught above as well, so a run that ends with kScriptUsedUp still
  // shows the screen it stopped at.
  if (options.screen) PrintScreen(out, screen, runtime.Cursor);
  out.flush();
  return status;
}

}  // namespace sedma
