// Starting espeak-ng ahead of time changes nothing that an enumerator lists:
// the first takes the list made in advance, later ones list afresh, and a
// listing queued after an enumerator has listed is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/espeak/espeakworker.h"
#include "speech/espeak/ttsenum.h"
#include "speech/speechwarmup.h"

namespace sedma {
namespace {

std::vector<std::string> ModeIds(TtsEnum& enumerator) {
  std::vector<std::string> ids;
  TtsModeInfo mode;
  while (enumerator.Next(mode)) ids.push_back(mode.modeId);
  return ids;
}

TEST(SpeechWarmUp, EnumeratorsListTheSameVoicesWithOrWithoutIt) {
  { SpeechWarmUp warmUp; }
  TtsEnum first;
  TtsEnum second;
  TtsEnum::ListInAdvance(*EspeakWorker::Shared());
  TtsEnum third;
  const std::vector<std::string> listed = ModeIds(second);
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(ModeIds(first), listed);
  EXPECT_EQ(ModeIds(third), listed);
}

}  // namespace
}  // namespace sedma
