/*
 * Turns control tags into a kind and a number and back; names match in any letter case, while
 * FormatControlTag writes one fixed spelling.
 */
#include "speech/controltag.h"

#include <strings.h>
#include <charconv>

namespace sedma {

std::optional<ControlTag> ParseControlTag(std::string_view tag) {
  // "\" + three letters + "=" + at least one digit + "\"
  if (tag.size() < 7 || tag.front() != '\\' || tag.back() != '\\' || tag[4] != '=') return std::nullopt;
  std::string_view name = tag.substr(1, 3);
  ControlTag result{};
  if (strncasecmp(name.data(), "spd", 3) == 0) {
    result.kind = ControlTag::Kind::Speed;
  } else if (strncasecmp(name.data(), "pit", 3) == 0) {
    result.kind = ControlTag::Kind::Pitch;
  } else if (strncasecmp(name.data(), "vol", 3) == 0) {
    result.kind = ControlTag::Kind::Volume;
  } else {
    return std::nullopt;
  }
  // Drops the five characters up to "=" and the closing backslash: "\Spd=120\" has 9 characters,
  // so 3 are taken from index 5, giving "120".
  std::string_view number = tag.substr(5, tag.size() - 6);
  const char* end = number.data() + number.size();
  auto [stop, error] = std::from_chars(number.data(), end, result.value);
  // Leftover characters ("12a") or a number beyond 64 bits reject the whole tag.
  if (error != std::errc() || stop != end) return std::nullopt;
  return result;
}

std::string FormatControlTag(const ControlTag& tag) {
  const char* name = tag.kind == ControlTag::Kind::Speed ? "Spd" : tag.kind == ControlTag::Kind::Pitch ? "Pit" : "Vol";
  return std::string("\\") + name + "=" + std::to_string(tag.value) + "\\";
}

}  // namespace sedma
