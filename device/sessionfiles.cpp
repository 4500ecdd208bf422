// The session's files besides sounds.dat: the memory image ram.dat, whose
// load decides whether the ways out may write it, and the braille table.
#include "device/devicesession.h"
#include "device/ramimage.h"
#include "runtime/wholefile.h"

namespace sedma {
namespace {

constexpr const char* kBrailleFile = "czech.obt";

}  // namespace

void DeviceSession::LoadMemoryImage() {
  // What a save killed halfway left, so that it does not stay for good;
  // another copy's save at work is left alone.
  ClearStaleTemporary(setup_.ramFile);
  runtime_.Ram.fill(0);
  ramLoaded_ = false;
  LoadRamImage(runtime_.Ram, setup_.ramFile);
  ramLoaded_ = true;
}

void DeviceSession::SaveMemoryImage() {
  // An image that did not come from ram.dat (it could not be read, or
  // start-up stopped before it) would put zeros over the player's memory.
  if (!ramLoaded_) return;
  SaveRamImage(runtime_.Ram, setup_.ramFile);
}

void DeviceSession::LoadBrailleTable() {
  brailleTables_ = BrailleTables{};
  sedma::LoadBrailleTable(brailleTables_, DataFile(kBrailleFile));
  keyboard_.CurrentPrefix.clear();
}

}  // namespace sedma
