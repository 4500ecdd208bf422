// Reads and edits arbitrary bytes as settings file text. The first two bytes
// pick the name and the value to write; the rest is the text. A write must read
// back, change no other value and leave every other line as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/profiletext.h"

namespace {

constexpr std::string_view kSections[] = {"voice", "Voice", " sounds\t", "keyboard", "environment", "a]b", "[x", ""};
constexpr std::string_view kKeys[] = {"sapi5", "SAPI5", "person", "echo", " k ", "", "language"};
constexpr std::string_view kValues[] = {"1", "0", "-10000", "0x10", "Czech voice", "\x8A\xE1rka", "a=b ; c", ""};

bool Same(std::string_view a, std::string_view b) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  };
  a = trim(a);
  b = trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view pick = kSections[data[0] % std::size(kSections)];
  std::string_view key = kKeys[(data[0] / std::size(kSections)) % std::size(kKeys)];
  std::string_view value = kValues[data[1] % std::size(kValues)];
  std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  for (auto section : kSections) {
    for (auto name : kKeys) {
      std::optional<std::string> read = sedma::ReadProfileValue(text, section, name);
      if (!read) continue;
      if (read->size() > sedma::kProfileValueLimit) __builtin_trap();
      if (auto number = sedma::ParseProfileInt(*read)) {
        if (sedma::ParseProfileInt(std::to_string(*number)) != number) __builtin_trap();
      }
    }
  }

  std::string after = sedma::WriteProfileValue(text, pick, key, value);
  if (sedma::ReadProfileValue(after, pick, key) != value) __builtin_trap();
  if (sedma::WriteProfileValue(after, pick, key, value) != after) __builtin_trap();
  for (auto section : kSections) {
    for (auto name : kKeys) {
      if (Same(section, pick) && Same(name, key)) continue;
      if (sedma::ReadProfileValue(after, section, name) != sedma::ReadProfileValue(text, section, name)) {
        __builtin_trap();
      }
    }
  }
  // Only one line changes or new lines come in: what differs in the old text
  // lies inside one line.
  std::size_t prefix = 0;
  while (prefix < text.size() && prefix < after.size() && text[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < text.size() - prefix && suffix < after.size() - prefix &&
         text[text.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  if (text.substr(prefix, text.size() - prefix - suffix).find('\n') != std::string_view::npos) {
    __builtin_trap();
  }
  return 0;
}
