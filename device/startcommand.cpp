#include "device/startcommand.h"

#include <filesystem>

#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "program/sedma.h"
#include "runtime/runtime.h"
#include "runtime/wholefile.h"

namespace sedma {

void RunStartCommand(Runtime& runtime) {
  std::error_code error;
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
  runtime.printstring(GetString(runtime.LanguageBase, StringId::Ready), 0);
  runtime.CloseDataFile();
}

}  // namespace sedma
