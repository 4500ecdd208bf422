// The sound device opened ahead of time, and the environment the audio
// libraries read: set while a setup lives, as it was once it has gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "sound/audiodevice.h"
#include "sound/audiosetup.h"
#include "sound/devicewarmup.h"
#include "sound/libraryenvironment.h"
#include "soundtestsupport.h"

namespace sedma {
namespace {

// OpenAL reads its drivers at its first call, before any test runs.
const bool kNullDriver = soundtest::SetUnlessSet("ALSOFT_DRIVERS", "null");

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Each case runs in a process of its own (ctest), so its first setup is the
// process's first.
TEST(AudioLibrarySetup, TheFirstSetsThePeriodWhileItLivesAndLaterOnesTouchNothing) {
  UnsetLibraryVariable("ALSOFT_CONF");
  UnsetLibraryVariable("ALSOFT_LOGLEVEL");
  UnsetLibraryVariable("PIPEWIRE_DEBUG");
  {
    AudioLibrarySetup outer;
    std::optional<std::string> path = Variable("ALSOFT_CONF");
    ASSERT_TRUE(path.has_value());
    std::ifstream file(*path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("period_size = 240\nperiods = 3"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("[pipewire]\nrt-mix = true"), std::string::npos) << text.str();
    EXPECT_EQ(Variable("ALSOFT_LOGLEVEL"), std::optional<std::string>("0"));
    EXPECT_EQ(Variable("PIPEWIRE_DEBUG"), std::optional<std::string>("0"));
    {
      AudioLibrarySetup inner;  // as OpenDefault makes one: it leaves the outer's alone
    }
    EXPECT_EQ(Variable("ALSOFT_CONF"), path);
    EXPECT_EQ(Variable("ALSOFT_LOGLEVEL"), std::optional<std::string>("0"));
  }
  EXPECT_FALSE(Variable("ALSOFT_CONF").has_value());
  EXPECT_FALSE(Variable("ALSOFT_LOGLEVEL").has_value());
  EXPECT_FALSE(Variable("PIPEWIRE_DEBUG").has_value());
  // The libraries have read it by now: a sound card tried again later must
  // not change the environment under the threads that run by then.
  {
    AudioLibrarySetup later;
    EXPECT_FALSE(Variable("ALSOFT_CONF").has_value());
    EXPECT_FALSE(Variable("ALSOFT_LOGLEVEL").has_value());
  }
}

TEST(AudioLibrarySetup, AUsersOwnConfigurationAndLogLevelStayTheirs) {
  SetLibraryVariable("ALSOFT_CONF", "/their/own.conf");
  SetLibraryVariable("ALSOFT_LOGLEVEL", "3");
  { AudioLibrarySetup setup; }
  EXPECT_EQ(Variable("ALSOFT_CONF"), std::optional<std::string>("/their/own.conf"));
  EXPECT_EQ(Variable("ALSOFT_LOGLEVEL"), std::optional<std::string>("3"));
  UnsetLibraryVariable("ALSOFT_CONF");
  UnsetLibraryVariable("ALSOFT_LOGLEVEL");
}

TEST(SoundDeviceWarmUp, TheFirstTakeIsTheDeviceOpenedInAdvanceLaterOnesOpenAfresh) {
  ASSERT_TRUE(kNullDriver);
  AudioLibrarySetup setup;
  SoundDeviceWarmUp warmUp;
  std::unique_ptr<AudioDevice> first = warmUp.Take();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AudioDevice::Current(), first.get());
  EXPECT_EQ(first->PeriodFrames(), 240);
  std::unique_ptr<AudioDevice> second = warmUp.Take();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(AudioDevice::Current(), second.get());
}

}  // namespace
}  // namespace sedma
