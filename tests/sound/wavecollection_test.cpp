/*
 * Checks how a wave list is filled and searched. Loopback attaches an initialised sound object to
 * the list, which loading requires; the tests then load waves from memory or from a sounds file
 * and look them up with Find, which throws RunError for a missing name, or IndexOf, which gives
 * -1. A load that succeeds replaces the old items, and one that fails leaves them in place.
 */
#include "sound/wavecollection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "runtime/errors.h"
#include "sound/soundsfile.h"
#include "soundtestsupport.h"

namespace sedma {
namespace {

using namespace soundtest;

TEST(WaveCollection, FindIgnoresLetterCase) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("beep", OnePeriod()), Stored("Click9", OnePeriod())});
  // Name() gives the stored spelling, not the one asked for.
  for (const char* name : {"beep", "BEEP", "bEeP"}) EXPECT_EQ(loopback.Waves().Find(name).Name(), "beep");
  EXPECT_EQ(loopback.Waves().Find("click9").Name(), "Click9");
}

TEST(WaveCollection, AMissingNameIsARunErrorNamingIt) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("beep", OnePeriod())});
  try {
    loopback.Waves().Find("click5");
    ADD_FAILURE() << "found a wave that is not there";
  } catch (const RunError& error) {
    EXPECT_STREQ(error.what(), "Wave 'click5' not found");
  }
  EXPECT_EQ(loopback.Waves().IndexOf("click5"), -1);
}

TEST(WaveCollection, LoadingReplacesTheItemsWithTheFilesSettings) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("old", OnePeriod())});
  StoredWave tone = Stored("snd11", OnePeriod(), true, 3);
  // These settings differ from what Stored fills in, here 64000 against 64 x 440 = 28160, so a
  // value lost on the way through the file is noticed.
  tone.settings.frequency = 64000;
  tone.settings.pan = 2000;
  tone.settings.volume = -1500;
  std::string path = ::testing::TempDir() + "sedma-collection-test.dat";
  WriteSoundsFileTo(path, {tone});

  loopback.Waves().LoadFromFile(path);
  ASSERT_EQ(loopback.Waves().Count(), 1u);
  EXPECT_EQ(loopback.Waves().IndexOf("old"), -1);
  TWaveCollectionItem& item = loopback.Waves().Find("snd11");
  EXPECT_TRUE(item.Looped());
  EXPECT_EQ(item.MostCopies(), 3);
  EXPECT_EQ(item.Frequency(), 64000);
  EXPECT_EQ(item.Pan(), 2000);
  EXPECT_EQ(item.Volume(), -1500);
  std::remove(path.c_str());
}

TEST(WaveCollection, ADamagedFileLeavesTheItemsAsTheyWere) {
  Loopback loopback;
  loopback.Waves().LoadFromWaves({Stored("beep", OnePeriod())});
  std::string path = ::testing::TempDir() + "sedma-damaged-test.dat";
  std::string bytes = WriteSoundsFile({Stored("other", OnePeriod())});
  // The last byte is left off. The temporary stream closes with this statement, so the bytes are
  // written out before LoadFromFile opens the path.
  std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() - 1);
  EXPECT_THROW(loopback.Waves().LoadFromFile(path), SoundsFileError);
  EXPECT_EQ(loopback.Waves().Find("beep").Name(), "beep");
  EXPECT_THROW(loopback.Waves().LoadFromFile(path + ".missing"), SoundsFileError);
  std::remove(path.c_str());
}

TEST(WaveCollection, LoadingNeedsAnInitialisedSoundObject) {
  TDXWaveList unattached;
  EXPECT_THROW(unattached.Items().LoadFromWaves({Stored("beep", OnePeriod())}), SoundError);
  // Attaching a sound object is not enough: it must have been initialised as well.
  TDXSound uninitialised;
  unattached.SetDXSound(&uninitialised);
  EXPECT_THROW(unattached.Items().LoadFromWaves({Stored("beep", OnePeriod())}), SoundError);
}

}  // namespace
}  // namespace sedma
