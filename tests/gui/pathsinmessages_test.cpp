// Every message of the window that names one of the player's files, with the
// files in a folder whose name has Czech letters (and letters the device's code
// page lacks): the message box shows the path as it is on the disk.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QTest>

#include "dialogs/messagebox.h"
#include "gui/windowfixture.h"
#include "locale/stringtable.h"
#include "runtime/errors.h"
#include "shell/errorreport.h"

using namespace sedma;
using namespace sedma::test;
namespace fs = std::filesystem;

namespace {

// The folders the player's files are in.
const char* const kFolders[] = {"jiří-test", "jiří-тест"};

struct Case {
  const char* name;
  WindowFixture::Files files;
  // Prepares the folder before the window starts.
  void (*arrange)(WindowFixture& fixture);
  // Starts the window and does what makes the message appear.
  void (*act)(WindowFixture& fixture);
  // What one of the messages holds, given the folder's paths.
  std::string (*expected)(WindowFixture& fixture);
  // A file the arrangement made unreadable, which only an account without
  // root's override of permissions finds so.
  const char* unreadable = nullptr;
};

void Nothing(WindowFixture&) {}

void JustStart(WindowFixture& fixture) { fixture.Start(); }

// A fatal error never reaches a message box of the window: the caller shows
// its text (main does) and ends. The same text is recorded here.
void StartExpectingTheEnd(WindowFixture& fixture) {
  try {
    fixture.Start();
    QFAIL("the start-up must end the program");
  } catch (const FatalError&) {
    fixture.messages.push_back(CurrentErrorText(kCzechBase).toStdString());
  }
}

void StartAGame(WindowFixture& fixture) {
  RecordingForm& form = fixture.Start();
  QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);
}

void StartAGameExpectingTheEnd(WindowFixture& fixture) {
  RecordingForm& form = fixture.Start();
  try {
    form.StartsubmenuClick();
    QFAIL("the run must end the program");
  } catch (const FatalError&) {
    fixture.messages.push_back(CurrentErrorText(kCzechBase).toStdString());
  }
}

void ExitAndStay(WindowFixture& fixture) {
  SetQuestionHandler([](const QString&) { return false; });
  fixture.Start().exitsubmenu->trigger();
  SetQuestionHandler(nullptr);
}

void MakeFolder(WindowFixture& fixture, const char* name) { fs::create_directory(fixture.Path(name)); }

const Case kCases[] = {
    {"settings cannot be written",
     {},
     [](WindowFixture& f) { MakeFolder(f, "sedma.ini"); },
     JustStart,
     [](WindowFixture& f) { return "Nelze zapsat do souboru " + f.Path("sedma.ini") + ": je to složka, ne soubor"; }},
    {"ram.dat cannot be read",
     {},
     [](WindowFixture& f) { MakeFolder(f, "ram.dat"); },
     JustStart,
     [](WindowFixture& f) { return f.Path("ram.dat") + ": je to složka, ne soubor"; }},
    {"ram.dat is read-only at Exit",
     {},
     [](WindowFixture& f) {
       WriteBytes(f.Path("ram.dat"), std::string(65536, '\7'));
       fs::permissions(f.Path("ram.dat"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     ExitAndStay,
     [](WindowFixture& f) { return f.Path("ram.dat") + ": přístup odepřen"; }},
    {"sounds.dat is missing",
     {.sounds = false},
     Nothing,
     StartExpectingTheEnd,
     [](WindowFixture& f) { return "Nelze nalézt soubor " + f.Path("sounds.dat"); }},
    {"sounds.dat cannot be read",
     {},
     [](WindowFixture& f) { fs::permissions(f.Path("sounds.dat"), fs::perms::none); },
     JustStart,
     [](WindowFixture& f) { return "cannot read " + f.Path("sounds.dat") + ": Permission denied"; },
     "sounds.dat"},
    {"data.dta is missing",
     {.data = false},
     Nothing,
     StartAGameExpectingTheEnd,
     [](WindowFixture& f) { return "Nelze nalézt soubor " + f.Path("data.dta"); }},
    {"data.dta cannot be read",
     {.data = false},
     [](WindowFixture& f) { MakeFolder(f, "data.dta"); },
     StartAGame,
     [](WindowFixture& f) { return f.Path("data.dta") + ": je to složka, ne soubor"; }},
    {"czech.obt is missing",
     {.braille = false},
     Nothing,
     JustStart,
     [](WindowFixture& f) { return f.Path("czech.obt") + ": soubor nebo složka neexistuje"; }},
};

}  // namespace

class PathsInMessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void APathReadsAsOnTheDisk_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("folder");
    for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
      for (const char* folder : kFolders) {
        QTest::newRow((std::string(kCases[i].name) + ", " + folder).c_str()) << i << QString::fromUtf8(folder);
      }
    }
  }

  void APathReadsAsOnTheDisk() {
    QFETCH(int, index);
    QFETCH(QString, folder);
    const Case& c = kCases[index];
    WindowFixture fixture(c.files, folder.toStdString());
    c.arrange(fixture);
    if (c.unreadable != nullptr && ::access(fixture.Path(c.unreadable).c_str(), R_OK) == 0) {
      QSKIP("this account reads any file (root): the run without that override tries it");
    }
    c.act(fixture);
    const std::string expected = c.expected(fixture);
    bool found = false;
    for (const std::string& message : fixture.messages) found = found || message.find(expected) != std::string::npos;
    std::string shown;
    for (const std::string& message : fixture.messages) shown += "\n  " + message;
    QVERIFY2(found, ("no message holds \"" + expected + "\"; shown:" + shown).c_str());
  }
};

QTEST_MAIN(PathsInMessagesTest)
#include "pathsinmessages_test.moc"
