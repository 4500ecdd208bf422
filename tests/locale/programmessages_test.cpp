/*
 * Walks the message numbers from 0 to kCount and asks for each text under the three language
 * bases, then checks what an unknown base gives. The texts come in CP1250, so they are turned into
 * UTF-8 before they meet a literal.
 */
#include <gtest/gtest.h>

#include "locale/programmessages.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

TEST(ProgramMessages, EveryMessageHasItsOwnTextInEveryLanguage) {
  for (int index = 0; index < static_cast<int>(ProgramMessage::kCount); ++index) {
    auto message = static_cast<ProgramMessage>(index);
    const std::string czech = GetProgramMessage(message, kCzechBase);
    const std::string english = GetProgramMessage(message, kEnglishBase);
    const std::string slovak = GetProgramMessage(message, kSlovakBase);
    for (const std::string& text : {czech, english, slovak}) {
      EXPECT_FALSE(text.empty()) << index;
      // A character that CP1250 cannot hold comes out as '?': only a
      // question may hold one, at its end.
      const auto mark = text.find('?');
      EXPECT_TRUE(mark == std::string::npos || mark + 1 == text.size()) << index;
    }
    // Czech and Slovak are each compared with English but not with each other, since the two may
    // share a wording.
    EXPECT_NE(czech, english) << index;
    EXPECT_NE(slovak, english) << index;
  }
}

// 7 is none of the three bases, so the lookup must fall back to the Czech text.
TEST(ProgramMessages, AnUnknownLanguageReadsAsCzech) {
  EXPECT_EQ(GetProgramMessage(ProgramMessage::SoundDeviceUnavailable, 7),
            GetProgramMessage(ProgramMessage::SoundDeviceUnavailable, kCzechBase));
  EXPECT_EQ(Cp1250ToUtf8(GetProgramMessage(ProgramMessage::SoundDeviceUnavailable, kEnglishBase)),
            "The sound device cannot be opened. The program goes on without sound and speaks once a device can "
            "be opened.");
}

}  // namespace
}  // namespace sedma::test
