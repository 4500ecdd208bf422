#pragma once
// ram.dat: the device memory image, byte i of the file holding address i.
#include <string>

#include "runtime/runtime.h"

namespace sedma {

// Missing file: the image stays as it is (all zero at start-up). A shorter file
// fills the addresses from 0 up; bytes beyond 65,536 are ignored. Throws
// FileError when the file cannot be read, or the name holds no plain file.
void LoadRamImage(RamImage& ram, const std::string& path = "ram.dat");

// Writes all 65,536 bytes to a temporary file beside the target and renames it
// over the target, so the previous image survives a failed write. A ram.dat
// that the user may not write (as root: one with no write bit) is left as it
// is. Throws FileError.
void SaveRamImage(const RamImage& ram, const std::string& path = "ram.dat");

}  // namespace sedma
