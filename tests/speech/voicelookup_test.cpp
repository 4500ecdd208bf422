// What a voice given on the command line means: name, identifier, the
// identifier's last part and the language, in that order, letter case aside.
#include <gtest/gtest.h>

#include "speech/voicelookup.h"

namespace sedma {
namespace {

// A few voices as espeak-ng lists them, in the enumerator's order.
const std::vector<TtsModeInfo> kModes = {
    {"zlw/cs", "Czech", "cs"},
    {"zlw/sk", "Slovak", "sk"},
    {"gmw/en-029", "English (Caribbean)", "en-029"},
    {"gmw/en", "English (Great Britain)", "en-gb"},
    {"gmw/en-US", "English (America)", "en-us"},
    {"gmw/de", "German", "de"},
    {"art/en", "en", "x-art"},  // a voice whose name is another's identifier part
};

TEST(VoiceLookup, FindsByNameIdentifierAndLanguage) {
  const struct {
    const char* wanted;
    const char* modeId;  // nullptr: none
  } cases[] = {
      {"Slovak", "zlw/sk"},     {"slovak", "zlw/sk"}, {"zlw/sk", "zlw/sk"},
      {"ZLW/SK", "zlw/sk"},     {"sk", "zlw/sk"},     {"English (America)", "gmw/en-US"},
      {"en-us", "gmw/en-US"},                         // the identifier's last part, any case
      {"de", "gmw/de"},         {"en-gb", "gmw/en"},  // a language
      {"EN", "art/en"},                               // a name wins over an identifier's part
      {"en-029", "gmw/en-029"}, {"gmw", nullptr},     // a folder of identifiers is no voice
      {"Vulcan", nullptr},      {"", nullptr},        {"Slovak ", nullptr},
      {"e", nullptr},  // no part of a language
  };
  for (const auto& c : cases) {
    auto found = FindVoice(kModes, c.wanted);
    if (c.modeId == nullptr) {
      EXPECT_FALSE(found) << c.wanted << " found " << found->modeId;
    } else {
      ASSERT_TRUE(found) << c.wanted;
      EXPECT_EQ(found->modeId, c.modeId) << c.wanted;
    }
  }
}

TEST(VoiceLookup, AMainLanguageTakesTheFirstOfItsVoices) {
  // Without a voice called "en" and without "…/en", the first English voice.
  auto found = FindVoice({kModes[2], kModes[4]}, "en");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->modeId, "gmw/en-029");
  // A voice whose identifier ends in "en" comes before that.
  found = FindVoice({kModes[2], kModes[4], kModes[3]}, "en");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->modeId, "gmw/en");
}

}  // namespace
}  // namespace sedma
