#pragma once
// The string table's texts, one row of the three languages per offset.
#include <array>

#include "locale/languagerows.h"

namespace sedma {

constexpr int kStringsPerBlock = 57;

extern const std::array<LanguageRow, kStringsPerBlock> kStringTableRows;

}  // namespace sedma
