// The meaning of a voice's name given by the user: one pass over the installed
// modes per kind of name, so that an exact name always wins over a language.
#include "speech/voicelookup.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace sedma {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view LastPart(std::string_view identifier) {
  std::size_t slash = identifier.rfind('/');
  return slash == std::string_view::npos ? identifier : identifier.substr(slash + 1);
}

// "en" is the main part of "en-gb" and of "en-gb-x-rp".
bool MainLanguageIs(std::string_view language, std::string_view wanted) {
  return language.size() > wanted.size() && language[wanted.size()] == '-' &&
         SameLetters(language.substr(0, wanted.size()), wanted);
}

}  // namespace

std::optional<TtsModeInfo> FindVoice(const std::vector<TtsModeInfo>& modes, std::string_view wanted) {
  if (wanted.empty()) return std::nullopt;
  const std::function<bool(const TtsModeInfo&)> answers[] = {
      [&](const TtsModeInfo& m) { return SameLetters(m.modeName, wanted); },
      [&](const TtsModeInfo& m) { return SameLetters(m.modeId, wanted); },
      [&](const TtsModeInfo& m) { return SameLetters(LastPart(m.modeId), wanted); },
      [&](const TtsModeInfo& m) { return SameLetters(m.language, wanted); },
      [&](const TtsModeInfo& m) { return MainLanguageIs(m.language, wanted); },
  };
  for (const auto& answer : answers) {
    auto found = std::find_if(modes.begin(), modes.end(), answer);
    if (found != modes.end()) return *found;
  }
  return std::nullopt;
}

}  // namespace sedma
