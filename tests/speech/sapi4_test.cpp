// The espeak-ng voice as the SAPI 4 stand-in: what reaches the audio device,
// its notifications, stopping, attributes and control tags. Real espeak-ng on
// OpenAL's loopback device, mixed in real time by LoopbackRecorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/espeak/audiodestination.h"
#include "speech/espeak/ttscentral.h"
#include "speech/espeak/ttsenum.h"
#include "speech/speecherror.h"

namespace sedma {
namespace {

using test::LoopbackRecorder;

// Keeps the callbacks as words in arrival order, so a test can compare a whole sequence at once.
// No lock guards the list: the tests read it between runs of the loop, whose messages bring the
// notifications.
class RecordingSink : public ITtsNotifySink {
 public:
  std::vector<std::string> events;
  void AttribChanged(TtsAttribute) override { events.push_back("attrib"); }
  void AudioStart() override { events.push_back("start"); }
  void AudioStop() override { events.push_back("stop"); }
  void Visual() override { events.push_back("visual"); }
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

// Three lengths for three uses: the short text is played to its end, the medium one is long enough
// to compare speeds, and the long one is still playing when a test interrupts it.
const std::string kShortText = Cp("Dobrý den.");
const std::string kMediumText = Cp("Vynášíte vy, vyberte kartu šipkami.");
const std::string kLongText =
    Cp("Karty jsou rozdány. Hraje se sedma, sedma bije všechny karty. Desítky a esa se počítají, "
       "kdo má víc bodů, vyhrává. Vynášíte vy, vyberte kartu šipkami a zahrajte ji klávesou F8.");

class Sapi4Test : public ::testing::Test {
 protected:
  // Register returns the key that UnRegister later takes. The sink is registered before any text
  // is given, so no start or stop can be missed.
  void SetUp() override {
    central = enumerator.Select("zlw/cs", destination);
    key = central->Register(&sink);
  }

  // Handles messages until the sink has heard this many AudioStop.
  void WaitForStops(int stops) {
    while (sink.Count("stop") < stops) loop.WaitForMessages();
  }

  // Speaks text alone and returns its samples, from the first sound on.
  std::vector<float> Utterance(const std::string& text) {
    // Both marks are taken before the text is given. The frame keeps earlier speech out of the
    // search, and the stop count makes the wait end at this text's own stop, not at one already
    // recorded.
    std::size_t from = recorder.FramesMixed();
    int stops = sink.Count("stop");
    central->TextData(text);
    WaitForStops(stops + 1);
    std::vector<float> heard = recorder.Heard();
    long first = test::FirstSound(heard, from);
    long last = test::LastSound(heard, from);
    // No sound gives -1, which must not reach the iterator arithmetic below. Once a first sound
    // exists, the last one is at or after it, and the + 1 makes the end exclusive.
    if (first < 0) return {};
    return std::vector<float>(heard.begin() + first, heard.begin() + last + 1);
  }

  // The order of these members matters. The destination is built from the loop and the recorder's
  // device, so both come before it, and destruction runs backwards: the central goes first, while
  // its sink, destination, loop and device still exist.
  LoopbackRecorder recorder;
  EventLoop loop;
  AudioDestination destination{loop, recorder.Device()};
  TtsEnum enumerator;
  RecordingSink sink;
  std::unique_ptr<TtsCentral> central;
  std::uint32_t key = 0;
};

TEST_F(Sapi4Test, SpeechReachesTheDeviceBetweenAudioStartAndAudioStop) {
  std::vector<float> said = Utterance(kShortText);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"start", "stop"}));
  // "Dobrý den." lasts well over a third of a second at the default speed.
  EXPECT_GT(said.size(), LoopbackRecorder::kRate / 3u);
  EXPECT_GT(test::Rms(said, 0, said.size()), 0.01);
}

TEST_F(Sapi4Test, TextsQueuedTogetherPlayAsOneSession) {
  std::size_t from = recorder.FramesMixed();
  central->TextData(kShortText);
  central->TextData(kShortText);
  WaitForStops(1);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"start", "stop"}));
  // Both were played: longer than one alone.
  std::vector<float> heard = recorder.Heard();
  // Spoken only after the snapshot above, so this third utterance is not part of the measured
  // span. If one text takes 40000 samples, the pair must span more than 60000.
  std::vector<float> one = Utterance(kShortText);
  EXPECT_GT(test::LastSound(heard, from) - test::FirstSound(heard, from), static_cast<long>(one.size() * 3 / 2));
}

// A caller that waits for AudioStop would hang on an empty text if none were sent, so the start
// and stop pair is required here too.
TEST_F(Sapi4Test, TextWithoutSoundIsStillAnswered) {
  central->TextData("");
  WaitForStops(1);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(Sapi4Test, AudioResetSilencesWithinOneMixerPeriodAndDropsQueuedText) {
  central->TextData(kLongText);
  central->TextData(kLongText);
  while (sink.Count("start") == 0) loop.WaitForMessages();
  recorder.WaitFrames(LoopbackRecorder::kRate / 4);  // a quarter of a second is heard
  // AtFrame runs the reset between two periods, so resetAt lies on a period boundary and the limit
  // below can be exact.
  std::size_t resetAt = recorder.AtFrame([&] { central->AudioReset(); });
  WaitForStops(1);
  recorder.WaitFrames(LoopbackRecorder::kRate);  // the rest, and the second text, would play now

  std::vector<float> heard = recorder.Heard();
  // Without these two checks the limit on the last sound would also hold for a recording with
  // nothing in it. The sign is tested first because -1 cast to an unsigned type would be a huge
  // index.
  ASSERT_GE(test::FirstSound(heard), 0);
  ASSERT_LT(static_cast<std::size_t>(test::FirstSound(heard)), resetAt) << "nothing played before the reset";
  EXPECT_LT(test::LastSound(heard), static_cast<long>(resetAt + LoopbackRecorder::kPeriodFrames));
  // Two texts were given but only one pair of events came: the dropped text gets no start or stop
  // of its own.
  EXPECT_EQ(sink.events, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(Sapi4Test, SpeaksAgainAfterAReset) {
  central->TextData(kLongText);
  while (sink.Count("start") == 0) loop.WaitForMessages();
  central->AudioReset();
  WaitForStops(1);
  EXPECT_FALSE(Utterance(kShortText).empty());
  EXPECT_EQ(sink.events, (std::vector<std::string>{"start", "stop", "start", "stop"}));
}

TEST_F(Sapi4Test, ResetOfTextNotYetSoundingIsAnsweredWithAudioStop) {
  // The reset comes before the synthesis thread has started the text.
  central->TextData(kLongText);
  central->AudioReset();
  WaitForStops(1);
  // Only the stops are counted, so the test does not depend on whether an AudioStart came before
  // it.
  EXPECT_EQ(sink.Count("stop"), 1);
}

TEST_F(Sapi4Test, UnregisteredSinkHearsNothing) {
  central->UnRegister(key);
  RecordingSink other;
  central->Register(&other);
  central->TextData(kShortText);
  while (other.Count("stop") == 0) loop.WaitForMessages();
  EXPECT_TRUE(sink.events.empty());
  // A key is good for one UnRegister; using it again is an error, not a silent success.
  EXPECT_THROW(central->UnRegister(key), SpeechError);
}

TEST_F(Sapi4Test, ReleasedCentralStopsItsVoice) {
  central->TextData(kLongText);
  while (sink.Count("start") == 0) loop.WaitForMessages();
  // Destroying the central in mid-speech must silence it as promptly as AudioReset does, here
  // without any call to stop it first.
  std::size_t releasedAt = recorder.AtFrame([&] { central.reset(); });
  recorder.WaitFrames(LoopbackRecorder::kRate / 2);
  EXPECT_LT(test::LastSound(recorder.Heard()), static_cast<long>(releasedAt + LoopbackRecorder::kPeriodFrames));
}

TEST_F(Sapi4Test, VolumeTagLowersTheLevel) {
  std::vector<float> loud = Utterance(kShortText);
  central->Inject("\\Vol=16384\\");
  std::vector<float> quiet = Utterance(kShortText);
  ASSERT_FALSE(loud.empty());
  ASSERT_FALSE(quiet.empty());
  double ratio = test::Rms(quiet, 0, quiet.size()) / test::Rms(loud, 0, loud.size());
  // 16384 of 65535 is a quarter of full volume, and the level follows it linearly: a ratio from
  // 0.22 to 0.28 passes.
  EXPECT_NEAR(ratio, 0.25, 0.03);
}

TEST_F(Sapi4Test, VolumeChangeReachesSpeechAlreadyPlaying) {
  central->TextData(kLongText);
  while (sink.Count("start") == 0) loop.WaitForMessages();
  recorder.WaitFrames(LoopbackRecorder::kRate / 2);
  // The text goes on playing while muted, so silence after this frame shows that the volume acts
  // on sound already under way and not just on the next text.
  std::size_t mutedAt = recorder.AtFrame([&] { central->Inject("\\Vol=0\\"); });
  recorder.WaitFrames(LoopbackRecorder::kRate / 2);
  central->AudioReset();
  std::vector<float> heard = recorder.Heard();
  EXPECT_LT(test::LastSound(heard), static_cast<long>(mutedAt + LoopbackRecorder::kPeriodFrames));
}

TEST_F(Sapi4Test, SpeedTagShortensTheUtterance) {
  central->Inject("\\Spd=120\\");
  std::vector<float> slow = Utterance(kMediumText);
  central->Inject("\\Spd=400\\");
  std::vector<float> fast = Utterance(kMediumText);
  ASSERT_FALSE(slow.empty());
  // 400 is over three times 120, so asking for less than half the length leaves room for parts
  // that do not shrink in proportion.
  EXPECT_LT(fast.size(), slow.size() / 2);
}

TEST_F(Sapi4Test, TagsAreTheAttributes) {
  struct Case {
    const char* tag;
    std::uint32_t speed, pitch, volume;
  };
  // The rows run in order on one central and each expects what the earlier ones left: speed stays
  // 80 after the second row, pitch 0 after the fourth. The first row also pins the default pitch
  // and volume.
  const Case cases[] = {
      {"\\Spd=300\\", 300, 50, 0xFFFFFFFF},
      {"\\spd=10\\", 80, 50, 0xFFFFFFFF},  // below the range: its minimum
      {"\\Pit=70\\", 80, 70, 0xFFFFFFFF},
      {"\\Pit=-5\\", 80, 0, 0xFFFFFFFF},
      {"\\Vol=51200\\", 80, 0, 0xC800C800},  // one 16-bit value is both channels
      {"\\Vol=65537\\", 80, 0, 0x00010001},  // above that: right high, left low
      {"\\VOL=-1\\", 80, 0, 0},
  };
  for (const Case& c : cases) {
    central->Inject(c.tag);
    TtsAttributes& attributes = central->Attributes();
    EXPECT_EQ(attributes.SpeedGet(), c.speed) << c.tag;
    EXPECT_EQ(attributes.PitchGet(), c.pitch) << c.tag;
    EXPECT_EQ(attributes.VolumeGet(), c.volume) << c.tag;
  }
  // In turn: no value, no backslashes, an unknown name, a digit string broken by a letter, no
  // equals sign, and nothing at all.
  for (const char* bad : {"\\Spd=\\", "Spd=100", "\\Rate=100\\", "\\Spd=1x0\\", "\\Spd 100\\", ""}) {
    EXPECT_THROW(central->Inject(bad), SpeechError) << bad;
  }
}

TEST_F(Sapi4Test, AttributesClampSoProbingFindsTheRange) {
  TtsAttributes& attributes = central->Attributes();
  const std::uint32_t speed = attributes.SpeedGet();
  attributes.SpeedSet(0);
  EXPECT_EQ(attributes.SpeedGet(), 80u);
  attributes.SpeedSet(4294967295u);
  EXPECT_EQ(attributes.SpeedGet(), 450u);
  attributes.SpeedSet(speed);
  EXPECT_EQ(attributes.SpeedGet(), speed);

  const std::uint16_t pitch = attributes.PitchGet();
  attributes.PitchSet(0);
  EXPECT_EQ(attributes.PitchGet(), 0u);
  attributes.PitchSet(65535);
  EXPECT_EQ(attributes.PitchGet(), 99u);
  attributes.PitchSet(pitch);
  EXPECT_EQ(attributes.PitchGet(), pitch);

  attributes.VolumeSet(0);
  EXPECT_EQ(attributes.VolumeGet(), 0u);
  attributes.VolumeSet(4294967295u);
  EXPECT_EQ(attributes.VolumeGet(), 4294967295u);
  EXPECT_EQ((attributes.VolumeGet() >> 8) & 0xFF, 255u);  // the volume track bar's maximum

  // Each Set is announced to the sink.
  while (sink.Count("attrib") < 8) loop.WaitForMessages();
  // Three speed, three pitch and two volume sets make eight, clamped and restoring ones included.
  // Handling what is still queued would bring a ninth to light, which the wait alone would not.
  loop.ProcessMessages();
  EXPECT_EQ(sink.Count("attrib"), 8);
}

TEST(TtsEnumTest, ListsTheProgramsLanguagesFirstAndOnlyUsableVoices) {
  TtsEnum enumerator;
  std::vector<TtsModeInfo> modes;
  TtsModeInfo mode;
  while (enumerator.Next(mode)) modes.push_back(mode);
  ASSERT_GE(modes.size(), 3u);
  EXPECT_EQ(modes[0].language, "cs");
  EXPECT_EQ(modes[0].modeName, "Czech");
  auto rank = [](const std::string& language) {
    return language == "cs" ? 0 : language == "sk" ? 1 : language.rfind("en", 0) == 0 ? 2 : 3;
  };
  // Comparing neighbours is enough to prove the whole list is in rank order; voices of equal rank
  // may come in any order.
  for (std::size_t i = 1; i < modes.size(); ++i) {
    EXPECT_LE(rank(modes[i - 1].language), rank(modes[i].language)) << modes[i].modeName;
  }
  bool slovak = std::any_of(modes.begin(), modes.end(), [](const TtsModeInfo& m) { return m.language == "sk"; });
  EXPECT_TRUE(slovak);
  if (!std::filesystem::exists("/usr/share/mbrola")) {
    // espeak-ng lists MBROLA voices without their data; none may be offered.
    for (const TtsModeInfo& m : modes) EXPECT_NE(m.modeId.rfind("mb/", 0), 0u) << m.modeId;
  }

  // Reset rewinds the enumeration, which the loop above had run to its end.
  enumerator.Reset();
  ASSERT_TRUE(enumerator.Next(mode));
  EXPECT_EQ(mode.modeId, modes[0].modeId);
}

TEST(TtsEnumTest, SelectOfAModeNotInstalledFails) {
  LoopbackRecorder recorder;
  EventLoop loop;
  AudioDestination destination(loop, recorder.Device());
  TtsEnum enumerator;
  // A mode that cannot be had is reported by an exception, not by an empty pointer.
  EXPECT_THROW(enumerator.Select("mb/mb-cz2", destination), SpeechError);
}

}  // namespace
}  // namespace sedma
