// The end of start-up as a player without a sound card meets it, and the voice
// chosen before the first game: the window and its dialogs on the offscreen
// platform, the audio device opened through the window's options.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "dialogs/languagedialog.h"
#include "dialogs/messagebox.h"
#include "dialogs/soundsdialog.h"
#include "dialogs/taboutbox.h"
#include "dialogs/voicedialog.h"
#include "gui/windowfixture.h"
#include "locale/programmessages.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "speech/speechoutput.h"
#include "speech/ttsmodeinfo.h"

using namespace sedma;
using namespace sedma::test;

namespace {

// A computer without a sound card, as OpenAL meets it.
void NoSoundCard(TDXSound&) { throw SoundError("no sound device can be opened"); }

std::string Utf8(const QString& text) { return text.toStdString(); }

std::string ScreenText(TForm1& form) { return Utf8(form.printmemo->toPlainText()); }

// The dialogs as the program makes them after the main window.
struct Dialogs {
  explicit Dialogs(TForm1& form)
      : form3(form, &form), form4(form, form.Voice(), &form), form5(form, form.Voice(), &form), about(form, &form) {}
  void Attach(TForm1& form) { form.AttachDialogs(&form3, &form4, &form5, &about); }
  TForm3 form3;
  TForm4 form4;
  TForm5 form5;
  TAboutbox about;
};

// Plays a game to its end by keys sent while it waits: "a" (the rules are
// known), then Escape at the player's turn.
void PlayAGameToItsEnd(TForm1& form) {
  QTimer keys;
  int step = 0;
  QObject::connect(&keys, &QTimer::timeout,
                   [&] { QTest::keyClick(form.printmemo, step++ == 0 ? Qt::Key_A : Qt::Key_Escape, Qt::NoModifier); });
  keys.start(400);
  QTest::keyClick(form.printmemo, Qt::Key_S, Qt::ControlModifier);  // returns when the run ends
  keys.stop();
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  // The voices do not depend on the sound card: a first start without one
  // allows the voice, says what is wrong once, in the menus' language, and
  // loads the rest (the braille table) as usual.
  void FirstStartWithoutASoundCard_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("language");
    QTest::newRow("no settings file") << QString() << 1000;
    QTest::newRow("english") << "[environment]\r\nlanguage=2000\r\n" << 2000;
    QTest::newRow("slovak") << "[environment]\r\nlanguage=3000\r\n" << 3000;
  }
  void FirstStartWithoutASoundCard() {
    QFETCH(QString, settings);
    QFETCH(int, language);
    WindowFixture fixture;
    if (!settings.isEmpty()) fixture.WriteSettings(settings.toStdString());
    fixture.openSound = NoSoundCard;
    RecordingForm& form = fixture.Start();
    QCOMPARE(fixture.messages, std::vector<std::string>{
                                   Cp1250ToUtf8(GetProgramMessage(ProgramMessage::SoundDeviceUnavailable, language))});
    QVERIFY(fixture.ReadSettings().find("voiceallowed=1\r\n") != std::string::npos);
    QVERIFY(form.Speech().VoiceAllowed());
    QVERIFY(form.Speech().Sapi4Available());
    QVERIFY(form.Voicesubmenu->isEnabled());
    QVERIFY(!form.SoundsLoaded());
    QVERIFY(form.brailleTables().PrefixCount > 0);
    QVERIFY(!form.StatusText().empty());
  }

  // The braille keyboard types whether or not there is a sound card.
  void BrailleChordsTypeWithoutASoundCard() {
    WindowFixture fixture;
    fixture.WriteSettings("[keyboard]\r\nbraillekeys=1\r\n");
    fixture.openSound = NoSoundCard;
    RecordingForm& form = fixture.Start();
    for (auto [keys, typed] : {std::pair{std::vector<Qt::Key>{Qt::Key_F}, "a"},
                               {std::vector<Qt::Key>{Qt::Key_F, Qt::Key_D}, "b"},
                               {std::vector<Qt::Key>{Qt::Key_F, Qt::Key_S}, "k"}}) {
      form.runtime().KeyBuffer.clear();
      for (Qt::Key key : keys) QTest::keyPress(form.printmemo, key);
      for (Qt::Key key : keys) QTest::keyRelease(form.printmemo, key);
      QCOMPARE(form.runtime().KeyBuffer, std::string(typed));
    }
  }

  // With a stored voice and no sound card the game runs to its end on the
  // screen, silently; the device is tried again at Start.
  void StartRunsSilentlyWithoutASoundCard() {
    WindowFixture fixture;
    fixture.WriteSettings("[Voice]\r\nperson=Czech\r\n");
    int tries = 0;
    fixture.openSound = [&tries](TDXSound& sound) {
      ++tries;
      NoSoundCard(sound);
    };
    RecordingForm& form = fixture.Start();
    Dialogs dialogs(form);
    dialogs.Attach(form);
    QCOMPARE(tries, 1);
    QVERIFY(form.Speech().SpeechReady());
    PlayAGameToItsEnd(form);
    QCOMPARE(tries, 2);
    QVERIFY(ScreenText(form).find("hotovo") != std::string::npos);
    QCOMPARE(fixture.messages.size(), std::size_t(1));  // the sound device, once
    QVERIFY(form.Startsubmenu->isEnabled());
  }

  // A device that can be opened later is taken at the next Start: the device
  // sounds are loaded and the voice plays on it.
  void ADeviceThatComesLaterIsTakenAtStart() {
    WindowFixture fixture;
    int tries = 0;
    fixture.openSound = [&tries](TDXSound& sound) {
      if (++tries == 1) NoSoundCard(sound);
      sound.Initialize();  // OpenAL's null device in these tests
    };
    RecordingForm& form = fixture.Start();
    Dialogs dialogs(form);
    dialogs.Attach(form);
    QVERIFY(!form.SoundsLoaded());
    PlayAGameToItsEnd(form);
    QCOMPARE(tries, 2);
    QVERIFY(form.SoundsLoaded());
    QVERIFY(AudioDevice::Current() != nullptr);
  }

  // Between games the device is tried again before a text is spoken (F2
  // here), at most once a second: the keys never wait for it.
  void ADeviceThatComesLaterIsTakenBeforeSpeaking() {
    WindowFixture fixture;
    int tries = 0;
    fixture.openSound = [&tries](TDXSound& sound) {
      if (++tries == 1) NoSoundCard(sound);
      sound.Initialize();
    };
    TForm1 form(fixture.Options());  // speaks for real: the null device plays nothing
    form.FormCreate();
    QCOMPARE(tries, 1);
    QTest::qWait(1100);
    form.anouncetypeitem->trigger();
    QCOMPARE(tries, 2);
    QVERIFY(form.SoundsLoaded());
  }

  // The voice is chosen at the end of start-up, as the Start command chooses
  // it, so that the commands that speak are heard before the first game.
  void TheVoiceIsChosenAtTheEndOfStartUp_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("voice");   // empty: none chosen
    QTest::addColumn<QString>("stored");  // the person in the file afterwards
    QTest::newRow("first start") << QString() << "zlw/cs"
                                 << "person=Czech";
    QTest::newRow("stored voice") << "[Voice]\r\nperson=slovak\r\n"
                                  << "zlw/sk"
                                  << "person=slovak";
    QTest::newRow("voice not allowed") << "[voice]\r\nvoiceallowed=0\r\n" << QString() << QString();
    QTest::newRow("speech service chosen") << "[Voice]\r\nsapi5=1\r\n" << QString() << QString();
  }
  void TheVoiceIsChosenAtTheEndOfStartUp() {
    QFETCH(QString, settings);
    QFETCH(QString, voice);
    QFETCH(QString, stored);
    WindowFixture fixture;
    if (!settings.isEmpty()) fixture.WriteSettings(settings.toStdString());
    RecordingForm& form = fixture.Start();
    Dialogs dialogs(form);
    QVERIFY(form.Speech().SelectedVoice() == nullptr);
    dialogs.Attach(form);
    if (voice.isEmpty()) {
      QVERIFY(form.Speech().SelectedVoice() == nullptr);
      QVERIFY(fixture.ReadSettings().find("person=") == std::string::npos);
    } else {
      QVERIFY(form.Speech().SelectedVoice() != nullptr);
      QCOMPARE(form.Speech().SelectedVoice()->modeId, voice.toStdString());
      QVERIFY(fixture.ReadSettings().find(stored.toStdString() + "\r\n") != std::string::npos);
    }
    QVERIFY(fixture.messages.empty());
  }

  // A settings file the player made read-only: said once, and start-up goes
  // on with every later step (the memory image, the sounds, the braille
  // table, the voice); the commands that write settings go on with their
  // change in force, say nothing more, and the file keeps its bytes. The
  // player's memory comes back at Exit with what the run changed in it.
  void AReadOnlySettingsFileIsSaidOnceAndCostsNothing() {
    WindowFixture fixture;
    const std::string settings = "; frozen\r\n[keyboard]\r\nbraillekeys=1\r\necho=2\r\n";
    fixture.WriteSettings(settings);
    std::filesystem::permissions(fixture.Path("sedma.ini"), std::filesystem::perms(0444));
    std::string image(65536, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 + 1);
    WriteBytes(fixture.Path("ram.dat"), image);

    RecordingForm& form = fixture.Start();
    Dialogs dialogs(form);
    dialogs.Attach(form);  // stores the voice it picks: a second failed write
    const std::string refused = "Nelze zapsat do souboru " + fixture.Path("sedma.ini") + ": přístup odepřen";
    QCOMPARE(fixture.messages, std::vector<std::string>{refused});
    QVERIFY(form.RamLoaded());
    QVERIFY(std::equal(image.begin(), image.end(), form.runtime().Ram.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    QVERIFY(form.SoundsLoaded());
    QVERIFY(form.brailleTables().PrefixCount > 0);
    QVERIFY(form.Speech().SelectedVoice() != nullptr);
    QCOMPARE(form.EchoMode(), 2);
    QVERIFY(form.keyboard().BrailleKeys);

    // Each command goes to its end, its status bar included.
    QTest::keyClick(form.printmemo, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!form.keyboard().BrailleKeys);
    // "Words - Classic": the echo names from 48, the classic keyboard at 53.
    QCOMPARE(form.StatusText(), GetString(form.LanguageBase(), 50) + " - " + GetString(form.LanguageBase(), 53));
    QTest::keyClick(form.printmemo, Qt::Key_F1);
    QCOMPARE(form.EchoMode(), 0);
    QCOMPARE(form.Settings().ReadInt("keyboard", "echo", 1), 0);  // in force for the run
    QCOMPARE(fixture.messages, std::vector<std::string>{refused});
    QCOMPARE(fixture.ReadSettings(), settings);

    form.runtime().Ram[100] = 0xEE;
    form.exitsubmenu->trigger();
    QCOMPARE(fixture.messages, std::vector<std::string>{refused});
    QVERIFY(!form.isVisible());
    image[100] = '\xEE';
    QVERIFY(ReadBytes(fixture.Path("ram.dat")) == image);
    QCOMPARE(fixture.ReadSettings(), settings);
  }

  // A ram.dat that cannot be read is said once, start-up goes on with the
  // sounds and the braille table, and no way out writes the empty image over
  // it: Exit and a closed window leave it as it was, and ask nothing.
  void AnUnreadableRamImageIsSaidOnceAndKept_data() {
    QTest::addColumn<bool>("folder");  // else a file the player may not read
    QTest::addColumn<bool>("close");   // else Exit
    QTest::newRow("folder in its place, Exit") << true << false;
    QTest::newRow("folder in its place, window closed") << true << true;
    QTest::newRow("not readable, Exit") << false << false;
    QTest::newRow("not readable, window closed") << false << true;
  }
  void AnUnreadableRamImageIsSaidOnceAndKept() {
    QFETCH(bool, folder);
    QFETCH(bool, close);
    WindowFixture fixture;
    const std::string ram = fixture.Path("ram.dat");
    const std::string image(65536, '\x2A');
    std::string reason;
    if (folder) {
      std::filesystem::create_directory(ram);
      reason = "je to složka, ne soubor";
    } else {
      WriteBytes(ram, image);
      std::filesystem::permissions(ram, std::filesystem::perms::owner_write);
      if (!ReadBytes(ram).empty()) QSKIP("permissions do not stop this account (run without the override)");
      reason = "přístup odepřen";
    }
    int asked = 0;
    SetQuestionHandler([&asked](const QString&) { return ++asked, false; });
    struct Restore {
      ~Restore() { SetQuestionHandler(nullptr); }
    } restore;

    RecordingForm& form = fixture.Start();
    QCOMPARE(fixture.messages, std::vector<std::string>{ram + ": " + reason});
    QVERIFY(!form.RamLoaded());
    QVERIFY(form.SoundsLoaded());
    QVERIFY(form.brailleTables().PrefixCount > 0);
    form.runtime().Ram[0] = 1;
    if (close) {
      form.close();
    } else {
      form.exitsubmenu->trigger();
    }
    QVERIFY(!form.isVisible());
    QCOMPARE(asked, 0);
    QCOMPARE(fixture.messages.size(), std::size_t(1));
    if (folder) {
      QVERIFY(std::filesystem::is_directory(ram));
    } else {
      std::filesystem::permissions(ram, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      QVERIFY(ReadBytes(ram) == image);
    }
  }

  // A stored voice that is not installed ends the program at start-up, as
  // the Start command would, with its message.
  void AStoredVoiceNotInstalledEndsTheStartUp() {
    WindowFixture fixture;
    fixture.WriteSettings("[Voice]\r\nperson=Vulcan\r\n[environment]\r\nlanguage=2000\r\n");
    RecordingForm& form = fixture.Start();
    Dialogs dialogs(form);
    try {
      dialogs.Attach(form);
      QFAIL("a voice that is not installed must end the program");
    } catch (const FatalError& error) {
      QCOMPARE(std::string(error.what()), std::string("Can't find the voice specified in the ini file: Vulcan"));
    }
  }
};

QTEST_MAIN(StartUpTest)
#include "startup_test.moc"
