// The View menu and the [display] section in the whole window, on the
// offscreen platform: captions, the zoom and contrast switches by their keys
// with what they sound and say, the keys kept from the game, and the window
// coming back as it was left.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "gui/windowfixture.h"
#include "shell/screenview.h"
#include "shell/windowkeeper.h"

using namespace sedma;
using namespace sedma::test;

namespace {

// Matches anywhere in the text, so callers that check a number end the part with \r\n; otherwise
// zoom=15 would also be found in zoom=150.
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Keys of the View menu by a letter: + - 0 k, and P M for the keypad's plus
// and minus.
void Press(RecordingForm& form, char key) {
  // A letter missing from this table makes at() throw std::out_of_range, so a new key needs an
  // entry here first.
  static const std::map<char, Qt::Key> keys = {{'+', Qt::Key_Plus}, {'-', Qt::Key_Minus}, {'0', Qt::Key_0},
                                               {'k', Qt::Key_K},    {'P', Qt::Key_Plus},  {'M', Qt::Key_Minus}};
  Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
  // P and M differ from + and - only by this extra modifier, which is how Qt marks a key pressed
  // on the keypad.
  if (key == 'P' || key == 'M') modifiers |= Qt::KeypadModifier;
  QTest::keyClick(form.printmemo, keys.at(key), modifiers);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once for each row,
// read back with QFETCH. A failed QCOMPARE or QVERIFY returns from the slot at once, so state
// shared by the whole application has to be put back before the first check that can fail.
class DisplayTest : public QObject {
  Q_OBJECT

 private slots:
  // Captions stand in the order of the items array in the test: the menu's own title first, then
  // zoom in, zoom out, fit and contrast.
  void TheViewMenuInEachLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("czech") << 1000
                           << QStringList{"&Zobrazení", "&Zvětšit", "Z&menšit", "&Přizpůsobit oknu",
                                          "&Vysoký kontrast"};
    QTest::newRow("english") << 2000
                             << QStringList{"&View", "Zoom &in", "Zoom &out", "&Fit to window", "&High contrast"};
    QTest::newRow("slovak") << 3000
                            << QStringList{"&Zobrazenie", "&Zväčšiť", "Z&menšiť", "&Prispôsobiť oknu",
                                           "&Vysoký kontrast"};
  }
  void TheViewMenuInEachLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    WindowFixture fixture;
    fixture.WriteSettings("[environment]\r\nlanguage=" + std::to_string(language) + "\r\n");
    RecordingForm& form = fixture.Start();
    // After the settings menu, before help.
    QList<QAction*> menus = form.MainMenu->actions();
    // Checked before the indexing below: with fewer menus the test ends here instead of reading
    // past the list.
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus[1], form.settingsmenu->menuAction());
    QCOMPARE(menus[2], form.viewmenu->menuAction());
    QCOMPARE(menus[3], form.helpmenu->menuAction());
    const QAction* items[] = {form.viewmenu->menuAction(), form.zoominitem, form.zoomoutitem, form.zoomfititem,
                              form.contrastitem};
    // Runs parallel to items and captions. The first entry is empty because the menu title has no
    // shortcut of its own. A new menu item needs an entry in all three lists and a higher loop
    // bound.
    const QKeySequence shortcuts[] = {
        {}, QKeySequence("Ctrl++"), QKeySequence("Ctrl+-"), QKeySequence("Ctrl+0"), QKeySequence("Ctrl+K")};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(items[i]->text(), captions[i]);
      QCOMPARE(items[i]->shortcut(), shortcuts[i]);
    }
    // The two switches show their state as check marks.
    QVERIFY(form.zoomfititem->isCheckable() && form.zoomfititem->isChecked());
    // Contrast starts off here because the settings hold no [display] section and the desktop's
    // palette is not dark; with a dark one it would start on.
    QVERIFY(form.contrastitem->isCheckable() && !form.contrastitem->isChecked());
    QVERIFY(!form.zoominitem->isCheckable() && !form.zoomoutitem->isCheckable());
  }

  // A step up sounds 400 then 600, a step down 600 then 400, and then the new zoom is spoken. A
  // key that cannot move the zoom any further only speaks. The texts are Czech, as no row stores a
  // language.
  void ZoomKeysChangeConfirmAndStore_data() {
    QTest::addColumn<std::string>("stored");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<std::vector<std::string>>("events");
    QTest::addColumn<int>("zoom");
    // At 100 % the fit is announced by these words, not by a number.
    const std::string fit = "say Přizpůsobeno oknu";
    QTest::newRow("in") << std::string() << "+"
                        << std::vector<std::string>{"tone 400", "tone 600", "say Zvětšení 125 %"} << 125;
    QTest::newRow("in and out") << std::string() << "+-"
                                << std::vector<std::string>{"tone 400", "tone 600", "say Zvětšení 125 %",
                                                            "tone 600", "tone 400", fit}
                                << 100;
    QTest::newRow("keypad") << std::string() << "PPM"
                            << std::vector<std::string>{"tone 400", "tone 600", "say Zvětšení 125 %",
                                                        "tone 400", "tone 600", "say Zvětšení 150 %",
                                                        "tone 600", "tone 400", "say Zvětšení 125 %"}
                            << 125;
    QTest::newRow("out at the fit") << std::string() << "-" << std::vector<std::string>{fit} << 100;
    // Two steps up reach 150, and 0 then goes straight to 100 with a single falling pair of tones,
    // not by way of 125.
    QTest::newRow("back to the fit") << std::string() << "++0"
                                     << std::vector<std::string>{"tone 400", "tone 600", "say Zvětšení 125 %",
                                                                 "tone 400", "tone 600", "say Zvětšení 150 %",
                                                                 "tone 600", "tone 400", fit}
                                     << 100;
    QTest::newRow("in at the largest") << std::string("zoom=400") << "+"
                                       << std::vector<std::string>{"say Zvětšení 400 %"} << 400;
    // 160 is not one of the steps. Zooming out goes to the nearest step below, 150, and does not
    // subtract 25 to give 135.
    QTest::newRow("out from between the steps")
        << std::string("zoom=160") << "-" << std::vector<std::string>{"tone 600", "tone 400", "say Zvětšení 150 %"}
        << 150;
  }
  void ZoomKeysChangeConfirmAndStore() {
    QFETCH(std::string, stored);
    QFETCH(QString, keys);
    QFETCH(std::vector<std::string>, events);
    QFETCH(int, zoom);
    WindowFixture fixture;
    if (!stored.empty()) fixture.WriteSettings("[display]\r\n" + stored + "\r\n");
    RecordingForm& form = fixture.Start();
    // Taken before any key is pressed, as the base for the expected pixel size at the end.
    int fitSize = form.screenView().FitPixelSize();
    for (QChar key : keys) {
      Press(form, key.toLatin1());
      // Menu keys never reach the game.
      QCOMPARE(form.runtime().KeyBuffer, std::string());
      // Both the game's buffer and the keyboard's text are looked at after each key, so a leak
      // shows at the key that caused it.
      QCOMPARE(form.keyboard().KeyText, std::string());
    }
    // Compares the whole list in order, so an extra tone or a repeated announcement fails as well.
    QCOMPARE(form.events, events);
    QCOMPARE(form.screenView().Zoom(), zoom);
    // The size is scaled from the fit and rounded to the nearest pixel, halves upwards: a fit of
    // 18 at 125 % is 22.5 and gives 23.
    QCOMPARE(form.screenView().PixelSize(), int(std::lround(fitSize * zoom / 100.0)));
    QCOMPARE(form.zoomfititem->isChecked(), zoom == 100);
    // Written when it changed; a step that changes nothing writes nothing.
    bool changed = std::count(events.begin(), events.end(), "tone 400") > 0;
    // Each real step sounds tone 400 whichever way it goes, so its presence marks a change. Both
    // sides are compared as booleans, so absence is tested too: zooming out at the fit with
    // nothing stored must leave no zoom=100 behind, while going in and out again must write it.
    QCOMPARE(Holds(fixture.ReadSettings(), "zoom=" + std::to_string(zoom) + "\r\n"), changed || !stored.empty());
  }

  // The View menu's keys work during a game and are not the game's keys.
  void ZoomDuringAGame() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    int step = 0;
    int zoomDuringRun = 0;
    // Starts as a value the buffer should not have, so the check for an empty buffer fails if the
    // zoom step never ran.
    std::string bufferAfterZoom = "unset";
    QTimer keys;
    // The Ctrl+S click below does not return until the game ends, so the player's keys have to
    // come from this timer, which fires in the event loop running meanwhile. The step is advanced
    // before its key is sent, so a tick arriving inside a click goes on to the next case and does
    // not repeat the same one.
    QObject::connect(&keys, &QTimer::timeout, [&] {
      switch (step++) {
        case 0:
          QTest::keyClick(form.printmemo, Qt::Key_A);  // the rules are known
          break;
        case 1:
          QTest::keyClick(form.printmemo, Qt::Key_Plus, Qt::ControlModifier);
          // Read during the game, straight after the zoom key and before the next key is sent.
          bufferAfterZoom = form.runtime().KeyBuffer;
          break;
        case 2:
          // A tick that fell inside a click's wait ran the command after it.
          zoomDuringRun = form.screenView().Zoom();
          QTest::keyClick(form.printmemo, Qt::Key_Escape);
          break;
        // Sends Escape again on each further tick until the game has ended, so the blocked click
        // below can return.
        default: QTest::keyClick(form.printmemo, Qt::Key_Escape);
      }
    });
    keys.start(400);
    QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);  // returns when the game ends
    keys.stop();
    QCOMPARE(zoomDuringRun, 125);
    QCOMPARE(bufferAfterZoom, std::string());
    // Searched for rather than compared with the whole list, because the run records other events
    // too, the closing one among them.
    QVERIFY(std::find(form.events.begin(), form.events.end(), "say Zvětšení 125 %") != form.events.end());
    QCOMPARE(form.events.back(), std::string("say hotovo"));
  }

  void ContrastSwitchSoundsSaysAndStores() {
    WindowFixture fixture;
    fixture.WriteSettings("[environment]\r\nlanguage=2000\r\n");
    RecordingForm& form = fixture.Start();
    Press(form, 'k');
    // On rises from 400 to 600 and off falls from 600 to 400, as with zooming in and out.
    QCOMPARE(form.events, (std::vector<std::string>{"tone 400", "tone 600", "say High contrast"}));
    QVERIFY(form.contrastitem->isChecked());
    QVERIFY(form.screenView().HighContrast());
    QCOMPARE(form.printmemo->palette().color(QPalette::Base), ScreenView::ContrastBackground());
    // The key must follow the section header directly, so switching the contrast has written no
    // other display key ahead of it.
    QVERIFY(Holds(fixture.ReadSettings(), "[display]\r\ncontrast=1\r\n"));
    form.events.clear();
    Press(form, 'k');
    QCOMPARE(form.events, (std::vector<std::string>{"tone 600", "tone 400", "say Desktop colours"}));
    QVERIFY(!form.contrastitem->isChecked());
    QVERIFY(!form.screenView().HighContrast());
    // Switching off is stored as an explicit 0, not by dropping the key: a stored 0 keeps the
    // contrast off on a dark desktop, where a missing one would turn it on.
    QVERIFY(Holds(fixture.ReadSettings(), "contrast=0\r\n"));
    QCOMPARE(form.runtime().KeyBuffer, std::string());
  }

  void TheWindowComesBackAsItWasLeft_data() {
    QTest::addColumn<bool>("maximise");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
  }
  // Both windows come from one fixture, so the second finds what the first left in the settings.
  void TheWindowComesBackAsItWasLeft() {
    QFETCH(bool, maximise);
    WindowFixture fixture;
    RecordingForm& first = fixture.Start();
    first.resize(700, 450);
    first.move(30, 40);
    // Lets the resize and the move take effect before maximising, as 700 by 450 at 30,40 is the
    // normal placement expected in the file.
    QApplication::processEvents();
    if (maximise) {
      first.showMaximized();
      QTRY_VERIFY(first.isMaximized());
    }
    Press(first, '+');
    Press(first, '+');
    Press(first, 'k');
    // In the maximised row these are the maximised size and place, whereas the file must hold the
    // normal ones. They are copied now, so the first window is not needed once the second starts.
    const QSize size = first.size();
    const QPoint place = first.pos();
    const int pixels = first.screenView().PixelSize();
    QVERIFY(first.close());

    // Read without any waiting, so everything must be in the file by the time close() returns.
    std::string stored = fixture.ReadSettings();
    for (const char* key :
         {"width=700\r\n", "height=450\r\n", "left=30\r\n", "top=40\r\n", "zoom=150\r\n", "contrast=1\r\n"}) {
      QVERIFY2(Holds(stored, key), key);
    }
    QVERIFY(Holds(stored, maximise ? "maximized=1\r\n" : "maximized=0\r\n"));

    RecordingForm& second = fixture.Start();
    QTRY_COMPARE(second.isMaximized(), maximise);
    QTRY_COMPARE(second.size(), size);
    QCOMPARE(second.pos(), place);
    QCOMPARE(second.screenView().Zoom(), 150);
    QVERIFY(second.screenView().HighContrast());
    QVERIFY(second.contrastitem->isChecked());
    QVERIFY(!second.zoomfititem->isChecked());
    QCOMPARE(second.screenView().PixelSize(), pixels);
    if (maximise) {
      // Back to normal: the size it had before it was maximised.
      second.showNormal();
      QTRY_COMPARE(second.size(), QSize(700, 450));
    }
  }

  // Wayland tells a window neither where it is (it reads as at 0,0) nor
  // whether a maximising it asked for was ignored (a tiling compositor's
  // is), and its compositor's first size is a tile's: what an X11 session
  // stored stays, and only what the player changes later is written.
  void WithoutPlacementReportsOnlyThePlayersChangesAreWritten() {
    // A bare widget and a keeper made by hand take the place of the fixture, so that the last
    // constructor argument can be false, the case without placement reports. Writes land in a
    // vector instead of the settings.
    QWidget window;
    std::vector<WindowPlacement> written;
    auto* keeper = new WindowKeeper(
        window, [&written](const WindowPlacement& placement) { written.push_back(placement); }, false);
    const WindowPlacement stored{600, 400, true, 120, 80, true};
    keeper->Restore(stored);
    window.show();
    // The compositor's answer: not maximised, a tile of its own size.
    window.showNormal();
    window.resize(900, 700);
    window.move(0, 0);
    // Waits longer than the keeper's calm time, so a write wrongly scheduled by the changes above
    // would have arrived before the checks.
    QTest::qWait(WindowKeeper::kCalmMs + 300);
    QCOMPARE(keeper->Current(), stored);
    QVERIFY(written.empty());
    // The player's own: a new size, then maximised and back.
    window.resize(640, 480);
    QTRY_VERIFY(!written.empty());
    // Only the size is new. The stored place and the maximised flag stay, although the window is
    // at 0,0 and not maximised.
    QCOMPARE(written.back(), (WindowPlacement{640, 480, true, 120, 80, true}));
    window.showMaximized();
    // Gives the maximised state time to be noticed before it is undone; the return to normal then
    // counts as the player's change and clears the flag.
    QTest::qWait(50);
    window.showNormal();
    QTRY_COMPARE(written.back().maximized, false);
    QCOMPARE(written.back().left, 120);
    QCOMPARE(written.back().top, 80);
  }

  void ThePlacementIsWrittenOnceTheWindowIsCalm() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    // Nothing is written for the window as it first shows.
    QVERIFY(!Holds(fixture.ReadSettings(), "[display]"));
    form.resize(640, 400);
    // Polled, because the write comes only after the window has been left alone for a while.
    QTRY_VERIFY(Holds(fixture.ReadSettings(), "width=640\r\nheight=400\r\n"));
  }

  void DamagedDisplayValuesGiveTheDefaults_data() {
    QTest::addColumn<std::string>("display");
    QTest::newRow("not numbers") << std::string(
        "width=wide\r\nheight=tall\r\nzoom=big\r\ncontrast=yes\r\nmaximized=?\r\n");
    QTest::newRow("out of range") << std::string("width=20\r\nheight=10\r\nzoom=5000\r\n");
    // A width without a height counts as no size at all, so the window opens at 500 by 350 and not
    // at 900 by 350.
    QTest::newRow("half a size") << std::string("width=900\r\n");
    QTest::newRow("off every screen") << std::string("left=60000\r\ntop=-60000\r\n");
    QTest::newRow("empty values") << std::string("width=\r\nheight=\r\nleft=\r\ntop=\r\nzoom=\r\n");
  }
  void DamagedDisplayValuesGiveTheDefaults() {
    QFETCH(std::string, display);
    WindowFixture fixture;
    fixture.WriteSettings("[display]\r\n" + display);
    RecordingForm& form = fixture.Start();
    QCOMPARE(form.size(), QSize(500, 350));
    QVERIFY(!form.isMaximized());
    QCOMPARE(form.screenView().Zoom(), 100);
    QVERIFY(!form.screenView().HighContrast());
    // On a screen, where the player can reach it.
    QVERIFY(QGuiApplication::screenAt(form.geometry().topLeft() + QPoint(20, 10)) != nullptr);
  }

  void AStoredSizeLargerThanTheScreenIsCutToIt() {
    WindowFixture fixture;
    fixture.WriteSettings("[display]\r\nwidth=9000\r\nheight=7000\r\n");
    RecordingForm& form = fixture.Start();
    // Cut to the screen's free area, frame included.
    QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The frame is part of the comparison, so the window's own size has to come out smaller than
    // the free area by the frame's margins.
    QTRY_COMPARE(form.frameGeometry().size(), available);
  }

  // A first start follows the desktop's dark scheme; a stored choice wins.
  void TheRestoredWindowLiesInsideTheScreen_data() {
    QTest::addColumn<std::string>("display");
    QTest::addColumn<bool>("maximised");
    // Each placement would reach past an edge if taken as stored: here top 700 plus height 400
    // needs 1100 pixels, and in the next row left 700 plus width 600 needs 1300.
    QTest::newRow("below the bottom") << std::string("width=600\r\nheight=400\r\nleft=100\r\ntop=700\r\n") << false;
    QTest::newRow("beyond the right edge") << std::string("width=600\r\nheight=400\r\nleft=700\r\ntop=20\r\n") << false;
    QTest::newRow("as tall as the screen") << std::string("width=600\r\nheight=800\r\nleft=20\r\ntop=0\r\n") << false;
    QTest::newRow("as tall as the screen, maximised")
        << std::string("width=600\r\nheight=5000\r\nleft=20\r\ntop=20\r\nmaximized=1\r\n") << true;
  }
  void TheRestoredWindowLiesInsideTheScreen() {
    QFETCH(std::string, display);
    QFETCH(bool, maximised);
    WindowFixture fixture;
    fixture.WriteSettings("[display]\r\n" + display);
    RecordingForm& form = fixture.Start();
    // A maximised window says nothing about its stored height of 5000, so it is returned to normal
    // first and that geometry is checked.
    if (maximised) {
      QTRY_VERIFY(form.isMaximized());
      form.showNormal();
      QTRY_VERIFY(!form.isMaximized());
    }
    QRect available = form.screen()->availableGeometry();
    QTRY_VERIFY2(
        available.contains(form.frameGeometry()),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(form.x()).arg(form.y()).arg(form.width()).arg(form.height())));
    // Tests the lowest pixel row of the status bar, hence height minus one, as that is the part to
    // go first when a window is too tall.
    QVERIFY(available.contains(form.StatusBar->mapToGlobal(QPoint(0, form.StatusBar->height() - 1))));
  }

  void TheDesktopsDarkSchemeOnAFirstStart_data() {
    QTest::addColumn<std::string>("settings");
    QTest::addColumn<bool>("contrast");
    QTest::newRow("first start") << std::string() << true;
    // A settings file without a contrast value counts as a first start, so the dark scheme still
    // decides.
    QTest::newRow("older settings file") << std::string("[keyboard]\r\necho=1\r\n") << true;
    QTest::newRow("switched off before") << std::string("[display]\r\ncontrast=0\r\n") << false;
  }
  void TheDesktopsDarkSchemeOnAFirstStart() {
    QFETCH(std::string, settings);
    QFETCH(bool, contrast);
    QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(10, 10, 10));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    // The palette belongs to the whole application and must be dark before the window starts,
    // which is when the scheme is taken up.
    QApplication::setPalette(dark);
    WindowFixture fixture;
    if (!settings.empty()) fixture.WriteSettings(settings);
    RecordingForm& form = fixture.Start();
    bool shown = form.screenView().HighContrast();
    bool marked = form.contrastitem->isChecked();
    // Put back before the comparisons, because a failing one returns at once and would leave the
    // dark palette to later rows and tests. That is why the two states are first copied into
    // locals.
    QApplication::setPalette(before);
    QCOMPARE(shown, contrast);
    QCOMPARE(marked, contrast);
  }
};

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
