// How ram.dat and the settings file are replaced: never over a file the user
// may not write (as root: one with no write bit), never leaving a temporary
// file behind a killed writer, never mixing two processes' writes. Cases "as
// a user" run in a child process that has given up root when the tests run
// as root.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "device/ramimage.h"
#include "runtime/errors.h"
#include "runtime/wholefile.h"
#include "settings/settingsfile.h"
#include "support/tempfiles.h"

namespace sedma::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool IsRoot() { return ::geteuid() == 0; }

enum class Account { Root, User };

// Runs write in a child process as the account and returns what it returned.
// A user is the test's own account when it is not root, else nobody.
std::string RunAs(Account who, const std::function<std::string()>& write) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string result;
    if (who == Account::User && IsRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0)) {
      result = "could not become nobody";
    } else {
      result = write();
    }
    [[maybe_unused]] ssize_t put = ::write(pipeFds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string result;
  char chunk[256];
  for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) result.append(chunk, got);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

uid_t UidOf(Account who) { return who == Account::User && IsRoot() ? kNobody : ::geteuid(); }

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// The two files the program replaces, each through its own operation; each
// returns "" or the error's text.
struct Target {
  const char* name;
  std::function<std::string(const std::string& path)> write;
  std::function<std::string(const std::string& path)> refusal;  // the error's text
};

const Target kTargets[] = {
    {"ram.dat",
     [](const std::string& path) -> std::string {
       RamImage ram{};
       ram[7] = 7;
       try {
         SaveRamImage(ram, path);
       } catch (const RunError& error) {
         return error.what();
       }
       return "";
     },
     [](const std::string& path) { return path + ": Permission denied"; }},
    {"sedma.ini",
     [](const std::string& path) -> std::string {
       try {
         SettingsFile(path).WriteInt("keyboard", "echo", 2);
       } catch (const SettingsWriteError& error) {
         return error.what();
       }
       return "";
     },
     [](const std::string& path) { return "Unable to write to " + path + ": Permission denied"; }},
};

struct PermissionCase {
  const char* name;
  Account who;
  mode_t mode;
  bool writersOwn;  // else the file belongs to another account
  bool refused;
};

const PermissionCase kPermissionCases[] = {
    {"no write bit, as a user", Account::User, 0444, true, true},
    {"no write bit, as root", Account::Root, 0444, true, true},
    {"another account's file, as a user", Account::User, 0644, false, true},
    {"owner may not write, as a user", Account::User, 0464, true, true},
    // Permissions do not stop root, only a file with no write bit at all does.
    {"another account's file, as root", Account::Root, 0644, false, false},
    {"the group may write, as root", Account::Root, 0464, true, false},
    {"own file, as a user", Account::User, 0640, true, false},
};

TEST(FileReplacement, AFileTheWriterMayNotWriteKeepsItsBytes) {
  for (const PermissionCase& c : kPermissionCases) {
    for (const Target& target : kTargets) {
      SCOPED_TRACE(std::string(target.name) + ", " + c.name);
      if (c.who == Account::Root && !IsRoot()) continue;
      if (!c.writersOwn && !IsRoot()) continue;  // only root can give a file away
      TempFolder dir;
      // The folder lets anyone create and rename files: only the file's own
      // permissions stand in the way.
      fs::permissions(dir.path, fs::perms::all);
      const std::string path = dir.File(target.name);
      const std::string before = "[keyboard]\r\necho=1\r\n; mine\r\n";
      WriteBytes(path, before);
      uid_t owner = c.writersOwn ? UidOf(c.who) : (UidOf(c.who) == 0 ? kNobody : 0);
      if (IsRoot()) {
        ASSERT_EQ(::lchown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
      }
      ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);

      std::string error = RunAs(c.who, [&] { return target.write(path); });

      EXPECT_EQ(error, c.refused ? target.refusal(path) : "");
      EXPECT_EQ(ReadBytes(path) == before, c.refused);
      EXPECT_EQ(ModeOf(path), c.mode);
      EXPECT_EQ(Names(dir.path), std::set<std::string>{target.name});
    }
  }
}

// The player's files are the player's own: made by the program, nobody else
// may read them whatever the umask; one that was there keeps its mode.
TEST(FileReplacement, ANewFileIsTheOwnersAloneAndAnOldOneKeepsItsMode) {
  struct ModeCase {
    const char* name;
    mode_t before;  // 0: no file yet
    mode_t umask;
    mode_t after;
  };
  const ModeCase cases[] = {
      {"new, usual umask", 0, 022, 0600},        {"new, umask that lets everyone read", 0, 0, 0600},
      {"old, readable by all", 0644, 077, 0644}, {"old, group may write", 0660, 022, 0660},
      {"old, owner's alone", 0600, 0, 0600},
  };
  for (const ModeCase& c : cases) {
    for (const Target& target : kTargets) {
      SCOPED_TRACE(std::string(target.name) + ", " + c.name);
      TempFolder dir;
      const std::string path = dir.File(target.name);
      if (c.before != 0) {
        WriteBytes(path, "[keyboard]\r\necho=1\r\n");
        ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
      }
      mode_t saved = ::umask(c.umask);
      std::string error = target.write(path);
      ::umask(saved);
      EXPECT_EQ(error, "");
      EXPECT_EQ(ModeOf(path), c.after);
      EXPECT_EQ(Names(dir.path), std::set<std::string>{target.name});
    }
  }
}

// A writer killed half-way (here by the file size limit, whose signal ends
// the process) leaves its temporary file; the next write takes it over.
TEST(FileReplacement, AWriterKilledHalfWayLeavesNothingBehindTheNextWrite) {
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.name);
    TempFolder dir;
    const std::string path = dir.File(target.name);
    const std::string before = "[voice]\r\n" + std::string(200, ';') + "\r\n";
    WriteBytes(path, before);
    pid_t child = ::fork();
    if (child == 0) {
      rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::signal(SIGXFSZ, SIG_DFL);
      rlimit small{64, 64};
      ::setrlimit(RLIMIT_FSIZE, &small);
      target.write(path);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not killed: " << status;
    EXPECT_EQ(ReadBytes(path), before);
    ASSERT_EQ(Names(dir.path).size(), 2u) << "the killed writer left no temporary file";

    EXPECT_EQ(target.write(path), "");
    EXPECT_EQ(Names(dir.path), std::set<std::string>{target.name});
  }
}

// What may stand in the temporary file's place: a plain leftover is taken
// over, anything else goes first and is never written through.
TEST(FileReplacement, WhatIsLeftInTheTemporaryPlace) {
  const struct {
    const char* name;
    std::function<void(const std::string& temporary, const std::string& elsewhere)> leave;
    bool rootOnly;
  } cases[] = {
      {"a longer leftover", [](const std::string& t, const std::string&) { WriteBytes(t, std::string(70000, 'x')); },
       false},
      {"a read-only leftover",
       [](const std::string& t, const std::string&) {
         WriteBytes(t, "x");
         ::chmod(t.c_str(), 0444);
       },
       false},
      {"a link to another file",
       [](const std::string& t, const std::string& elsewhere) {
         WriteBytes(elsewhere, "keep");
         fs::create_symlink(elsewhere, t);
       },
       false},
      {"another account's leftover",
       [](const std::string& t, const std::string&) {
         WriteBytes(t, "x");
         ::chown(t.c_str(), kNobody, kNogroup);
       },
       true},
  };
  for (const auto& c : cases) {
    for (const Target& target : kTargets) {
      SCOPED_TRACE(std::string(target.name) + ", " + c.name);
      if (c.rootOnly && !IsRoot()) continue;
      TempFolder dir;
      TempFolder other;
      const std::string path = dir.File(target.name);
      const std::string elsewhere = other.File("elsewhere");
      c.leave(path + ".tmp", elsewhere);
      EXPECT_EQ(target.write(path), "");
      EXPECT_EQ(Names(dir.path), std::set<std::string>{target.name});
      EXPECT_EQ(::geteuid(), [&] {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_uid;
      }());
      if (fs::exists(elsewhere)) {
        EXPECT_EQ(ReadBytes(elsewhere), "keep");
      }
    }
  }
}

// At start-up a plain leftover goes; one that a writer holds locked (another
// copy of the program at work), a folder or a link stays.
TEST(FileReplacement, AStaleTemporaryIsClearedAndAWritersIsNot) {
  TempFolder dir;
  const std::string path = dir.File("sedma.ini");
  const std::string temporary = path + ".tmp";
  WriteBytes(temporary, "half");
  EXPECT_TRUE(ClearStaleTemporary(path));
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(ClearStaleTemporary(path));

  WriteBytes(temporary, "at work");
  int writer = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(ClearStaleTemporary(path));
  EXPECT_EQ(ReadBytes(temporary), "at work");
  ::close(writer);
  fs::remove(temporary);

  fs::create_directory(temporary);
  EXPECT_FALSE(ClearStaleTemporary(path));
  EXPECT_TRUE(fs::is_directory(temporary));
  fs::remove(temporary);
  WriteBytes(dir.File("elsewhere"), "keep");
  fs::create_symlink(dir.File("elsewhere"), temporary);
  EXPECT_FALSE(ClearStaleTemporary(path));
  EXPECT_TRUE(fs::is_symlink(temporary));
}

// A player's file kept behind a link (on another disk, in a synced folder):
// the link stays and its target takes the new bytes, under the same rules as
// a plain file; where the target or its folder refuses, nothing changes and
// the player is told which.
TEST(FileReplacement, ALinkStaysAndItsTargetIsReplaced) {
  const struct {
    const char* name;
    Account who;
    mode_t targetMode;
    mode_t targetFolderMode;
    bool throughSecondLink;
    const char* refusedAt;  // "target", "folder" or nullptr: written
  } cases[] = {
      {"a file the player may write", Account::User, 0640, 0777, false, nullptr},
      {"through a link to a link", Account::User, 0640, 0777, true, nullptr},
      {"a read-only target", Account::User, 0444, 0777, false, "target"},
      {"a read-only target, as root", Account::Root, 0444, 0777, false, "target"},
      {"a folder that takes no new file", Account::User, 0666, 0555, false, "folder"},
  };
  for (const auto& c : cases) {
    for (const Target& target : kTargets) {
      SCOPED_TRACE(std::string(target.name) + ", " + c.name);
      if (c.who == Account::Root && !IsRoot()) continue;
      TempFolder dir;
      TempFolder other;
      fs::permissions(dir.path, fs::perms::all);
      fs::permissions(other.path, fs::perms::all);
      const std::string path = dir.File(target.name);
      const std::string elsewhere = other.File("mem.dat");
      const std::string before = "[keyboard]\r\necho=1\r\n; mine\r\n";
      WriteBytes(elsewhere, before);
      // What a killed writer left beside the target goes at start-up.
      if (!c.refusedAt) WriteBytes(elsewhere + ".tmp", "what a killed writer left");
      if (IsRoot()) {
        ASSERT_EQ(::chown(elsewhere.c_str(), UidOf(c.who), static_cast<gid_t>(-1)), 0);
      }
      ASSERT_EQ(::chmod(elsewhere.c_str(), c.targetMode), 0);
      const std::string linkedTo = c.throughSecondLink ? dir.File("second-link") : elsewhere;
      if (c.throughSecondLink) fs::create_symlink(elsewhere, linkedTo);
      fs::create_symlink(linkedTo, path);
      ASSERT_EQ(::chmod(other.path.c_str(), c.targetFolderMode), 0);
      if (!c.refusedAt) {
        ASSERT_TRUE(ClearStaleTemporary(path));
      }

      std::string error = RunAs(c.who, [&] { return target.write(path); });

      ::chmod(other.path.c_str(), 0700);
      ASSERT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(fs::read_symlink(path), linkedTo);
      EXPECT_EQ(ModeOf(elsewhere), c.targetMode);
      std::set<std::string> besideLink{target.name};
      if (c.throughSecondLink) besideLink.insert("second-link");
      EXPECT_EQ(Names(dir.path), besideLink);
      if (c.refusedAt) {
        const std::string where = std::string(c.refusedAt) == "target" ? elsewhere : other.path.string();
        EXPECT_EQ(error, target.refusal(RefusedPlace(path, where)));
        EXPECT_EQ(ReadBytes(elsewhere), before);
      } else {
        EXPECT_EQ(error, "");
        EXPECT_NE(ReadBytes(elsewhere), before);
        EXPECT_EQ(Names(other.path), std::set<std::string>{"mem.dat"});
      }
    }
  }
}

// A folder in the temporary file's place fails the write and stays.
TEST(FileReplacement, AFolderInTheTemporaryPlaceFailsTheWrite) {
  for (const Target& target : kTargets) {
    SCOPED_TRACE(target.name);
    TempFolder dir;
    const std::string path = dir.File(target.name);
    WriteBytes(path, "[a]\r\n");
    fs::create_directory(path + ".tmp");
    EXPECT_NE(target.write(path), "");
    EXPECT_EQ(ReadBytes(path), "[a]\r\n");
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));
  }
}

// Two processes replace one file at the same time while a third reads it:
// every read finds one writer's whole file.
TEST(FileReplacement, TwoWritersAtOnceNeverMixTheirFiles) {
  TempFolder dir;
  const std::string path = dir.File("ram.dat");
  const std::string first(65536, 'a');
  const std::string second(65536, 'b');
  WriteBytes(path, first);
  constexpr int kWrites = 150;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      const std::string& bytes = w == 0 ? first : second;
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) failures += ReplaceWholeFile(path, bytes) != 0;
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  int mixed = 0;
  int reads = 0;
  int status[2] = {-1, -1};
  for (int running = 2; running > 0;) {
    std::string now = ReadBytes(path);
    ++reads;
    if (now != first && now != second) ++mixed;
    running = 0;
    for (int w = 0; w < 2; ++w) {
      if (status[w] == -1 && ::waitpid(writers[w], &status[w], WNOHANG) == 0) {
        status[w] = -1;
        ++running;
      }
    }
  }
  for (int w = 0; w < 2; ++w) EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "a write failed";
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
  EXPECT_TRUE(ReadBytes(path) == first || ReadBytes(path) == second);
  EXPECT_EQ(Names(dir.path), std::set<std::string>{"ram.dat"});
}

}  // namespace
}  // namespace sedma::test
