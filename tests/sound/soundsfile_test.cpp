/*
 * Writes two small waves to a byte string in the sounds.dat format and reads them back, then
 * damages either the bytes or the waves. The damage tests patch fixed offsets that follow from the
 * first wave of TwoWaves, so a change to its name or data length moves them. Reader and writer are
 * held to the same rules, and both must report a breach as SoundsFileError.
 */
#include "sound/soundsfile.h"

#include <gtest/gtest.h>

#include "soundtestsupport.h"

namespace sedma {
namespace {

using soundtest::Stored;

// Several settings sit on the edges of their ranges: pan -10000 and 10000, volume -10000, 256
// copies. The first wave's frequency, 11025, differs from its sample rate, 22050, so a mix-up of
// the two fields would show. The second wave's 8 bytes are two frames of 2 channels x 2 bytes.
std::vector<StoredWave> TwoWaves() {
  StoredWave mono8 = Stored("ab", WaveData{1, 8, 22050, {0, 128, 255, 7}}, true, 3);
  mono8.settings.frequency = 11025;
  mono8.settings.pan = -10000;
  mono8.settings.volume = -10000;
  StoredWave stereo16 = Stored("Click9", WaveData{2, 16, 44100, {1, 2, 3, 4, 5, 6, 7, 8}});
  stereo16.settings.pan = 10000;
  stereo16.settings.mostCopies = 256;
  return {mono8, stereo16};
}

void ExpectSame(const std::vector<StoredWave>& a, const std::vector<StoredWave>& b) {
  // Returns here on unequal sizes, since the loop indexes b by a's size.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].wave.channels, b[i].wave.channels);
    EXPECT_EQ(a[i].wave.bitsPerSample, b[i].wave.bitsPerSample);
    EXPECT_EQ(a[i].wave.sampleRate, b[i].wave.sampleRate);
    EXPECT_EQ(a[i].wave.samples, b[i].wave.samples);
    EXPECT_EQ(a[i].settings.looped, b[i].settings.looped);
    EXPECT_EQ(a[i].settings.mostCopies, b[i].settings.mostCopies);
    EXPECT_EQ(a[i].settings.frequency, b[i].settings.frequency);
    EXPECT_EQ(a[i].settings.pan, b[i].settings.pan);
    EXPECT_EQ(a[i].settings.volume, b[i].settings.volume);
  }
}

TEST(SoundsFile, WhatIsWrittenReadsBackTheSame) {
  std::vector<StoredWave> waves = TwoWaves();
  ExpectSame(ReadSoundsFile(WriteSoundsFile(waves)), waves);
  EXPECT_TRUE(ReadSoundsFile(WriteSoundsFile({})).empty());
}

TEST(SoundsFile, EveryTruncationIsAnError) {
  std::string bytes = WriteSoundsFile(TwoWaves());
  // Stops one short of the full length, the only one that reads.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(ReadSoundsFile(std::string_view(bytes).substr(0, length)), SoundsFileError) << length;
  }
}

// The first wave of TwoWaves sits at these offsets: header 12 bytes, then the
// name length (12), "ab" (13), channels (15), bits (16), rate (17), looped (21),
// copies (22), frequency (24), pan (28), volume (32), data length (36), data (40).
struct Damage {
  const char* what;
  std::size_t offset;
  // Overwrites as many bytes as it holds, so later fields keep their offsets.
  std::string bytes;
  const char* message;
};

// Low byte first: 10001 is 0x2711 and becomes 11 27 00 00.
std::string Le32(std::int64_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

TEST(SoundsFile, DamagedFieldsAreNamedErrors) {
  // Strings with a zero byte carry an explicit length, as the literal alone would end at the zero.
  // The two counts meet different checks: 255 is within the limit but more than the file holds,
  // 65535 is above the limit. The control character and the b are separate literals because
  // together they would be read as one hex escape.
  const Damage cases[] = {
      {"magic", 0, "SEDMASNX", "not a sounds.dat file"},
      {"version", 8, std::string("\x02\x00", 2), "version 2 is not known"},
      {"count beyond the file", 10, std::string("\xff\x00", 2), "count exceeds the file"},
      {"count above the limit", 10, std::string("\xff\xff", 2), "too many waves"},
      {"empty name", 12, std::string("\x00", 1), "wave name"},
      {"blank in a name", 13, "a ", "wave name"},
      {"control character in a name", 13,
       "\x01"
       "b",
       "wave name"},
      {"three channels", 15, "\x03", "channels of ab"},
      {"24 bits", 16, "\x18", "bits per sample of ab"},
      {"sample rate 0", 17, Le32(0), "sample rate of ab"},
      {"looped 2", 21, "\x02", "looped of ab"},
      {"most copies 257", 22, std::string("\x01\x01", 2), "most copies of ab"},
      {"frequency 0", 24, Le32(0), "frequency of ab"},
      {"pan beyond the right", 28, Le32(10001), "pan of ab"},
      {"volume above 0", 32, Le32(1), "volume of ab"},
      {"data beyond the file", 36, Le32(1 << 20), "exceeds the file"},
      {"no data", 36, Le32(0), "whole number of frames"},
  };
  for (const Damage& damage : cases) {
    std::string bytes = WriteSoundsFile(TwoWaves());
    std::string what = damage.what;
    bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
    try {
      ReadSoundsFile(bytes);
      ADD_FAILURE() << what << ": read without an error";
    } catch (const SoundsFileError& error) {
      EXPECT_NE(std::string(error.what()).find(damage.message), std::string::npos) << what << ": " << error.what();
    }
  }
}

TEST(SoundsFile, ANameTwiceInAnyCaseIsAnError) {
  std::vector<StoredWave> waves = TwoWaves();
  // The writer refuses AB beside ab, so the clash is made in the bytes; xy has the same length and
  // keeps the layout.
  waves[1].name = "xy";
  std::string bytes = WriteSoundsFile(waves);
  // The second wave's name follows the first wave's 4 data bytes and its own length byte.
  bytes.replace(45, 2, "AB");
  try {
    ReadSoundsFile(bytes);
    ADD_FAILURE() << "read without an error";
  } catch (const SoundsFileError& error) {
    EXPECT_NE(std::string(error.what()).find("AB occurs twice"), std::string::npos) << error.what();
  }
}

TEST(SoundsFile, ExtraBytesAfterTheLastWaveAreAnError) {
  EXPECT_THROW(ReadSoundsFile(WriteSoundsFile(TwoWaves()) + "x"), SoundsFileError);
}

TEST(SoundsFile, TheWriterRefusesWhatTheReaderWouldRefuse) {
  struct Bad {
    const char* what;
    void (*spoil)(StoredWave&);
  };
  const Bad cases[] = {
      {"blank in the name", [](StoredWave& w) { w.name = "a b"; }},
      {"name of 65 characters", [](StoredWave& w) { w.name = std::string(65, 'x'); }},
      {"half a frame", [](StoredWave& w) { w.wave.samples.pop_back(); }},
      {"volume -10001", [](StoredWave& w) { w.settings.volume = -10001; }},
      {"most copies -1", [](StoredWave& w) { w.settings.mostCopies = -1; }},
  };
  for (const Bad& bad : cases) {
    std::vector<StoredWave> waves = TwoWaves();
    // Spoiling the second wave shows that the checks go past the first. Without its last byte it
    // has 7, no multiple of the 4-byte frame.
    bad.spoil(waves[1]);
    EXPECT_THROW(WriteSoundsFile(waves), SoundsFileError) << bad.what;
  }
  std::vector<StoredWave> twice = TwoWaves();
  twice[1].name = "AB";
  EXPECT_THROW(WriteSoundsFile(twice), SoundsFileError);
}

}  // namespace
}  // namespace sedma
