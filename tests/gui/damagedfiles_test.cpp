// A damaged data.dta or sounds.dat in the window: the message box names the
// file and says what is wrong with it, once; data.dta's the item the game
// could not read, by its number, in the player's language.
#include <filesystem>
#include <string>

#include <QPlainTextEdit>
#include <QTest>

#include "gui/windowfixture.h"

using namespace sedma;
using namespace sedma::test;
namespace fs = std::filesystem;

namespace {

// The game's data with its 55th item, a number, made a letter.
void SpoilTheSecondNumber(const std::string& path) {
  std::string bytes = ReadBytes(path);
  std::size_t last = bytes.find_last_not_of("\r\n");
  std::size_t third = bytes.rfind("\r\n", last);
  std::size_t second = bytes.rfind("\r\n", third - 1);
  bytes.replace(second + 2, third - second - 2, "x");
  WriteBytes(path, bytes);
}

}  // namespace

class DamagedFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void ADamagedFileIsNamedOnce_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("cutTo");  // -1: the second number spoilt
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");  // {path}: the file's
    const QString czech = QStringLiteral("[environment]\r\nlanguage=1000\r\n");
    const QString english = QStringLiteral("[environment]\r\nlanguage=2000\r\n");
    QTest::newRow("data.dta cut short")
        << "data.dta" << 300 << czech
        << "{path}: položka 54: soubor zde končí ('' is not a valid floating point value)";
    QTest::newRow("data.dta empty") << "data.dta" << 0 << english
                                    << "{path}: item 54: the file ends here ('' is not a valid floating point value)";
    QTest::newRow("data.dta with a letter for a number")
        << "data.dta" << -1 << czech << "{path}: položka 55 není číslo ('x' is not a valid floating point value)";
    QTest::newRow("sounds.dat cut short")
        << "sounds.dat" << 500 << czech << "{path} is damaged at byte 12: the wave count exceeds the file";
  }

  void ADamagedFileIsNamedOnce() {
    QFETCH(QString, file);
    QFETCH(int, cutTo);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    WindowFixture fixture;
    fixture.WriteSettings(settings.toStdString());
    const std::string path = fixture.Path(file.toStdString());
    if (cutTo < 0) {
      SpoilTheSecondNumber(path);
    } else {
      fs::resize_file(path, static_cast<std::uintmax_t>(cutTo));
    }

    RecordingForm& form = fixture.Start();
    QVERIFY(form.isVisible());
    if (file == QStringLiteral("data.dta")) QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);

    const std::string said = expected.toStdString().replace(0, 6, path);
    std::string shown;
    int times = 0;
    for (const std::string& message : fixture.messages) {
      shown += "\n  " + message;
      times += message.find(said) != std::string::npos;
    }
    QVERIFY2(times == 1, ("not once \"" + said + "\"; shown:" + shown).c_str());
  }
};

QTEST_MAIN(DamagedFilesTest)
#include "damagedfiles_test.moc"
