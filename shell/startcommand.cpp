/*
 * Runs the program once: the data file, if present, is read whole and opened first, and a throw
 * from RunProgram still closes it.
 */
#include "shell/startcommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "locale/stringtable.h"
#include "program/sedma.h"
#include "runtime/errors.h"
#include "runtime/runtime.h"

namespace sedma {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError(path + ": " + std::strerror(errno));
  std::ostringstream contents;
  // An empty file sets failbit on contents, not badbit on in, so it gives an empty string.
  contents << in.rdbuf();
  if (in.bad()) throw RunError(path + ": " + std::strerror(errno));
  return contents.str();
}

void RunStartCommand(Runtime& runtime) {
  std::error_code error;
  // With the error code, a failed check does not throw but counts as no file.
  if (std::filesystem::exists(runtime.DataFilePath, error)) {
    runtime.OpenDataFile(DataFile(ReadWholeFile(runtime.DataFilePath)));
  }
  runtime.resetruntime();
  try {
    RunProgram(runtime);
  } catch (...) {
    runtime.CloseDataFile();
    throw;
  }
  runtime.printstring(GetString(runtime.LanguageBase, 25), 0);
  runtime.CloseDataFile();
}

}  // namespace sedma
