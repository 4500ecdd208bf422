#pragma once
// A text of the program's own in the three interface languages (UTF-8 in the
// source), and the pick of one by the interface's language base. The tables
// of messages, of the View menu's captions and the string table share it.
#include <string>

#include "locale/stringtable.h"
#include "runtime/cp1250.h"

namespace sedma {

struct LanguageRow {
  const char* czech;
  const char* english;
  const char* slovak;
};

// The row's CP1250 text for `languageBase`; any base but English's and
// Slovak's gives the Czech text, as the string table's default language.
inline std::string PickLanguage(const LanguageRow& row, int languageBase) {
  const char* utf8 = languageBase == kEnglishBase ? row.english : languageBase == kSlovakBase ? row.slovak : row.czech;
  return Utf8ToCp1250(utf8);
}

}  // namespace sedma
