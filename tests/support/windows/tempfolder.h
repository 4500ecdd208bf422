#pragma once
// A folder of its own for each Windows test that reads and writes files, in
// the account's temporary folder under a name with Czech letters (so that a
// path that is not UTF-8 all the way fails), removed with everything in it.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace sedma::test {

struct WindowsTempFolder {
  std::filesystem::path path;
  WindowsTempFolder() {
    wchar_t base[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, base);
    // A new Wine prefix may not have made the account's temporary folder yet.
    std::filesystem::create_directories(base);
    for (unsigned n = ::GetTickCount(), tries = 0;; ++n, ++tries) {
      path = std::filesystem::path(base) /
             (L"sedma-zkouška-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(n));
      if (::CreateDirectoryW(path.c_str(), nullptr)) break;
      // Only a name taken is tried again: anything else would fail for ever.
      if (::GetLastError() != ERROR_ALREADY_EXISTS || tries > 1000) {
        throw std::filesystem::filesystem_error(
            "no temporary folder", path, std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
      }
    }
  }
  ~WindowsTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  WindowsTempFolder(const WindowsTempFolder&) = delete;
  WindowsTempFolder& operator=(const WindowsTempFolder&) = delete;
  // The program's own kind of path: UTF-8.
  std::string Path() const { return Utf8(path); }
  std::string File(const wchar_t* name) const { return Utf8(path / name); }
  static std::string Utf8(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }
};

inline std::filesystem::path WidePathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline void WriteBytes(const std::string& utf8, const std::string& bytes) {
  std::ofstream(WidePathOf(utf8), std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& utf8) {
  std::ifstream in(WidePathOf(utf8), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& utf8) {
  return ::GetFileAttributesW(WidePathOf(utf8).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace sedma::test
