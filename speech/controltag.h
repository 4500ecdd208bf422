#pragma once
// The control tags a central object takes through Inject: "\Spd=N\",
// "\Pit=N\" and "\Vol=N\" (names in any letter case, N a decimal number,
// optionally negative).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sedma {

struct ControlTag {
  enum class Kind { Speed, Pitch, Volume };
  Kind kind;
  std::int64_t value;
};

// Nothing for a text that is not one of these tags.
std::optional<ControlTag> ParseControlTag(std::string_view tag);
// The tag's text, as the voice dialog sends it: "\Pit=50\".
std::string FormatControlTag(const ControlTag& tag);

}  // namespace sedma
