/*
 * Builds one map of all interface texts on first use, keyed by language base plus offset, and
 * answers lookups and the list of languages from it.
 */
#include "locale/stringtable.h"

#include <array>
#include <map>

#include "locale/stringtable_data.h"
#include "runtime/cp1250.h"

namespace sedma {
namespace {

constexpr std::size_t kMaxTextLength = 255;

const std::map<int, std::string>& Table() {
  static const std::map<int, std::string> table = [] {
    std::map<int, std::string> t;
    for (int offset = 0; offset < kStringsPerBlock; ++offset) {
      const LanguageRow& row = kStringTableRows[offset];
      const std::array<std::pair<int, const char*>, 3> blocks = {
          {{kCzechBase, row.czech}, {kEnglishBase, row.english}, {kSlovakBase, row.slovak}}};
      for (const auto& [base, utf8] : blocks) {
        std::string text = Utf8ToCp1250(utf8);
        // Cut after the conversion: CP1250 has one byte per character, so no character is split.
        if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
        t[base + offset] = text;
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string GetString(int base, int offset) {
  const auto& table = Table();
  auto it = table.find(base + offset);
  // An unknown key gives an empty string, which GetLanguages relies on to stop.
  return it == table.end() ? std::string() : it->second;
}

void GetLanguages(LanguageList& list) {
  list.clear();
  // Bases must follow in steps of 1000, since the first one without a name ends the list.
  for (int base = 1000;; base += 1000) {
    std::string name = GetString(base, 0);
    if (name.empty()) break;
    list.emplace_back(name, base);
  }
}

}  // namespace sedma
