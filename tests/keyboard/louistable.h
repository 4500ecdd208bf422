#pragma once
// A liblouis braille table, read as the reference the shipped czech.obt is
// checked against: the cells of its characters, its capital and number signs
// and its digits, with every "include" followed.
#include <map>
#include <string>

namespace sedma::test {

struct LouisTable {
  // Cells as liblouis writes them ("1245"; "6-3456" for two cells) of each
  // character the table defines (letters, punctuation, signs), by code point.
  // The first definition counts, as in liblouis.
  std::map<char32_t, std::string> cells;
  std::map<char32_t, char32_t> lowercaseOf;  // from "base uppercase"
  std::map<char, std::string> digitCells;    // from "litdigit"
  std::string capitalSign;                   // "capsletter"
  std::string numberSign;                    // "numsign"
};

// Where Debian's liblouis-data puts the tables.
inline const char* kLouisTables = "/usr/share/liblouis/tables";

// Reads folder/name and what it includes; throws std::runtime_error naming a
// file that cannot be read.
LouisTable ReadLouisTable(const std::string& folder, const std::string& name);

}  // namespace sedma::test
