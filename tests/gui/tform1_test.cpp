// The main window as a player meets it, on the offscreen platform: start-up
// and its failures, keys through the key preview, the menu switches with what
// they say and sound, a run of the game, and the ways out.
#include <filesystem>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "dialogs/messagebox.h"
#include "gui/windowfixture.h"
#include "locale/programmessages.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "sound/devicesounds.h"

using namespace sedma;
using namespace sedma::test;

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

std::vector<std::string> ShownLines(TForm1& form) {
  std::vector<std::string> lines;
  for (QTextBlock block = form.printmemo->document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(Utf8(block.text()));
  }
  return lines;
}

std::string StatusBarText(TForm1& form) { return Utf8(form.StatusBar->findChild<QLabel*>()->text()); }

// Bytes of the key buffer as numbers, for readable failures.
std::vector<int> Codes(const std::string& buffer) {
  std::vector<int> codes;
  for (unsigned char c : buffer) codes.push_back(c);
  return codes;
}

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
  void FirstRunCreatesTheSettingsAndAnEmptyScreen() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    QCOMPARE(Utf8(form.windowTitle()), std::string("sedma - Překladač Orvena Basicu"));
    QCOMPARE(form.size(), QSize(500, 350));
    std::vector<std::string> lines = ShownLines(form);
    QCOMPARE(lines.size(), std::size_t(24));
    for (const std::string& line : lines) QVERIFY(line.empty());
    QVERIFY(form.printmemo->isReadOnly());
    QCOMPARE(Utf8(form.printmemo->accessibleName()), std::string("Obrazovka"));
    // A new file: the sections in the order voice, sounds, keyboard, echo 0.
    QCOMPARE(fixture.ReadSettings(),
             std::string("[voice]\r\nvoiceallowed=1\r\n[sounds]\r\norvenasounds=1\r\nsndvolume=0\r\n"
                         "[keyboard]\r\nbraillekeys=0\r\necho=0\r\nautochanging=0\r\n"));
    QVERIFY(fixture.messages.empty());
    QVERIFY(form.Voicesubmenu->isEnabled());
    QCOMPARE(form.brailleTables().PrefixCount > 0, true);
    // F2 has the echo mode and the keyboard to read from the first start on.
    QCOMPARE(StatusBarText(form), std::string("Zvuky - Klasická"));
  }

  // A language that the string table does not hold reads as Czech: the
  // captions must never be empty.
  void ALanguageOutsideTheTableReadsAsCzech() {
    for (const char* language : {"7", "0", "2500", "-3000"}) {
      WindowFixture fixture;
      fixture.WriteSettings(std::string("[environment]\r\nlanguage=") + language + "\r\n");
      RecordingForm& form = fixture.Start();
      QCOMPARE(form.LanguageBase(), 1000);
      QCOMPARE(Utf8(form.windowTitle()), std::string("sedma - Překladač Orvena Basicu"));
      QCOMPARE(Utf8(form.Startsubmenu->text()), std::string("&Spustit"));
      QCOMPARE(Utf8(form.printmemo->accessibleName()), std::string("Obrazovka"));
    }
  }

  void MenuCaptionsShortcutsAndTheHiddenItem() {
    WindowFixture fixture;
    fixture.WriteSettings("[environment]\r\nlanguage=2000\r\n");
    RecordingForm& form = fixture.Start();
    struct Item {
      QAction* action;
      const char* caption;
      QKeySequence shortcut;
    };
    const Item items[] = {
        {form.Programmenu->menuAction(), "&Program", {}},
        {form.Startsubmenu, "&Start", QKeySequence("Ctrl+S")},
        {form.anouncetypeitem, "&Read status bar", QKeySequence("F2")},
        {form.exitsubmenu, "&Exit", {}},
        {form.settingsmenu->menuAction(), "&Settings", {}},
        {form.braillekeyboarditem, "&Braille keyboard", QKeySequence("Ctrl+B")},
        {form.keyboardechoitem, "&Echo keyboard", QKeySequence("F1")},
        {form.soundssubmenu, "&Sounds...", QKeySequence("Ctrl+D")},
        {form.Voicesubmenu, "&Voice...", QKeySequence("Ctrl+H")},
        {form.usesapi5submenu, "Use SA&PI5 voice", QKeySequence("Ctrl+P")},
        {form.environmentsubmenu, "&Environment...", QKeySequence("Ctrl+E")},
        {form.helpmenu->menuAction(), "Hel&p", {}},
        {form.aboutsubmenu, "&About", {}},
    };
    for (const Item& item : items) {
      QCOMPARE(Utf8(item.action->text()), std::string(item.caption));
      QCOMPARE(item.action->shortcut(), item.shortcut);
    }
    QVERIFY(!form.autochangeitem->isVisible());
    QVERIFY(!form.autochangeitem->isEnabled());
    QCOMPARE(form.autochangeitem->shortcut(), QKeySequence("Ctrl+A"));
    QCOMPARE(Utf8(form.windowTitle()), std::string("sedma - Orvena Basic Interpreter"));
  }

  void ExistingSettingsSetTheMarksAndTheStatusBar() {
    WindowFixture fixture;
    fixture.WriteSettings(
        "; mine\r\n[Keyboard]\r\nbraillekeys=2\r\necho=2\r\nAutoChanging=1\r\n[Voice]\r\nSAPI5=1\r\n");
    RecordingForm& form = fixture.Start();
    QVERIFY(form.braillekeyboarditem->isChecked());
    QVERIFY(form.keyboard().BrailleKeys);
    QVERIFY(form.usesapi5submenu->isChecked());
    QVERIFY(form.autochangeitem->isChecked());
    QVERIFY(!form.Voicesubmenu->isEnabled());  // the speech service is chosen
    QCOMPARE(StatusBarText(form), std::string("Slova - Braillská"));
    std::string after = fixture.ReadSettings();
    QVERIFY(after.rfind("; mine\r\n[Keyboard]\r\nbraillekeys=1\r\necho=2\r\nAutoChanging=1\r\n", 0) == 0);
    QVERIFY(after.find("orvenasounds=1") != std::string::npos);
  }

  void MissingSoundsEndsTheStartUp() {
    WindowFixture fixture(WindowFixture::Files{.sounds = false});
    RecordingForm form(fixture.Options());
    try {
      form.FormCreate();
      QFAIL("a missing sounds.dat must end the program");
    } catch (const FatalError& error) {
      // Named in full: the player learns where it was looked for.
      QCOMPARE(ErrorText(error, kCzechBase), "Nelze nalézt soubor " + fixture.Path("sounds.dat"));
    }
    QVERIFY(!form.isVisible());
  }

  void AnUnreadableRamImageSkipsNothingElse() {
    // ram.dat that cannot be read: reported; the sound collection and the
    // braille table are loaded all the same (a player without them would
    // be left with a silent program and no braille).
    WindowFixture fixture;
    std::filesystem::create_directory(fixture.Path("ram.dat"));
    RecordingForm& form = fixture.Start();
    QCOMPARE(fixture.messages.size(), std::size_t(1));
    QVERIFY(fixture.messages[0].find("ram.dat") != std::string::npos);
    QVERIFY(form.brailleTables().BrailleCount > 0);
    QVERIFY(form.SoundsLoaded());
    QVERIFY(fixture.ReadSettings().find("[keyboard]") != std::string::npos);
  }

  void MissingBrailleTableIsReportedAndLeavesTheTablesEmpty() {
    WindowFixture fixture(WindowFixture::Files{.braille = false});
    RecordingForm& form = fixture.Start();
    QCOMPARE(fixture.messages.size(), std::size_t(1));
    QCOMPARE(fixture.messages[0], fixture.Path("czech.obt") + ": soubor nebo složka neexistuje");
    QCOMPARE(form.brailleTables().BrailleCount, 0);
    QCOMPARE(form.brailleTables().PrefixCount, 0);
  }

  // Keys go through the real key preview: held keys, modifiers and releases.
  void KeyCodesThroughThePreview_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<std::vector<int>>("expected");
    // +K press, -K release; S=Shift C=Ctrl; arrows U D L R; Sp=Space.
    QTest::newRow("up") << "+U" << std::vector<int>{129};
    QTest::newRow("up then right held") << "+U +R" << std::vector<int>{137};
    QTest::newRow("shift up") << "+S +SU" << std::vector<int>{145};
    QTest::newRow("space left") << "+Sp +L" << std::vector<int>{164};
    QTest::newRow("ctrl left with shift") << "+C +CSL" << std::vector<int>{133};
    QTest::newRow("ctrl right") << "+C +CR" << std::vector<int>{137};
    QTest::newRow("arrow stays after release") << "+U -U" << std::vector<int>{129};
    QTest::newRow("f7 stays after release") << "+F7 -F7" << std::vector<int>{7};
    QTest::newRow("f8 is enter") << "+F8" << std::vector<int>{13};
    QTest::newRow("enter stays after release") << "+Ent -Ent" << std::vector<int>{13};
    QTest::newRow("shift f6") << "+S +SF6" << std::vector<int>{25};
    QTest::newRow("backspace") << "+Bs" << std::vector<int>{8};
    QTest::newRow("f7") << "+F7" << std::vector<int>{7};
    QTest::newRow("escape") << "+Esc -Esc" << std::vector<int>{27};
    QTest::newRow("shift alone empties") << "+Ent +S" << std::vector<int>{};
    QTest::newRow("letter at release") << "+a" << std::vector<int>{};
    QTest::newRow("letter released") << "+a -a" << std::vector<int>{'a'};
    QTest::newRow("overlapping letters") << "+a +b -a -b" << std::vector<int>{'b'};
    QTest::newRow("czech letter") << "+č -č" << std::vector<int>{0xE8};
  }
  void KeyCodesThroughThePreview() {
    QFETCH(QString, script);
    QFETCH(std::vector<int>, expected);
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    Qt::KeyboardModifiers held;
    for (const QString& step : script.split(' ')) {
      bool press = step.startsWith('+');
      QString name = step.mid(1);
      Qt::KeyboardModifiers modifiers = held;
      int key = 0;
      QString text;
      static const std::map<QString, int> named = {
          {"U", Qt::Key_Up},       {"D", Qt::Key_Down},       {"L", Qt::Key_Left},    {"R", Qt::Key_Right},
          {"Sp", Qt::Key_Space},   {"F6", Qt::Key_F6},        {"F7", Qt::Key_F7},     {"F8", Qt::Key_F8},
          {"Ent", Qt::Key_Return}, {"Bs", Qt::Key_Backspace}, {"Esc", Qt::Key_Escape}};
      // Modifier letters lead a name: "CSL" is Ctrl+Shift+Left.
      while (name.size() > 1 && (name[0] == 'C' || name[0] == 'S') && name != "Sp") {
        modifiers |= name[0] == 'C' ? Qt::ControlModifier : Qt::ShiftModifier;
        name = name.mid(1);
      }
      if (name == "S" || name == "C") {
        key = name == "S" ? Qt::Key_Shift : Qt::Key_Control;
        if (press) held |= name == "S" ? Qt::ShiftModifier : Qt::ControlModifier;
      } else if (named.count(name)) {
        key = named.at(name);
        if (key == Qt::Key_Return) text = "\r";
        if (key == Qt::Key_Backspace) text = "\b";
        if (key == Qt::Key_Escape) text = "\x1b";
        if (key == Qt::Key_Space) text = " ";
      } else {
        text = name;
        key = name == "č" ? 0x10c : Qt::Key_A + (name[0].unicode() - 'a');
      }
      QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
      QApplication::sendEvent(form.printmemo, &event);
    }
    QCOMPARE(Codes(form.runtime().KeyBuffer), expected);
  }

  void BrailleChordThroughThePreview() {
    WindowFixture fixture;
    fixture.WriteSettings("[keyboard]\r\nbraillekeys=1\r\n");
    RecordingForm& form = fixture.Start();
    // F and D together, released one after the other: dots 12 are "b".
    QTest::keyPress(form.printmemo, Qt::Key_F, Qt::NoModifier);
    QTest::keyPress(form.printmemo, Qt::Key_D, Qt::NoModifier);
    QTest::keyRelease(form.printmemo, Qt::Key_D, Qt::NoModifier);
    QCOMPARE(form.runtime().KeyBuffer, std::string("b"));
    QTest::keyRelease(form.printmemo, Qt::Key_F, Qt::NoModifier);
    QCOMPARE(form.runtime().KeyBuffer, std::string("b"));
  }

  // X repeats the last key of a chord held down as a release and a press of
  // the same moment, which Qt does not always mark as a repeat: the chord
  // types once, at the first of those releases, and nothing more until a key
  // is pressed again for real; a release and a press of two moments (a chord
  // typed twice) type twice.
  void AHeldChordTypesOnce() {
    WindowFixture fixture;
    fixture.WriteSettings("[keyboard]\r\nbraillekeys=1\r\n");
    RecordingForm& form = fixture.Start();
    auto send = [&form](QEvent::Type type, Qt::Key key, const QString& text, ulong moment, bool marked = false) {
      QKeyEvent event(type, key, Qt::NoModifier, text, marked);
      event.setTimestamp(moment);
      QApplication::sendEvent(form.printmemo, &event);
    };
    std::string& typed = form.runtime().KeyBuffer;
    send(QEvent::KeyPress, Qt::Key_F, "f", 1000);
    send(QEvent::KeyPress, Qt::Key_D, "d", 1010);
    for (ulong repeat = 0; repeat < 5; ++repeat) {
      // Some of them Qt marks as repeats.
      const bool marked = repeat == 2 || repeat == 3;
      send(QEvent::KeyRelease, Qt::Key_D, "d", 1700 + 40 * repeat, marked);
      send(QEvent::KeyPress, Qt::Key_D, "d", 1700 + 40 * repeat, marked);
      // Taken by the program as it comes, as a game's key poll takes it.
      QCOMPARE(typed, std::string(repeat == 0 ? "b" : ""));
      typed.clear();
    }
    send(QEvent::KeyRelease, Qt::Key_D, "d", 2500);
    send(QEvent::KeyRelease, Qt::Key_F, "f", 2510);
    QCOMPARE(typed, std::string());
    // Held where Qt marks every repeat (Wayland): the real release types.
    send(QEvent::KeyPress, Qt::Key_F, "f", 2700);
    send(QEvent::KeyPress, Qt::Key_D, "d", 2710);
    for (ulong repeat = 0; repeat < 3; ++repeat) {
      send(QEvent::KeyRelease, Qt::Key_D, "d", 2750 + 20 * repeat, true);
      send(QEvent::KeyPress, Qt::Key_D, "d", 2750 + 20 * repeat, true);
      QCOMPARE(typed, std::string());
    }
    send(QEvent::KeyRelease, Qt::Key_D, "d", 2900);
    QCOMPARE(typed, std::string("b"));
    typed.clear();
    send(QEvent::KeyRelease, Qt::Key_F, "f", 2910);
    // The same chord twice, quickly: typed twice.
    for (ulong again : {3000, 3200}) {
      send(QEvent::KeyPress, Qt::Key_F, "f", again);
      send(QEvent::KeyPress, Qt::Key_D, "d", again + 10);
      send(QEvent::KeyRelease, Qt::Key_D, "d", again + 80);
      QCOMPARE(typed, std::string("b"));
      typed.clear();
      send(QEvent::KeyRelease, Qt::Key_F, "f", again + 90);
      QCOMPARE(typed, std::string());
    }
  }

  void MenuShortcutKeysNeverReachTheHandlers() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    // Disabled (as during a run) and hidden items take their keys too.
    form.Startsubmenu->setEnabled(false);
    for (Qt::Key key : {Qt::Key_S, Qt::Key_A}) {
      QTest::keyPress(form.printmemo, key, Qt::ControlModifier);
      QCOMPARE(form.keyboard().KeyText, std::string());
      QTest::keyRelease(form.printmemo, key, Qt::ControlModifier);
      // Had the press been typed, its release would deliver the character.
      QCOMPARE(Codes(form.runtime().KeyBuffer), std::vector<int>{});
    }
    QVERIFY(form.events.empty());
  }

  void BrailleSwitchSoundsSpeaksAndStores() {
    WindowFixture fixture;
    fixture.WriteSettings("[keyboard]\r\nautochanging=1\r\necho=1\r\n");
    RecordingForm& form = fixture.Start();
    QTest::keyClick(form.printmemo, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(form.events, (std::vector<std::string>{"tone 400", "tone 600", "say Braillská"}));
    QVERIFY(form.braillekeyboarditem->isChecked());
    QVERIFY(form.keyboard().BrailleKeys);
    QVERIFY(!form.autochangeitem->isChecked());
    QCOMPARE(StatusBarText(form), std::string("Znaky - Braillská"));
    QVERIFY(fixture.ReadSettings().find("braillekeys=1\r\n") != std::string::npos);
    QVERIFY(fixture.ReadSettings().find("autochanging=0\r\n") != std::string::npos);
    form.events.clear();
    QTest::keyClick(form.printmemo, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(form.events, (std::vector<std::string>{"tone 600", "tone 400", "say Klasická"}));
    QCOMPARE(StatusBarText(form), std::string("Znaky - Klasická"));
  }

  void EchoCyclesAndTheStatusBarIsRead() {
    WindowFixture fixture;
    fixture.WriteSettings("[keyboard]\r\necho=1\r\n[environment]\r\nlanguage=2000\r\n");
    RecordingForm& form = fixture.Start();
    for (int i = 0; i < 3; ++i) QTest::keyClick(form.printmemo, Qt::Key_F1);
    QTest::keyClick(form.printmemo, Qt::Key_F2);
    QCOMPARE(form.events, (std::vector<std::string>{"say Words", "say Sounds", "say Chars", "say Chars - Classic"}));
    QCOMPARE(StatusBarText(form), std::string("Chars - Classic"));
    QVERIFY(fixture.ReadSettings().find("echo=1\r\n") != std::string::npos);
  }

  void SpeechServiceSwitch() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    QTest::keyClick(form.printmemo, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(form.usesapi5submenu->isChecked());
    QVERIFY(!form.Voicesubmenu->isEnabled());
    QVERIFY(fixture.ReadSettings().find("SAPI5=1\r\n") != std::string::npos);
    QTest::keyClick(form.printmemo, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(form.Voicesubmenu->isEnabled());
    QVERIFY(fixture.ReadSettings().find("SAPI5=0\r\n") != std::string::npos);
    QCOMPARE(form.events, (std::vector<std::string>{"tone 400", "tone 600", "tone 600", "tone 400"}));
  }

  // Whether the dialogs leave announcing to a screen reader: the player's
  // setting, or the desktop's word without one; the Settings switch stores
  // the player's choice, confirmed by the tones of the other switches.
  void TheScreenReaderSwitch_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("runs");
    QTest::newRow("no setting, no word") << "" << false << false;
    QTest::newRow("no setting, the desktop's word") << "" << true << true;
    QTest::newRow("set, the desktop silent") << "screenreader=1" << false << true;
    QTest::newRow("unset against the desktop") << "screenreader=0" << true << false;
    QTest::newRow("not a setting") << "screenreader=yes" << true << true;
    QTest::newRow("out of range") << "screenreader=2" << false << false;
  }
  void TheScreenReaderSwitch() {
    QFETCH(QString, setting);
    QFETCH(bool, desktop);
    QFETCH(bool, runs);
    WindowFixture fixture;
    fixture.WriteSettings("[environment]\r\n" + setting.toStdString() + "\r\n");
    fixture.desktopScreenReader = desktop;
    RecordingForm& form = fixture.Start();
    QCOMPARE(form.screenreaderitem->isChecked(), runs);
    QCOMPARE(form.ScreenReaderRuns(), runs);
    form.screenreaderitem->trigger();
    QCOMPARE(form.ScreenReaderRuns(), !runs);
    QVERIFY(fixture.ReadSettings().find(runs ? "screenreader=0\r\n" : "screenreader=1\r\n") != std::string::npos);
    QCOMPARE(form.events, runs ? (std::vector<std::string>{"tone 600", "tone 400"})
                               : (std::vector<std::string>{"tone 400", "tone 600"}));
  }

  void AKeyEndsATone() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    bool pressedDuringTone = false;
    bool guardFired = false;
    QTimer::singleShot(200, &form, [&] {
      pressedDuringTone = form.deviceSounds()->TonePlaying();
      QTest::keyClick(form.printmemo, Qt::Key_Left);
    });
    // Should the key not end it, the guard does, and the test fails.
    QTimer::singleShot(60000, &form, [&] {
      guardFired = true;
      form.deviceSounds()->EndTone();
    });
    form.PlayTones({400}, 600000, 3);
    QVERIFY(pressedDuringTone);
    QVERIFY(!guardFired);
    QVERIFY(!form.deviceSounds()->TonePlaying());
  }

  // A Start held back behind a wait, run once the window's close has been
  // accepted, would play a game in a window that is gone, with no key to end
  // it: it starts nothing.
  void AStartAfterTheCloseRunsNoGame() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    QVERIFY(form.close());
    form.events.clear();
    bool played = false;
    form.onClick = [&](std::int64_t) {
      played = true;
      QTest::keyClick(form.printmemo, Qt::Key_Escape);  // ends the game, should one run
    };
    form.StartsubmenuClick();
    form.onClick = nullptr;
    QVERIFY(!played);
    QCOMPARE(form.events, std::vector<std::string>{});
  }

  void ASettingsWriteThatFailsIsReportedAndStopsTheCommand() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    std::filesystem::remove(fixture.Path("sedma.ini"));
    std::filesystem::create_directory(fixture.Path("sedma.ini"));
    QTest::keyClick(form.printmemo, Qt::Key_F1);
    QCOMPARE(fixture.messages, std::vector<std::string>{"Nelze zapsat do souboru " + fixture.Path("sedma.ini") +
                                                        ": je to složka, ne soubor"});
    QCOMPARE(StatusBarText(form), std::string("Znaky - Klasická"));  // set before the write
  }

  // A whole run: keys reach the game while it waits, the menu is disabled
  // during the run and enabled after it, "ready" closes it.
  void StartRunsTheGameUntilEscape() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    std::vector<bool> startEnabledDuringRun;
    QTimer keys;
    int step = 0;
    QObject::connect(&keys, &QTimer::timeout, [&] {
      startEnabledDuringRun.push_back(form.Startsubmenu->isEnabled() || form.Voicesubmenu->isEnabled() ||
                                      form.helpmenu->menuAction()->isEnabled());
      // "a": the rules are known; then Escape ends the game at the player's turn.
      Qt::Key key = step++ == 0 ? Qt::Key_A : Qt::Key_Escape;
      QTest::keyClick(form.printmemo, key, Qt::NoModifier);
    });
    keys.start(400);
    QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);  // returns when the run ends
    keys.stop();
    QVERIFY(!startEnabledDuringRun.empty());
    for (bool enabled : startEnabledDuringRun) QVERIFY(!enabled);
    QVERIFY(form.Startsubmenu->isEnabled());
    QVERIFY(form.Voicesubmenu->isEnabled());
    QVERIFY(form.helpmenu->menuAction()->isEnabled());
    QCOMPARE(form.events.back(), std::string("say hotovo"));
    std::vector<std::string> lines = ShownLines(form);
    QVERIFY(std::any_of(lines.begin(), lines.end(),
                        [](const std::string& line) { return line.find("hotovo") != std::string::npos; }));
    QVERIFY(fixture.messages.empty());
  }

  void ARunThatAnErrorEndsLeavesTheProgramIdle() {
    WindowFixture fixture;
    std::string data = ReadBytes(fixture.Path("data.dta"));
    data.replace(data.rfind("2\r\n"), 1, "x");  // the last number no longer converts
    WriteBytes(fixture.Path("data.dta"), data);
    RecordingForm& form = fixture.Start();
    QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture.messages.size(), std::size_t(1));
    QVERIFY(fixture.messages[0].find("'x'") != std::string::npos);
    QVERIFY(form.Startsubmenu->isEnabled());
    QVERIFY(form.soundssubmenu->isEnabled());
    QVERIFY(std::find(form.events.begin(), form.events.end(), "say hotovo") == form.events.end());
  }

  void ExitWritesTheMemoryImage() {
    WindowFixture fixture;
    RecordingForm& form = fixture.Start();
    form.runtime().Ram[100] = 7;
    form.exitsubmenu->trigger();
    QVERIFY(!form.isVisible());
    std::string ram = ReadBytes(fixture.Path("ram.dat"));
    QCOMPARE(ram.size(), std::size_t(65536));
    QCOMPARE(int(ram[100]), 7);
  }

  // Each way out when ram.dat cannot be written: the reason is shown, then
  // the question in the interface's language; No keeps the program running.
  // (Yes ends the process: the end-to-end tests see that.)
  void AWayOutThatCannotWriteAsksAndNoKeepsTheWindowOpen_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("language");
    QTest::newRow("close, Czech") << "close" << 1000;
    QTest::newRow("Exit, English") << "exit" << 2000;
    QTest::newRow("Alt+F4, Slovak") << "alt+f4" << 3000;
  }
  void AWayOutThatCannotWriteAsksAndNoKeepsTheWindowOpen() {
    QFETCH(QString, way);
    QFETCH(int, language);
    WindowFixture fixture;
    fixture.WriteSettings("[environment]\nlanguage=" + std::to_string(language) + "\n");
    std::vector<std::string> questions;
    SetQuestionHandler([&questions](const QString& text) {
      questions.push_back(text.toStdString());
      return false;
    });
    struct Restore {
      ~Restore() { SetQuestionHandler(nullptr); }
    } restore;
    RecordingForm& form = fixture.Start();
    std::filesystem::create_directory(fixture.Path("ram.dat"));
    if (way == "close") {
      QVERIFY(!form.close());
    } else if (way == "exit") {
      form.exitsubmenu->trigger();
    } else {
      QTest::keyClick(form.printmemo, Qt::Key_F4, Qt::AltModifier);
    }
    QVERIFY(form.isVisible());
    QCOMPARE(fixture.messages.size(), std::size_t(1));
    QVERIFY(fixture.messages[0].find("ram.dat") != std::string::npos);
    QCOMPARE(questions, std::vector<std::string>{
                            Cp1250ToUtf8(GetProgramMessage(ProgramMessage::EndWithoutSavingMemory, language))});
  }

  // A settings file the player made read-only keeps its bytes: start-up says
  // it cannot be written and the window goes on, as does a menu switch.
  void ReadOnlySettingsAreNeverReplaced() {
    WindowFixture fixture;
    const std::string mine = "; mine\r\n[keyboard]\r\nbraillekeys=0\r\n";
    fixture.WriteSettings(mine);
    std::filesystem::permissions(fixture.Path("sedma.ini"), std::filesystem::perms::others_read |
                                                                std::filesystem::perms::group_read |
                                                                std::filesystem::perms::owner_read);
    const std::string refused = "Nelze zapsat do souboru " + fixture.Path("sedma.ini") + ": přístup odepřen";
    RecordingForm& form = fixture.Start();
    QCOMPARE(fixture.messages, std::vector<std::string>{refused});
    QVERIFY(form.isVisible());
    // Said once for the run: the menu switch goes on without a second box.
    QTest::keyClick(form.printmemo, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(fixture.messages, std::vector<std::string>{refused});
    QVERIFY(form.keyboard().BrailleKeys);
    QVERIFY(form.isVisible());
    QCOMPARE(fixture.ReadSettings(), mine);
    QCOMPARE(std::filesystem::status(fixture.Path("sedma.ini")).permissions(), std::filesystem::perms::others_read |
                                                                                   std::filesystem::perms::group_read |
                                                                                   std::filesystem::perms::owner_read);
  }

  // A read-only ram.dat at Exit: the system's reason in a message box, the
  // file as it was, the window still there when the player answers No to
  // ending without it.
  void ExitWithAReadOnlyRamImageKeepsTheFileAndTheWindow() {
    WindowFixture fixture;
    SetQuestionHandler([](const QString&) { return false; });
    struct Restore {
      ~Restore() { SetQuestionHandler(nullptr); }
    } restore;
    const std::string image(65536, '\x05');
    WriteBytes(fixture.Path("ram.dat"), image);
    std::filesystem::permissions(fixture.Path("ram.dat"), std::filesystem::perms::owner_read);
    RecordingForm& form = fixture.Start();
    QVERIFY(fixture.messages.empty());
    form.runtime().Ram[100] = 7;
    form.exitsubmenu->trigger();
    QVERIFY(!fixture.messages.empty());
    QCOMPARE(fixture.messages[0], fixture.Path("ram.dat") + ": přístup odepřen");
    QVERIFY(form.isVisible());
    QCOMPARE(ReadBytes(fixture.Path("ram.dat")), image);
  }
};

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
