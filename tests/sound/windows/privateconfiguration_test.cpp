// The audio library's private configuration on Windows: a new file of an
// unguessable name in the user's own temporary folder, readable while the
// setup lives, gone after it; and the variables set where OpenAL Soft's C
// runtime reads them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sound/libraryenvironment.h"

namespace sedma {
namespace {

std::filesystem::path Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Read(const std::string& utf8) {
  std::ifstream file(Path(utf8));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PrivateConfiguration, ANewFileInTheUsersTemporaryFolderGoneAfterwards) {
  const std::string text = "[general]\nperiod_size = 240\n";
  std::string first;
  {
    PrivateConfiguration one(text);
    PrivateConfiguration two(text);
    first = one.Path();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, two.Path());
    wchar_t temp[MAX_PATH + 1];
    ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 0u);
    std::wstring folder = temp;
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    EXPECT_EQ(::_wcsicmp(Path(first).parent_path().c_str(), folder.c_str()), 0) << first;
    EXPECT_EQ(Path(first).filename().wstring().rfind(L"sedma-openal-", 0), 0u) << first;
    EXPECT_EQ(Read(first), text);
    EXPECT_EQ(Read(two.Path()), text);
  }
  EXPECT_FALSE(std::filesystem::exists(Path(first)));
}

TEST(PrivateConfiguration, VariablesAreSeenByBothOfTheRuntimesGetenvs) {
  SetLibraryVariable("SEDMA_TEST_VARIABLE", "C:\\Users\\Ji\u0159\u00ed\\alsoft.ini");
  const wchar_t* wide = ::_wgetenv(L"SEDMA_TEST_VARIABLE");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::wstring(wide), L"C:\\Users\\Ji\u0159\u00ed\\alsoft.ini");
  EXPECT_NE(std::getenv("SEDMA_TEST_VARIABLE"), nullptr);
  UnsetLibraryVariable("SEDMA_TEST_VARIABLE");
  EXPECT_EQ(::_wgetenv(L"SEDMA_TEST_VARIABLE"), nullptr);
  EXPECT_EQ(std::getenv("SEDMA_TEST_VARIABLE"), nullptr);
}

}  // namespace
}  // namespace sedma
