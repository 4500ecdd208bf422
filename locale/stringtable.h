#pragma once
// The numbered string table: one block of texts per language, a text addressed
// by the block's base plus its offset.
#include <string>
#include <utility>
#include <vector>

namespace sedma {

constexpr int kCzechBase = 1000;
constexpr int kEnglishBase = 2000;
constexpr int kSlovakBase = 3000;

// The CP1250 text with id base + offset, or "" when the id has none.
std::string GetString(int base, int offset);

// The present language blocks in ascending order of base: (language name, base).
// Listing stops at the first block whose name is missing.
using LanguageList = std::vector<std::pair<std::string, int>>;
void GetLanguages(LanguageList& list);

}  // namespace sedma
