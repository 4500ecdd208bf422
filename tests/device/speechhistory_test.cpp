// The history of what was said: the review keys' place through the texts, its
// ends, a new text that brings the place back, and the bound on its length.
#include "device/speechhistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sedma {
namespace {

// A step as "text", "<oldest>", "<newest>" or "<empty>".
std::string Said(const SpeechHistory::Step& step) {
  switch (step.kind) {
    case SpeechHistory::Step::Kind::Text: return step.text;
    case SpeechHistory::Step::Kind::AtOldest: return "<oldest>";
    case SpeechHistory::Step::Kind::AtNewest: return "<newest>";
    case SpeechHistory::Step::Kind::Empty: return "<empty>";
  }
  return "?";
}

// Texts are added as "+text"; keys are "R" (the last), "U" (Page Up, the one
// before), "D" (Page Down, the one after).
std::vector<std::string> Play(const std::vector<std::string>& script) {
  SpeechHistory history;
  std::vector<std::string> said;
  for (const std::string& entry : script) {
    if (entry[0] == '+') {
      history.Add(entry.substr(1));
    } else if (entry == "R") {
      said.push_back(Said(history.Last()));
    } else if (entry == "U") {
      said.push_back(Said(history.Previous()));
    } else if (entry == "D") {
      said.push_back(Said(history.Next()));
    }
  }
  return said;
}

TEST(SpeechHistory, TheKeysWalkThroughWhatWasSaid) {
  const struct {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> said;
  } cases[] = {
      {"nothing said yet", {"R", "U", "D"}, {"<empty>", "<empty>", "<empty>"}},
      {"the last again, twice", {"+a", "+b", "R", "R"}, {"b", "b"}},
      {"back from the newest without the last first", {"+a", "+b", "+c", "U", "U"}, {"b", "a"}},
      {"back after the last", {"+a", "+b", "+c", "R", "U"}, {"c", "b"}},
      {"the oldest end says so and stays", {"+a", "+b", "U", "U", "U", "D"}, {"a", "<oldest>", "<oldest>", "b"}},
      {"the newest end says so", {"+a", "+b", "U", "D", "D"}, {"a", "b", "<newest>"}},
      {"forward from the newest", {"+a", "D"}, {"<newest>"}},
      {"one text: both ends", {"+a", "U", "R", "D"}, {"<oldest>", "a", "<newest>"}},
      {"a new text brings the place back", {"+a", "+b", "+c", "U", "U", "+d", "U"}, {"b", "a", "c"}},
      {"blank texts are not kept", {"+a", "+   ", "+", "R", "U"}, {"a", "<oldest>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.script), c.said) << c.name;
}

TEST(SpeechHistory, KeepsAtLeastTheLastTwoHundredTexts) {
  SpeechHistory history;
  const std::size_t added = SpeechHistory::kCapacity + 50;
  for (std::size_t i = 0; i < added; ++i) history.Add("text " + std::to_string(i));
  EXPECT_GE(SpeechHistory::kCapacity, 200u);
  EXPECT_EQ(history.Size(), SpeechHistory::kCapacity);
  EXPECT_EQ(Said(history.Last()), "text " + std::to_string(added - 1));
  // Back to the oldest kept: the first 50 are gone.
  std::string oldest;
  for (std::size_t i = 1; i < SpeechHistory::kCapacity; ++i) oldest = Said(history.Previous());
  EXPECT_EQ(oldest, "text 50");
  EXPECT_EQ(Said(history.Previous()), "<oldest>");
}

}  // namespace
}  // namespace sedma
