#pragma once
#include <array>

namespace sedma {

constexpr int kStringsPerBlock = 57;

// UTF-8 source texts of one offset in the three blocks.
struct StringTableRow {
  const char* czech;
  const char* english;
  const char* slovak;
};

extern const std::array<StringTableRow, kStringsPerBlock> kStringTableRows;

}  // namespace sedma
