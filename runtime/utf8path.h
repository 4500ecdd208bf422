#pragma once
// The program's paths are UTF-8 in std::string; std::filesystem::path takes a
// narrow string in the system's code page on Windows, so paths go to it and
// back as UTF-8 (the same bytes on Linux).
#include <filesystem>
#include <string>

namespace sedma {

inline std::filesystem::path PathOf(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string TextOf(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace sedma
