#pragma once
// A folder of its own for each test that reads and writes files, removed with
// everything in it afterwards, and whole-file reads and writes of raw bytes.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sedma::test {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
#ifdef _WIN32
    // No mkdtemp there: a new name in the account's own temporary folder.
    auto base = std::filesystem::temp_directory_path();
    for (auto n = std::chrono::steady_clock::now().time_since_epoch().count();; ++n) {
      path = base / ("sedma-test-" + std::to_string(n));
      if (std::filesystem::create_directory(path)) break;
    }
#else
    char pattern[] = "/tmp/sedma-test-XXXXXX";
    path = mkdtemp(pattern);
#endif
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const char* name) const { return (path / name).string(); }
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace sedma::test
