// The collection tool's files on Windows: unpacked into and packed from a
// folder whose name has Czech letters, and packed again over a sounds.dat
// that is already there (a rename onto an existing name fails there).
#include <gtest/gtest.h>

#include <string>

#include "sound/soundsfile.h"
#include "sound/soundsfolder.h"
#include "support/windows/tempfolder.h"

namespace sedma {
namespace {

TEST(SoundsFolderOnWindows, UnpacksAndPacksUnderCzechNamesAndOverAnOldFile) {
  test::WindowsTempFolder temp;
  const auto waves = ReadSoundsFileFrom(SEDMA_DEFAULT_SOUNDS);
  ASSERT_FALSE(waves.empty());
  const std::string folder = temp.File(L"zvuky-žluťoučké");
  UnpackSounds(waves, folder);
  const std::string packed = temp.File(L"sbírka.dat");
  test::WriteBytes(packed, "an older collection");
  WriteSoundsFileTo(packed, PackSounds(folder));
  EXPECT_EQ(test::ReadBytes(packed), WriteSoundsFile(waves));
  WriteSoundsFileTo(packed, PackSounds(folder));
  EXPECT_EQ(ReadSoundsFileFrom(packed).size(), waves.size());
}

}  // namespace
}  // namespace sedma
