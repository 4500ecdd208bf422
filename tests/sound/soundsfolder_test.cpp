/*
 * Checks that a collection unpacked into a folder can be edited there and packed again, and which
 * WAV bytes are read or refused. The folder tests share a fixture that gives each its own
 * temporary path; they call UnpackSounds or write the files themselves, then look at what
 * PackSounds returns or throws. The WAV tests need no folder: they patch the bytes from WriteWav
 * and pass them to ReadWav.
 */
#include "sound/soundsfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sound/soundsfile.h"
#include "sound/wavfile.h"
#include "soundtestsupport.h"

namespace sedma {
namespace {

namespace fs = std::filesystem;
using soundtest::Stored;

class SoundsFolder : public ::testing::Test {
 protected:
  // The process id and test name keep tests running side by side out of each other's folder.
  // Leftovers are removed but nothing is created, so UnpackSounds starts from a path that does not
  // exist.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("sedma-sounds-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Folder() const { return folder_.string(); }

  fs::path folder_;
};

TEST_F(SoundsFolder, UnpackThenPackGivesTheSameCollection) {
  // Names that are no safe file names, or that clash once made safe, still
  // come back under their own names.
  StoredWave slash = Stored("a/b", WaveData{1, 16, 44100, {1, 2, 3, 4}});
  StoredWave clash = Stored("a_b", WaveData{2, 8, 8000, {9, 8}}, true, 5);
  clash.settings.frequency = 16000;
  clash.settings.pan = -2500;
  clash.settings.volume = -700;
  StoredWave dots = Stored("..", WaveData{1, 8, 11025, {128}});
  std::vector<StoredWave> waves = {slash, clash, dots};

  UnpackSounds(waves, Folder());
  std::vector<StoredWave> packed = PackSounds(Folder());
  // Comparing the written bytes covers names, settings, samples and the order of the waves in one
  // check.
  EXPECT_EQ(WriteSoundsFile(packed), WriteSoundsFile(waves));
  for (const auto& entry : fs::directory_iterator(Folder())) {
    EXPECT_EQ(entry.path().parent_path(), folder_) << entry.path();
  }
}

TEST_F(SoundsFolder, AWaveEditedToAnotherRateKeepsPlayingAtItsOwnRate) {
  StoredWave own = Stored("beep", WaveData{1, 16, 44100, {1, 2, 3, 4}});
  StoredWave fixed = Stored("tick", WaveData{1, 16, 44100, {1, 2}});
  // Stored sets the frequency to the sample rate, 44100, so beep follows its file; 30000 differs
  // from that rate and gives tick a fixed one.
  fixed.settings.frequency = 30000;
  UnpackSounds({own, fixed}, Folder());
  WriteWavTo((folder_ / "beep.wav").string(), WaveData{1, 16, 22050, {5, 6}});
  WriteWavTo((folder_ / "tick.wav").string(), WaveData{1, 16, 22050, {5, 6}});

  std::vector<StoredWave> packed = PackSounds(Folder());
  ASSERT_EQ(packed.size(), 2u);
  EXPECT_EQ(packed[0].settings.frequency, 22050);  // "rate": follows the file
  EXPECT_EQ(packed[1].settings.frequency, 30000);  // a number stays
}

TEST_F(SoundsFolder, BadSettingsTextNamesItsLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The first text has 6 fields in its second line, so comment lines count in the numbering. In
  // the last, 5 is the seventh field, the volume, which may not be above 0.
  const Case cases[] = {
      {"# comment\nbeep beep.wav 0 0 rate 0\n", "line 2: expected 7 fields"},
      {"beep beep.wav no 0 rate 0 0\n", "line 1: looped is not a number: no"},
      {"beep beep.wav 0 0 44k 0 0\n", "line 1: frequency is not a number"},
      {"beep missing.wav 0 0 rate 0 0\n", "missing.wav"},
      {"beep beep.wav 0 0 rate 0 5\n", "volume out of range"},
  };
  for (const Case& c : cases) {
    fs::create_directories(folder_);
    WriteWavTo((folder_ / "beep.wav").string(), WaveData{1, 16, 44100, {1, 2}});
    // The temporary stream closes at the end of this statement, before PackSounds reads; opening
    // it also drops the previous case's text.
    std::ofstream(folder_ / kSettingsFileName) << c.text;
    try {
      PackSounds(Folder());
      ADD_FAILURE() << c.text << " packed without an error";
    } catch (const SoundsFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(WavFile, ReadsPcmPastOtherChunksAndOddPadding) {
  WaveData wave{2, 16, 32000, {1, 2, 3, 4, 5, 6, 7, 8}};
  std::string bytes = WriteWav(wave);
  // A LIST chunk of odd size (padded) between the header and "fmt ".
  std::string list = std::string("LIST\x03\x00\x00\x00", 8) + "abc" + std::string(1, '\0');
  // Offset 12 is just behind "RIFF", the size and "WAVE". The chunk states a length of 3 but takes
  // 8 + 3 + 1 = 12 bytes; a reader that ignored the padding would look for "fmt " one byte early.
  bytes.insert(12, list);
  WaveData read = ReadWav(bytes);
  EXPECT_EQ(read.channels, 2);
  EXPECT_EQ(read.bitsPerSample, 16);
  EXPECT_EQ(read.sampleRate, 32000);
  EXPECT_EQ(read.samples, wave.samples);
}

TEST(WavFile, RefusesWhatTheCollectionCannotHold) {
  WaveData wave{1, 16, 32000, {1, 2}};
  // Bytes 20 and 22 start the format code and the channel count. Cutting at 36 keeps the 12-byte
  // header and the 24-byte fmt chunk but loses the samples.
  std::string floatFormat = WriteWav(wave);
  floatFormat[20] = 3;  // IEEE float
  std::string threeChannels = WriteWav(wave);
  threeChannels[22] = 3;
  for (const std::string& bytes : {std::string("RIFF"), floatFormat, threeChannels, WriteWav(wave).substr(0, 36)}) {
    EXPECT_THROW(ReadWav(bytes), WavFileError);
  }
}

}  // namespace
}  // namespace sedma
