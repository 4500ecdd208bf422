#include "device/startcommand.h"

#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "program/sedma.h"
#include "runtime/runtime.h"
#include "runtime/wholefile.h"

namespace sedma {

void RunStartCommand(Runtime& runtime, ReturnStack& stack, int languageBase) {
  // Anything at the name is read, so that a folder or a FIFO there is
  // refused as an unreadable file is.
  if (NamePresent(runtime.DataFilePath)) {
    runtime.OpenDataFile(DataFile(ReadWholeFile(runtime.DataFilePath), runtime.DataFilePath));
  }
  runtime.resetruntime();
  try {
    RunProgram(runtime, stack);
  } catch (...) {
    runtime.CloseDataFile();
    throw;
  }
  runtime.printstring(GetString(languageBase, StringId::Ready), 0);
  runtime.CloseDataFile();
}

}  // namespace sedma
