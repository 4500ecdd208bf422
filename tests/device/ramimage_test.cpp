/*
 * Checks the loading and saving of a 65536-byte memory image through real files. Most cases write
 * a file of a chosen size or state in a temporary folder, load it and look at bytes on both sides
 * of an edge. The last ones make a save or load fail and expect a RunError.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "device/ramimage.h"
#include "runtime/errors.h"
#include "support/tempfiles.h"

namespace sedma::test {
namespace {

namespace fs = std::filesystem;

void WriteFilled(const std::string& path, std::size_t count, char value) {
  WriteBytes(path, std::string(count, value));
}

// A file that is not there is no error, unlike one that exists but cannot be read.
TEST(RamImage, MissingFileLeavesTheImageAsItIs) {
  TempFolder dir;
  RamImage ram{};
  LoadRamImage(ram, dir.File("ram.dat"));
  for (auto byte : ram) ASSERT_EQ(byte, 0);
}

TEST(RamImage, ShortFileFillsFromAddressZeroAndTheNextSaveIsWhole) {
  TempFolder dir;
  WriteFilled(dir.File("ram.dat"), 100, '\x07');
  RamImage ram;
  // The 0xEE fill shows that loading clears what the file does not cover: bytes 0 to 99 become 7,
  // and from 100 on they read 0, not 0xEE.
  ram.fill(0xEE);
  LoadRamImage(ram, dir.File("ram.dat"));
  EXPECT_EQ(ram[0], 7);
  EXPECT_EQ(ram[99], 7);
  EXPECT_EQ(ram[100], 0);
  EXPECT_EQ(ram[65535], 0);
  SaveRamImage(ram, dir.File("ram.dat"));
  EXPECT_EQ(fs::file_size(dir.File("ram.dat")), 65536u);
}

TEST(RamImage, LongFileFillsTheWholeImageOnly) {
  TempFolder dir;
  // 4464 bytes more than the image holds; the surplus must neither throw nor be written past the
  // end.
  WriteFilled(dir.File("ram.dat"), 70000, '\x03');
  RamImage ram{};
  LoadRamImage(ram, dir.File("ram.dat"));
  EXPECT_EQ(ram[65535], 3);
}

TEST(RamImage, SavedValuesComeBack) {
  TempFolder dir;
  RamImage ram{};
  ram[50790] = 130;
  ram[51254] = 1;
  SaveRamImage(ram, dir.File("ram.dat"));
  RamImage loaded{};
  LoadRamImage(loaded, dir.File("ram.dat"));
  EXPECT_EQ(loaded, ram);
  // The temporary file beside the image must be gone after a successful save.
  EXPECT_FALSE(fs::exists(dir.File("ram.dat.tmp")));
}

TEST(RamImage, AFailedSaveKeepsThePreviousImage) {
  TempFolder dir;
  RamImage ram{};
  ram[1] = 1;
  SaveRamImage(ram, dir.File("ram.dat"));
  // A folder where the new image would be written makes the write fail, even
  // for root.
  fs::create_directory(dir.File("ram.dat.tmp"));
  // Differs from the saved 1, so the load below tells which save the file holds.
  ram[1] = 2;
  EXPECT_THROW(SaveRamImage(ram, dir.File("ram.dat")), RunError);
  RamImage loaded{};
  LoadRamImage(loaded, dir.File("ram.dat"));
  EXPECT_EQ(loaded[1], 1);
}

TEST(RamImage, ASaveIntoAMissingFolderReportsTheReason) {
  RamImage ram{};
  try {
    SaveRamImage(ram, "/nonexistent-folder/ram.dat");
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
  }
}

TEST(RamImage, AnUnreadableFileIsAnError) {
  TempFolder dir;
  fs::create_directory(dir.File("ram.dat"));  // reading a folder fails on every account
  RamImage ram{};
  EXPECT_THROW(LoadRamImage(ram, dir.File("ram.dat")), RunError);
}

}  // namespace
}  // namespace sedma::test
