// The process's end on Windows, watched from outside in a child process
// (endprocess_child): at once with its status whatever another thread holds,
// the end tasks once each, and a hung shutdown ended within its bound.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

namespace sedma {
namespace {

struct Ended {
  bool ended = false;
  DWORD status = 0;
  std::string out;
  std::string err;
  std::chrono::steady_clock::duration took{};
};

std::string ReadAll(HANDLE pipe) {
  std::string bytes;
  char buffer[256];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

// Runs the child with way; one that has not ended after 30 s is killed.
Ended RunChild(const std::string& way) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  Ended result;
  if (!::CreatePipe(&outRead, &outWrite, &inherit, 0) || !::CreatePipe(&errRead, &errWrite, &inherit, 0)) return result;
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  std::wstring command = L"\"" SEDMA_END_CHILD L"\" " + std::wstring(way.begin(), way.end());
  PROCESS_INFORMATION child{};
  const auto started = std::chrono::steady_clock::now();
  const bool made =
      ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child) != 0;
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  if (made) {
    result.ended = ::WaitForSingleObject(child.hProcess, 30000) == WAIT_OBJECT_0;
    result.took = std::chrono::steady_clock::now() - started;
    if (!result.ended) ::TerminateProcess(child.hProcess, 1);
    ::GetExitCodeProcess(child.hProcess, &result.status);
    result.out = ReadAll(outRead);
    result.err = ReadAll(errRead);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
  }
  ::CloseHandle(outRead);
  ::CloseHandle(errRead);
  return result;
}

TEST(EndProcessWindows, EndsAtOnceWithItsStatusAndTheEndTasksOnce) {
  struct Case {
    const char* way;
    DWORD status;
    bool printedComesOut;  // with stdout held by another thread it may be lost
  };
  for (const Case& c : {Case{"at-once", 7, true}, Case{"stdout-held", 7, false}, Case{"exit", 5, true}}) {
    const Ended ended = RunChild(c.way);
    ASSERT_TRUE(ended.ended) << c.way << ": the process did not end";
    EXPECT_EQ(ended.status, c.status) << c.way;
    if (c.printedComesOut) {
      EXPECT_EQ(ended.out, "printed before the end\n") << c.way;
    }
    // The last added first, the one taken back never.
    EXPECT_EQ(ended.err, "ca") << c.way;
  }
}

TEST(BoundTheShutdownWindows, AHungShutdownEndsWithItsStatusWithinTheBound) {
  const Ended ended = RunChild("bound");
  ASSERT_TRUE(ended.ended) << "still running after 30 s";
  EXPECT_EQ(ended.status, 9u);
  EXPECT_GE(ended.took, std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace sedma
