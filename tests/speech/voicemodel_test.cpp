// The chosen voice against a real settings file and the real espeak-ng voices:
// what it stores, what it applies to the selected voice, and the voice it
// falls back to when none is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/errors.h"
#include "runtime/eventloop.h"
#include "settings/settingsfile.h"
#include "speech/espeak/ttsattributes.h"
#include "speech/speechoutput.h"
#include "speech/voicemodel.h"

namespace sedma {
namespace {

// Gives each test a settings folder of its own and one SpeechOutput with its voices already
// listed. A test writes an ini file, opens it as a SettingsFile, builds a model over it and then
// checks three places: the model's own values, the attributes of the voice selected in speech, and
// the text of the file afterwards. The file is written before it is opened, and the model is
// declared after the file so that it is destroyed first.
class VoiceModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("sedma-voicemodel-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can repeat between runs, so anything left by a run that never reached
    // TearDown is cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    speech.InitSpeech();
    // A fatal failure here skips the test body, but TearDown still runs and removes the folder.
    ASSERT_TRUE(speech.Sapi4Available());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string PathOf(const std::string& name) { return (folder / name).string(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // SettingsFile opens it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(PathOf(name)) << text; }
  // A file that cannot be opened reads as an empty string.
  std::string Read(const std::string& name) {
    std::stringstream text;
    text << std::ifstream(PathOf(name)).rdbuf();
    return text.str();
  }
  std::unique_ptr<VoiceModel> Model(SettingsFile& file, int base = 1000) {
    return std::make_unique<VoiceModel>(file, speech, [base] { return base; });
  }
  // Dereferenced without a check, so a voice must be selected before this is called.
  TtsAttributes& Attributes() { return *speech.SelectedVoiceAttributes(); }

  std::filesystem::path folder;
  // Declared before speech, which is constructed with it and destroyed ahead of it.
  EventLoop loop;
  SpeechOutput speech{loop, nullptr};
};

TEST_F(VoiceModelTest, StoredVoiceIsAppliedAndSavedBackUnchanged) {
  Write("first.ini", "[Voice]\nvoiceallowed=1\nperson=slovak\npitch=40\nspeed=200\nvolume=128\n");
  SettingsFile first(PathOf("first.ini"));
  auto model = Model(first);
  model->LoadVoiceSettings();
  // Found without regard to letter case, picked and selected.
  EXPECT_EQ(model->PickedName(), "Slovak");
  // Fatal, because the lines below dereference the selected voice.
  ASSERT_TRUE(speech.SpeechReady());
  EXPECT_EQ(speech.SelectedModeInfo()->modeName, "Slovak");
  EXPECT_EQ(Attributes().PitchGet(), 40);
  EXPECT_EQ(Attributes().SpeedGet(), 200u);
  EXPECT_EQ(Attributes().VolumeGet(), 0x80008000u);  // the position's high byte, both channels

  // Saved, the file names the voice as it is listed; a second model over
  // the file loads the same voice again.
  model->SaveVoiceSettings();
  // The stored "slovak" must come back as "Slovak"; the line break in each pattern makes the whole
  // value count, so "pitch=400" would not pass for "pitch=40".
  const std::string saved = Read("first.ini");
  for (const char* line : {"person=Slovak\n", "pitch=40\n", "speed=200\n", "volume=128\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
  }
  model = nullptr;
  SettingsFile again(PathOf("first.ini"));
  auto copy = Model(again);
  copy->LoadVoiceSettings();
  EXPECT_EQ(copy->PickedName(), "Slovak");
  EXPECT_EQ(copy->Pitch(), 40);
  EXPECT_EQ(copy->Speed(), 200);
  EXPECT_EQ(copy->Volume(), 128);
  EXPECT_EQ(Attributes().SpeedGet(), 200u);
}

// The rows show pitch kept within 0 to 99, speed at most 450 and volume within 0 to 255: 500, 9999
// and 300 become 99, 450 and 255. For the engine, volume 128 is 0x80 and gives 0x8000 per channel,
// while 255 is expected as 0xFFFF, not 0xFF00.
TEST_F(VoiceModelTest, StoredValuesAreClampedToTheScalesAndReachTheAttributes) {
  const struct {
    const char* stored;  // pitch, speed and volume lines
    int pitch, speed, volume;
    std::uint32_t engineVolume;
  } cases[] = {
      {"", 0, 80, 255, 0xFFFFFFFF},  // the file's defaults; a fresh voice keeps its full volume
      {"pitch=40\nspeed=200\nvolume=128\n", 40, 200, 128, 0x80008000},
      {"pitch=500\nspeed=9999\nvolume=300\n", 99, 450, 255, 0xFFFFFFFF},
      {"pitch=-5\nspeed=100\nvolume=0\n", 0, 100, 0, 0},
      {"pitch=99\nspeed=80\nvolume=-1\n", 99, 80, 0, 0},
  };
  // One speech serves all rows, so a value left over from the previous row would show, such as
  // pitch 99 where the next row expects 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Write("voice.ini", std::string("[Voice]\nvoiceallowed=1\nperson=Czech\n") + c.stored);
    SettingsFile file(PathOf("voice.ini"));
    auto model = Model(file);
    model->LoadVoiceSettings();
    EXPECT_EQ(model->Pitch(), c.pitch);
    EXPECT_EQ(model->Speed(), c.speed);
    EXPECT_EQ(model->Volume(), c.volume);
    EXPECT_EQ(Attributes().PitchGet(), c.pitch);
    EXPECT_EQ(Attributes().SpeedGet(), static_cast<std::uint32_t>(c.speed));
    EXPECT_EQ(Attributes().VolumeGet(), c.engineVolume);
  }
}

TEST_F(VoiceModelTest, WithoutAStoredVoiceStartPicksTheFirstAndStoresItsDefaults) {
  Write("voice.ini", "[voice]\nvoiceallowed=1\n");
  SettingsFile file(PathOf("voice.ini"));
  auto model = Model(file);
  model->PrepareSpeechForStart();
  ASSERT_TRUE(speech.SpeechReady());
  // No installed voice is called Jakub: the first listed one.
  const std::string first = speech.Sapi4VoiceNames().front();
  EXPECT_EQ(model->PickedName(), first);
  EXPECT_EQ(speech.SelectedModeInfo()->modeName, first);
  const std::string saved = Read("voice.ini");
  // These defaults for a newly chosen voice differ from those for lines absent beside a stored
  // person, where pitch is 0 and speed 80. The literals are wrapped because a braced list needs a
  // single element type.
  for (const std::string& line :
       {"person=" + first, std::string("pitch=50"), std::string("speed=175"), std::string("volume=255")}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
  }
}

TEST_F(VoiceModelTest, AStoredVoiceThatIsNotInstalledIsFatalAndStoresNothing) {
  const std::string text = "[Voice]\nvoiceallowed=1\nperson=Vulcan\npitch=40\n";
  Write("voice.ini", text);
  SettingsFile file(PathOf("voice.ini"));
  // Base 2000 yields the English message expected below; the default of 1000 is Czech.
  auto model = Model(file, 2000);
  try {
    model->PrepareSpeechForStart();
    // FAIL returns from the test instead of throwing, so the handler below does not see it.
    FAIL() << "no error";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Can't find the voice specified in the ini file: Vulcan");
  }
  EXPECT_FALSE(speech.SpeechReady());
  EXPECT_EQ(Read("voice.ini"), text);
}

TEST_F(VoiceModelTest, AVoiceThatIsNotAllowedIsNeitherLoadedNorChosen) {
  const std::string text = "[voice]\nvoiceallowed=0\n[Voice]\nperson=Vulcan\n";
  Write("voice.ini", text);
  SettingsFile file(PathOf("voice.ini"));
  auto model = Model(file);
  EXPECT_FALSE(model->Allowed());
  // SetUp has already found voices available, so the empty list comes from the setting alone.
  EXPECT_TRUE(model->Voices().empty());
  // The same missing voice is fatal in the test above; no exception here means the permission is
  // decided before the name matters.
  model->PrepareSpeechForStart();
  EXPECT_FALSE(speech.SpeechReady());
  EXPECT_EQ(Read("voice.ini"), text);
}

}  // namespace
}  // namespace sedma
