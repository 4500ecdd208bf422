// The shell's settings in the file: start-up with and without a file (a table
// of files before and after), the order of the general settings, one
// replacement of the file for each save, the language and the stored voice.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "settings/shellsettings.h"
#include "support/tempfiles.h"

namespace sedma {

// Found by the tests' comparisons through the type's own namespace.
static bool operator==(const ShellSettings& a, const ShellSettings& b) {
  // A field left out here would let two different settings pass as equal, so a new setting has to
  // be added to this comparison and to the printing below.
  return a.VoiceAllowed == b.VoiceAllowed && a.DeviceSoundsOn == b.DeviceSoundsOn && a.SoundVolume == b.SoundVolume &&
         a.BrailleKeys == b.BrailleKeys && a.EchoMode == b.EchoMode && a.AutoChanging == b.AutoChanging;
}

// With this operator googletest prints the fields by name when a comparison fails; otherwise it
// would show the raw bytes of the struct.
static std::ostream& operator<<(std::ostream& out, const ShellSettings& s) {
  return out << "{voice " << s.VoiceAllowed << ", sounds " << s.DeviceSoundsOn << ", volume " << s.SoundVolume
             << ", braille " << s.BrailleKeys << ", echo " << s.EchoMode << ", auto " << s.AutoChanging << "}";
}

}  // namespace sedma

namespace sedma::test {
namespace {

namespace fs = std::filesystem;

// The values of a program that has just started, before the file is read.
ShellSettings StartValues() { return ShellSettings{}; }

struct StartCase {
  const char* name;
  std::optional<std::string> before;  // nothing: no file yet
  // Matters only when there is no file: it then decides whether speech starts allowed. With a file
  // it has no say, as the empty file shows, where false still gives voiceallowed=1.
  bool sapi4Available;
  ShellSettings values;
  // The check mark expected afterwards, and without a file also the one passed in.
  bool sapi5;
  std::string after;
};

class LoadSettingsAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(LoadSettingsAtStart, ReadsAndWritesBack) {
  const StartCase& c = GetParam();
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  if (c.before) WriteBytes(file.Path(), *c.before);
  ShellSettings values = StartValues();
  // Without a file the check mark keeps what it had; with one it takes the
  // file's value, so it starts as the opposite.
  bool sapi5 = c.before ? !c.sapi5 : c.sapi5;
  // The result tells whether a file was there, not whether the reading or the write-back went
  // well.
  EXPECT_EQ(LoadSettings(file, values, sapi5, c.sapi4Available), c.before.has_value());
  EXPECT_EQ(values, c.values);
  EXPECT_EQ(sapi5, c.sapi5);
  // Loading also writes the six values back, so after any start the file names each of them, with
  // the defaults filled in.
  EXPECT_EQ(ReadBytes(file.Path()), c.after);
}

// The arguments go by position, in the order of the struct's fields. Two switches swapped in a row
// would still compile, so check the order when adding one.
ShellSettings Values(bool voice, bool sounds, int volume, bool braille, int echo, bool autoChanging) {
  return ShellSettings{voice, sounds, volume, braille, echo, autoChanging};
}

// Echo has two defaults: with no file it keeps the start value 0, while a file without the key,
// even an empty one, gives 1. Values are written back as they were understood: braillekeys=yes is
// no integer and becomes 0, autochanging=2 becomes 1, sndvolume=0x10 becomes 16. Numbers are not
// checked against a range, so echo=7 stays. Missing keys join the sections that exist, and missing
// sections follow at the end in the order voice, sounds, keyboard. SAPI5 is read but not written:
// no row gains it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsAtStart,
    ::testing::Values(
        StartCase{"FirstRunWithAVoice", std::nullopt, true, Values(true, true, 0, false, 0, false), false,
                  "[voice]\r\nvoiceallowed=1\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
                  "[keyboard]\r\nbraillekeys=0\r\necho=0\r\nautochanging=0\r\n"},
        StartCase{"FirstRunWithoutAVoiceLeavesTheCheckMark", std::nullopt, false,
                  Values(false, true, 0, false, 0, false), true,
                  "[voice]\r\nvoiceallowed=0\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
                  "[keyboard]\r\nbraillekeys=0\r\necho=0\r\nautochanging=0\r\n"},
        StartCase{"EmptyFileGetsTheReadDefaults", "", false, Values(true, true, 0, false, 1, false), false,
                  "[voice]\r\nvoiceallowed=1\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
                  "[keyboard]\r\nbraillekeys=0\r\necho=1\r\nautochanging=0\r\n"},
        StartCase{"FileWithoutKeyboardSection",
                  "[voice]\r\nvoiceallowed=0\r\n[sounds]\r\norvenasounds=0\r\nsndvolume=-2500\r\n", true,
                  Values(false, false, -2500, false, 1, false), false,
                  "[voice]\r\nvoiceallowed=0\r\n[sounds]\r\norvenasounds=0\r\nsndvolume=-2500\r\n"
                  "[keyboard]\r\nbraillekeys=0\r\necho=1\r\nautochanging=0\r\n"},
        StartCase{"VoiceAndVoiceAreOneSection", "[Voice]\nSAPI5=1\nperson=Czech\n", true,
                  Values(true, true, 0, false, 1, false), true,
                  "[Voice]\nSAPI5=1\nperson=Czech\nvoiceallowed=1\n[sounds]\norvenasounds=1\nsndvolume=0\n"
                  "[keyboard]\nbraillekeys=0\necho=1\nautochanging=0\n"},
        StartCase{"NumbersAsTheyAreRead",
                  "[keyboard]\nbraillekeys=yes\necho=2\nautochanging=2\n[sounds]\nsndvolume=0x10\n", true,
                  Values(true, true, 16, false, 2, true), false,
                  "[keyboard]\nbraillekeys=0\necho=2\nautochanging=1\n[sounds]\nsndvolume=16\n"
                  "orvenasounds=1\n[voice]\nvoiceallowed=1\n"},
        StartCase{"BrailleKeysTwoIsTrue", "[keyboard]\r\nbraillekeys=2\r\n", true,
                  Values(true, true, 0, true, 1, false), false,
                  "[keyboard]\r\nbraillekeys=1\r\necho=1\r\nautochanging=0\r\n[voice]\r\nvoiceallowed=1\r\n"
                  "[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"},
        StartCase{"OutOfRangeValuesTakenAsTheyStand",
                  "[sounds]\nsndvolume=-20000\n[keyboard]\necho=7\n[voice]\nvoiceallowed=0\n", true,
                  Values(false, true, -20000, false, 7, false), false,
                  "[sounds]\nsndvolume=-20000\norvenasounds=1\n[keyboard]\necho=7\nbraillekeys=0\n"
                  "autochanging=0\n[voice]\nvoiceallowed=0\n"},
        StartCase{"CommentsAndUnknownKeysStay",
                  "; my settings\r\n[voice]\r\nVoiceAllowed = 1\r\nlegacy=x\r\n\r\n[environment]\r\n"
                  "language=2000\r\n",
                  false, Values(true, true, 0, false, 1, false), false,
                  "; my settings\r\n[voice]\r\nVoiceAllowed=1\r\nlegacy=x\r\n\r\n[environment]\r\n"
                  "language=2000\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n[keyboard]\r\n"
                  "braillekeys=0\r\necho=1\r\nautochanging=0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellSettings, SaveSettingsWritesTheSixValuesInOrder) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // Each value differs from what a missing key would read as, so a value that was dropped or
  // replaced by its default would show in the bytes.
  SaveSettings(file, Values(false, false, -10000, true, 2, true));
  EXPECT_EQ(ReadBytes(file.Path()),
            "[voice]\r\nvoiceallowed=0\r\n[sounds]\r\norvenasounds=0\r\nsndvolume=-10000\r\n"
            "[keyboard]\r\nbraillekeys=1\r\necho=2\r\nautochanging=1\r\n");
}

TEST(ShellSettings, TheEngineSwitchLandsInTheVoiceSectionAndIsReadAtTheNextStart) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  ShellSettings values = StartValues();
  bool sapi5 = false;
  LoadSettings(file, values, sapi5, true);
  // The first start wrote no SAPI5 line. This call adds it at the end of the voice section, ahead
  // of [sounds], and leaves the other lines alone.
  SaveSapi5(file, true);
  EXPECT_EQ(ReadBytes(file.Path()),
            "[voice]\r\nvoiceallowed=1\r\nSAPI5=1\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
            "[keyboard]\r\nbraillekeys=0\r\necho=0\r\nautochanging=0\r\n");

  ShellSettings next = StartValues();
  bool nextSapi5 = false;
  // The last argument says that no voice is available, yet voiceallowed stays 1, because the file
  // now exists and its value counts.
  EXPECT_TRUE(LoadSettings(file, next, nextSapi5, false));
  EXPECT_TRUE(nextSapi5);
  // Echo is 0 and not the read default 1, since the first start stored the 0 it began with.
  EXPECT_EQ(next, Values(true, true, 0, false, 0, false));
}

// How many times the settings file is put in place while work runs: each
// replacement is a moment at which a kill leaves the file as it then is.
int Replacements(const TempFolder& dir, const std::function<void()>& work) {
  // Non-blocking, so that the reading loop below ends once the queue is empty; a blocking read
  // would wait there for an event that does not come.
  int watch = inotify_init1(IN_NONBLOCK);
  EXPECT_GE(watch, 0);
  // The watch must be in place before the work runs, as earlier changes are not reported. It is
  // set on the folder, because a rename into place is an event of the folder; a file rewritten in
  // place would not be counted.
  inotify_add_watch(watch, dir.path.c_str(), IN_MOVED_TO);
  work();
  int count = 0;
  // The bytes are read as inotify_event records further down, so the buffer needs that type's
  // alignment. One read can return several records.
  alignas(inotify_event) char buffer[8192];
  for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + length;) {
      auto* event = reinterpret_cast<inotify_event*>(at);
      // A complete new file renamed into place.
      if (event->len > 0 && std::string(event->name) == "sedma.ini") ++count;
      // Records differ in length: the header is followed by len bytes of name, padding included.
      // "sedma.ini" with its NUL takes 10 bytes and is padded to 16, so the next record starts 32
      // bytes on. A step of the header size alone would land inside the name.
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return count;
}

// A save that changes something replaces the file once; one that changes
// nothing leaves it alone.
TEST(ShellSettings, EachSaveReplacesTheFileAtMostOnceWithItsFinalValues) {
  struct Case {
    const char* name;
    std::optional<std::string> before;
    bool sapi4Available;
    std::string after;
  };
  // The two kinds of first start and a file that lacks all six keys: in each of them several
  // values have to be added, so saving them one by one would show as several replacements.
  const Case cases[] = {
      {"first start with voices", std::nullopt, true,
       "[voice]\r\nvoiceallowed=1\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
       "[keyboard]\r\nbraillekeys=0\r\necho=0\r\nautochanging=0\r\n"},
      {"first start without voices", std::nullopt, false,
       "[voice]\r\nvoiceallowed=0\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
       "[keyboard]\r\nbraillekeys=0\r\necho=0\r\nautochanging=0\r\n"},
      {"a file without keys", "[environment]\nlanguage=2000\n", true,
       "[environment]\nlanguage=2000\n[voice]\nvoiceallowed=1\n[sounds]\norvenasounds=1\nsndvolume=0\n"
       "[keyboard]\nbraillekeys=0\necho=1\nautochanging=0\n"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    SettingsFile file(dir.File("sedma.ini"));
    if (c.before) WriteBytes(file.Path(), *c.before);
    ShellSettings values = StartValues();
    bool sapi5 = false;
    // Six values but one replacement: they go to the file together, so a kill in between cannot
    // leave a file with some of them.
    EXPECT_EQ(Replacements(dir, [&] { LoadSettings(file, values, sapi5, c.sapi4Available); }), 1) << c.name;
    EXPECT_EQ(ReadBytes(file.Path()), c.after) << c.name;
    // The values are those just loaded and written, so the text comes out the same and the file is
    // not touched.
    EXPECT_EQ(Replacements(dir, [&] { SaveSettings(file, values); }), 0) << c.name;
    EXPECT_EQ(ReadBytes(file.Path()), c.after) << c.name;
    // One changed value is enough for a replacement, and again for exactly one.
    values.EchoMode = 2;
    EXPECT_EQ(Replacements(dir, [&] { SaveSettings(file, values); }), 1) << c.name;
    EXPECT_EQ(file.ReadInt("keyboard", "echo", 0), 2) << c.name;
  }
}

TEST(ShellSettings, StartUpWithAFolderInTheFilesPlaceFailsWithTheWriteError) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // A folder in the file's place reads as a missing file, so reading raises nothing and the
  // write-back is the first step to fail. No handler is set, so the error passes through
  // LoadSettings to the caller.
  fs::create_directory(file.Path());
  ShellSettings values = StartValues();
  bool sapi5 = false;
  try {
    LoadSettings(file, values, sapi5, true);
    FAIL() << "start-up wrote into a folder";
  } catch (const SettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file.Path() + ": Is a directory");
  }
}

// A settings file the player made read-only: start-up still takes every
// value from it when the write-back fails under a handler.
TEST(ShellSettings, StartUpWithAReadOnlyFileTakesItsValues) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  // Sound and auto-changing keys are left out on purpose: the write-back then has something to add
  // and must attempt the write. With all six values present in their written form it would leave
  // the file alone and the handler would hear nothing.
  const std::string before = "[voice]\r\nvoiceallowed=0\r\nsapi5=1\r\n[keyboard]\r\nbraillekeys=1\r\necho=2\r\n";
  WriteBytes(file.Path(), before);
  fs::permissions(file.Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int told = 0;
  file.SetWriteFailureHandler([&told](const SettingsWriteError&) { ++told; });
  ShellSettings values = StartValues();
  bool sapi5 = false;
  EXPECT_TRUE(LoadSettings(file, values, sapi5, true));
  // Starts from the struct's own defaults, which for the keys missing from the file are also what
  // reading gives; only the three values that the file sets apart from them are changed.
  ShellSettings expected;
  expected.VoiceAllowed = false;
  expected.BrailleKeys = true;
  expected.EchoMode = 2;
  EXPECT_EQ(values, expected);
  EXPECT_TRUE(sapi5);
  // The six values are written in one go, so the refusal is told once.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(ReadBytes(file.Path()), before);
}

TEST(ShellSettings, Language) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  EXPECT_EQ(LoadLanguage(file), 1000);
  SaveLanguage(file, 3000);
  EXPECT_EQ(ReadBytes(file.Path()), "[environment]\r\nlanguage=3000\r\n");
  EXPECT_EQ(LoadLanguage(file), 3000);
  // Only the three languages of the string table: any other number would
  // leave every caption empty.
  for (auto [text, expected] : {std::pair{"English", 1000},
                                {"0x7D0", 2000},
                                {"5", 1000},
                                {"", 1000},
                                {"7", 1000},
                                {"2001", 1000},
                                {"-1000", 1000},
                                {"0", 1000},
                                {"3000", 3000},
                                {"0xBB8", 3000},
                                {"1000", 1000}}) {
    // The number goes through the usual integer reading before it is compared with the known
    // languages: 0x7D0 is 2000 and is accepted, 2001 is a valid integer but falls back to 1000.
    // The file is overwritten whole for each row, and the same object sees the change because it
    // keeps no copy.
    WriteBytes(file.Path(), std::string("[Environment]\nLanguage=") + text + "\n");
    EXPECT_EQ(LoadLanguage(file), expected) << text;
  }
}

TEST(ShellSettings, StoredVoiceDefaults) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  StoredVoice voice = LoadStoredVoice(file);
  EXPECT_EQ(voice.person, "");
  EXPECT_EQ(voice.pitch, 0);
  EXPECT_EQ(voice.speed, 0);
  // The volume starts at 255 where pitch and speed start at 0: with a default of 0 here too, a
  // file without a stored voice would ask for silence.
  EXPECT_EQ(voice.volume, 255);
  EXPECT_EQ(LoadVoicePerson(file), "");
}

TEST(ShellSettings, StoredVoiceGoesIntoTheVoiceSectionAndComesBack) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  WriteBytes(file.Path(), "[voice]\r\nvoiceallowed=1\r\n[sounds]\r\nsndvolume=0\r\n");
  // Pitch, speed and volume are three different numbers, so two of them swapped in saving or
  // loading would show. The keys go to the end of the voice section, not to the end of the file,
  // and the byte 9A is stored unconverted.
  SaveStoredVoice(file, StoredVoice{"Slovak \x9A", 50, 175, 200});
  EXPECT_EQ(ReadBytes(file.Path()),
            "[voice]\r\nvoiceallowed=1\r\nperson=Slovak \x9A\r\npitch=50\r\nspeed=175\r\nvolume=200\r\n"
            "[sounds]\r\nsndvolume=0\r\n");
  StoredVoice voice = LoadStoredVoice(file);
  EXPECT_EQ(voice.person, "Slovak \x9A");
  // This reads the same key as LoadStoredVoice does, without the three numbers.
  EXPECT_EQ(LoadVoicePerson(file), "Slovak \x9A");
  EXPECT_EQ(voice.pitch, 50);
  EXPECT_EQ(voice.speed, 175);
  EXPECT_EQ(voice.volume, 200);
}

TEST(ShellSettings, NoVoicePickedWritesNoPersonAndKeepsTheStoredOne) {
  TempFolder dir;
  SettingsFile file(dir.File("sedma.ini"));
  WriteBytes(file.Path(), "[Voice]\nperson=Czech\n");
  // An empty person means that no voice was picked, so the key is skipped: writing "person=" would
  // wipe out the stored Czech. The three numbers are still saved, each on a new line.
  SaveStoredVoice(file, StoredVoice{"", 1, 2, 3});
  EXPECT_EQ(ReadBytes(file.Path()), "[Voice]\nperson=Czech\npitch=1\nspeed=2\nvolume=3\n");
}

}  // namespace
}  // namespace sedma::test
