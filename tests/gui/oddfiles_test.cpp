// Something other than a plain file where the window reads one of its files:
// a FIFO (which would hold the start-up in open for good), a device, a folder
// or a link to nothing. Each is refused with the message of an unreadable
// file of its kind, in the player's language, start-up goes on as it does
// then, and the ways out leave the thing in the file's place as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

#include "dialogs/messagebox.h"
#include "gui/windowfixture.h"

using namespace sedma;
using namespace sedma::test;
namespace fs = std::filesystem;

namespace {

enum class Kind { Fifo, Device, Folder, LinkToNothing };

void Make(Kind kind, const std::string& path) {
  fs::remove(path);
  switch (kind) {
    case Kind::Fifo: QVERIFY(::mkfifo(path.c_str(), 0600) == 0); break;
    case Kind::Device:  // endless: a reader that took it for a file never ends
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::Folder: fs::create_directory(path); break;
    case Kind::LinkToNothing: fs::create_symlink(path + ".gone", path); break;
  }
}

bool StillThere(Kind kind, const std::string& path) {
  std::error_code error;
  fs::file_status status = fs::symlink_status(path, error);
  switch (kind) {
    case Kind::Fifo: return fs::is_fifo(status);
    case Kind::Device: return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/zero";
    case Kind::Folder: return fs::is_directory(status) && fs::is_empty(path);
    case Kind::LinkToNothing: return fs::is_symlink(status) && !fs::exists(path + ".gone");
  }
  return false;
}

// The reason in Czech (the window's language here) and in English (the
// detail of a sounds.dat that cannot be loaded).
std::string CzechReason(Kind kind) {
  switch (kind) {
    case Kind::Folder: return "je to složka, ne soubor";
    case Kind::LinkToNothing: return "odkaz vede na soubor, který neexistuje";
    default: return "není to obyčejný soubor";
  }
}

std::string EnglishReason(Kind kind) {
  switch (kind) {
    case Kind::Folder: return "Is a directory";
    case Kind::LinkToNothing: return "The link points to a file that does not exist";
    default: return "Not a regular file";
  }
}

}  // namespace

class OddFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void AnOddFileIsRefusedAndKept_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kindIndex");
    const char* kinds[] = {"FIFO", "device", "folder", "link to nothing"};
    for (const char* file : {"ram.dat", "sedma.ini", "sounds.dat", "data.dta", "czech.obt"}) {
      for (int kind = 0; kind < 4; ++kind) {
        QTest::newRow((std::string(file) + ", " + kinds[kind]).c_str()) << QString(file) << kind;
      }
    }
  }

  void AnOddFileIsRefusedAndKept() {
    QFETCH(QString, file);
    QFETCH(int, kindIndex);
    const std::string name = file.toStdString();
    const Kind kind = static_cast<Kind>(kindIndex);
    WindowFixture fixture;
    const std::string path = fixture.Path(name);
    Make(kind, path);

    RecordingForm& form = fixture.Start();
    QVERIFY(form.isVisible());
    // data.dta is read as a game starts.
    if (name == "data.dta") QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);
    // Every way out writes ram.dat and the settings: Exit, staying when asked
    // whether to end without the memory saved.
    SetQuestionHandler([](const QString&) { return false; });
    form.exitsubmenu->trigger();
    SetQuestionHandler(nullptr);

    std::string expected = path + ": " + CzechReason(kind);
    if (name == "sedma.ini") expected = "Nelze zapsat do souboru " + expected;
    if (name == "sounds.dat") expected = "cannot read " + path + ": " + EnglishReason(kind);
    std::string shown;
    for (const std::string& message : fixture.messages) shown += "\n  " + message;
    int times = 0;
    for (const std::string& message : fixture.messages) times += message.find(expected) != std::string::npos;
    QVERIFY2(times == 1, ("not once \"" + expected + "\"; shown:" + shown).c_str());
    QVERIFY2(StillThere(kind, path), "the thing in the file's place was changed");
  }
};

QTEST_MAIN(OddFilesTest)
#include "oddfiles_test.moc"
