// Whole files on Windows: what is refused in a file's place, and that a
// replacement leaves the old bytes or the new ones, never half, never a
// leftover temporary, with one writer at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/errors.h"
#include "runtime/wholefile.h"
#include "support/windows/tempfolder.h"

namespace sedma {
namespace {

using test::Exists;
using test::ReadBytes;
using test::WidePathOf;
using test::WindowsTempFolder;
using test::WriteBytes;

// A handle as another program or writer would hold it, closed at the end.
struct HeldFile {
  HANDLE handle;
  HeldFile(const std::string& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING)
      : handle(::CreateFileW(WidePathOf(path).c_str(), access, share, nullptr, disposition, 0, nullptr)) {}
  ~HeldFile() { Release(); }
  void Release() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
};

// How many names in the folder end in ".tmp".
int TemporariesIn(const WindowsTempFolder& folder) {
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    found += entry.path().extension() == L".tmp";
  }
  return found;
}

TEST(WholeFileOnWindows, ReadsAFileUnderAFolderWithCzechLetters) {
  WindowsTempFolder folder;
  const std::string path = folder.File(L"hráč.dat");
  WriteBytes(path, std::string("sedma\0\xff", 7));
  int error = -7;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(*bytes, std::string("sedma\0\xff", 7));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(NamePresent(path));
  EXPECT_TRUE(PlainFilePresent(path));
}

// Nothing but a file on a disk is read, and a device or a pipe is refused by
// its name, before anything opens it.
TEST(WholeFileOnWindows, WhatIsNoPlainFileIsRefusedUnopened) {
  WindowsTempFolder folder;
  ::CreateDirectoryW((folder.path / L"složka").c_str(), nullptr);
  const std::wstring pipeName = L"\\\\.\\pipe\\sedma-test-" + std::to_wstring(::GetCurrentProcessId());
  HANDLE pipe =
      ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 64, 64, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  struct Case {
    std::string path;
    int reason;
    bool present;
  } cases[] = {
      {folder.File(L"složka"), EISDIR, true},
      {"NUL", kNotAPlainFile, true},
      {"COM1", kNotAPlainFile, true},
      {folder.File(L"nul.txt"), kNotAPlainFile, true},
      {folder.File(L"Lpt2"), kNotAPlainFile, true},
      {"\\\\.\\pipe\\sedma-test-" + std::to_string(::GetCurrentProcessId()), kNotAPlainFile, true},
      {folder.File(L"chybí.dat"), ENOENT, false},
      {folder.File(L"chybí\\ram.dat"), ENOENT, false},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_FALSE(ReadWholeFile(c.path, error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
    EXPECT_EQ(NamePresent(c.path), c.present) << c.path;
    EXPECT_FALSE(PlainFilePresent(c.path)) << c.path;
  }
  // The pipe's server still waits for its first client.
  EXPECT_FALSE(::ConnectNamedPipe(pipe, nullptr));
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING));
  ::CloseHandle(pipe);
}

TEST(WholeFileOnWindows, ANewFileIsMadeAndAnOldOneReplacedWithItsAttributes) {
  WindowsTempFolder folder;
  const std::string path = folder.File(L"ram.dat");
  ASSERT_EQ(ReplaceWholeFile(path, "první"), 0);
  EXPECT_EQ(ReadBytes(path), "první");
  ASSERT_TRUE(::SetFileAttributesW(WidePathOf(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(ReplaceWholeFile(path, std::string(70000, 'x')), 0);
  EXPECT_EQ(ReadBytes(path), std::string(70000, 'x'));
  EXPECT_NE(::GetFileAttributesW(WidePathOf(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_FALSE(Exists(TemporaryOf(path)));
}

// A place that is not the player's file to replace, and a write that fails
// after its temporary is written (another program holds the file so that it
// cannot be renamed over): the old bytes stay, and no temporary is left.
TEST(WholeFileOnWindows, ARefusedOrFailedReplacementKeepsTheOldBytes) {
  WindowsTempFolder folder;
  const std::string readOnly = folder.File(L"jen-ke-čtení.ini");
  WriteBytes(readOnly, "stará");
  ASSERT_TRUE(::SetFileAttributesW(WidePathOf(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string aFolder = folder.File(L"složka");
  ::CreateDirectoryW(WidePathOf(aFolder).c_str(), nullptr);
  const std::string heldOpen = folder.File(L"otevřený.ini");
  WriteBytes(heldOpen, "stará");
  HeldFile reader(heldOpen, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader.handle, INVALID_HANDLE_VALUE);
  const std::string locked = folder.File(L"zamčený.ini");
  WriteBytes(locked, "stará");
  HeldFile owner(locked, GENERIC_READ | GENERIC_WRITE, 0);
  ASSERT_NE(owner.handle, INVALID_HANDLE_VALUE);
  struct Case {
    std::string path;
    int reason;
    const char* kept;
  } cases[] = {
      {readOnly, EACCES, "stará"}, {aFolder, EISDIR, nullptr}, {folder.File(L"aux.ini"), kNotAPlainFile, nullptr},
      {heldOpen, EACCES, "stará"}, {locked, EACCES, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceWholeFile(c.path, "nová"), c.reason) << c.path;
    if (c.kept != nullptr) {
      EXPECT_EQ(ReadBytes(c.path), c.kept) << c.path;
    }
  }
  EXPECT_EQ(TemporariesIn(folder), 0) << folder.Path();
  owner.Release();
  EXPECT_EQ(ReadBytes(locked), "stará");
  reader.Release();
  ASSERT_EQ(ReplaceWholeFile(heldOpen, "nová"), 0);
  EXPECT_EQ(ReadBytes(heldOpen), "nová");
}

// What a killed writer left is taken over; a folder in the temporary's
// place makes the write fail and stays.
TEST(WholeFileOnWindows, ALeftoverTemporaryIsTakenOver) {
  WindowsTempFolder folder;
  const std::string path = folder.File(L"ram.dat");
  WriteBytes(path, "stará");
  WriteBytes(TemporaryOf(path), "polovi");
  ASSERT_EQ(ReplaceWholeFile(path, "nová"), 0);
  EXPECT_EQ(ReadBytes(path), "nová");
  EXPECT_FALSE(Exists(TemporaryOf(path)));

  WriteBytes(TemporaryOf(path), "polovi");
  EXPECT_TRUE(ClearStaleTemporary(path));
  EXPECT_FALSE(Exists(TemporaryOf(path)));
  EXPECT_FALSE(ClearStaleTemporary(path));

  ASSERT_TRUE(::CreateDirectoryW(WidePathOf(TemporaryOf(path)).c_str(), nullptr));
  EXPECT_EQ(ReplaceWholeFile(path, "další"), EISDIR);
  EXPECT_FALSE(ClearStaleTemporary(path));
  EXPECT_EQ(ReadBytes(path), "nová");
}

// A temporary that a writer holds is its own: left alone, and the next
// writer waits until it is done, then writes its own bytes.
TEST(WholeFileOnWindows, AWriterWaitsForTheOneThatHoldsTheTemporary) {
  WindowsTempFolder folder;
  const std::string path = folder.File(L"sedma.ini");
  WriteBytes(path, "stará");
  // As a writer holds its temporary while it writes.
  HeldFile writer(TemporaryOf(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW);
  ASSERT_NE(writer.handle, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ClearStaleTemporary(path));
  EXPECT_TRUE(Exists(TemporaryOf(path)));

  std::atomic<bool> released{false};
  std::atomic<bool> finishedBeforeRelease{false};
  int result = -1;
  std::thread second([&] {
    result = ReplaceWholeFile(path, "druhá");
    finishedBeforeRelease = !released;
  });
  ::Sleep(100);
  // The first writer gives up: its temporary goes with it.
  released = true;
  ::DeleteFileW(WidePathOf(TemporaryOf(path)).c_str());
  writer.Release();
  second.join();
  EXPECT_FALSE(finishedBeforeRelease);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(path), "druhá");
  EXPECT_FALSE(Exists(TemporaryOf(path)));
}

}  // namespace
}  // namespace sedma
