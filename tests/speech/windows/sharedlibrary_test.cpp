// How espeak-ng's DLL is loaded on Windows: from the program's folder or the
// system's, never from the working folder, where a planted DLL of the same
// name would otherwise run in the program; a failure says the system's
// reason in words.
#define _CRT_RAND_S
#include <gtest/gtest.h>

#include <stdlib.h>
#include <windows.h>

#include <string>

#include "runtime/sharedlibrary.h"

namespace sedma {
namespace {

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

TEST(SharedLibrary, FindsWhatALibraryHasAndSaysWhyOneIsMissing) {
  std::string reason;
  const SharedLibrary system = SharedLibrary::Open("kernel32.dll", &reason);
  ASSERT_TRUE(system.Loaded()) << reason;
  EXPECT_NE(system.Symbol("GetTickCount64"), nullptr);
  EXPECT_EQ(system.Symbol("NoSuchFunctionAnywhere"), nullptr);

  const SharedLibrary missing = SharedLibrary::Open("sedma-no-such-library.dll", &reason);
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.Symbol("GetTickCount64"), nullptr);
  // The name, then the system's words, not a bare code.
  EXPECT_EQ(reason.rfind("sedma-no-such-library.dll: ", 0), 0u) << reason;
  EXPECT_GT(reason.size(), std::string("sedma-no-such-library.dll: ").size() + 8) << reason;
  EXPECT_EQ(reason.find("error "), std::string::npos) << reason;
}

TEST(SharedLibrary, ALibraryOnlyInTheWorkingFolderIsNotLoaded) {
  unsigned int random = 0;
  ASSERT_EQ(rand_s(&random), 0);
  wchar_t temp[MAX_PATH + 1];
  ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"sedma-library-test-" + std::to_wstring(random);
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring planted = folder + L"\\sedma-planted.dll";
  // A real DLL, the one the tests load espeak-ng from.
  ASSERT_TRUE(::CopyFileW((ProgramFolder() + L"\\libespeak-ng.dll").c_str(), planted.c_str(), TRUE))
      << ::GetLastError();
  wchar_t before[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, before), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(folder.c_str()));

  std::string reason;
  const bool loaded = SharedLibrary::Open("sedma-planted.dll", &reason).Loaded();
  // The ordinary search finds it there: it is the search that keeps it out.
  HMODULE ordinary = ::LoadLibraryW(L"sedma-planted.dll");

  ::SetCurrentDirectoryW(before);
  if (ordinary != nullptr) ::FreeLibrary(ordinary);
  ::DeleteFileW(planted.c_str());
  ::RemoveDirectoryW(folder.c_str());
  EXPECT_FALSE(loaded);
  EXPECT_EQ(reason.rfind("sedma-planted.dll: ", 0), 0u) << reason;
  EXPECT_NE(ordinary, nullptr) << "the copy does not load at all, so the case shows nothing";
}

}  // namespace
}  // namespace sedma
