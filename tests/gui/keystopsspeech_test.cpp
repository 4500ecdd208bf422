// Any key stops the voice: the main window speaks with the real espeak-ng voice
// on a loopback device that is mixed in real time, a key is typed through the
// window's own key handling once the voice is heard, and what was mixed after
// it is checked, period by period.
#include <memory>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dialogs/messagebox.h"
#include "runtime/cp1250.h"
#include "shell/tform1.h"
#include "sound/dxsound.h"
#include "speech/loopbackrecorder.h"
#include "speech/speechoutput.h"
#include "support/tempfiles.h"

using namespace sedma;
using namespace sedma::test;

namespace {

// Long enough (about ten seconds) that a voice left running is still heard
// long after the key.
const std::string kLongText =
    Cp("Karty jsou rozdány. Hraje se sedma, sedma bije všechny karty. Desítky a esa se počítají, "
       "kdo má víc bodů, vyhrává. Vynášíš ty: vyber kartu šipkami a zahraj ji klávesou F8.");

}  // namespace

class KeyStopsSpeechTest : public QObject {
  Q_OBJECT

 private slots:
  void AKeyDuringSpeechSilencesItWithinOneMixerPeriod_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // A typed letter, a key with no character, the program's own Esc, and a
    // key with Shift held.
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier);
    QTest::newRow("arrow") << int(Qt::Key_Right) << int(Qt::NoModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier);
  }

  void AKeyDuringSpeechSilencesItWithinOneMixerPeriod() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTemporaryDir dir;
    // The folder and the message recorder are put back however the test ends.
    struct Restore {
      QString dir = QDir::currentPath();
      ~Restore() {
        SetMessageHandler(nullptr);
        QDir::setCurrent(dir);
      }
    } restore;
    WriteBytes(dir.filePath("sounds.dat").toStdString(), ReadBytes(SEDMA_SOUNDS_FILE));
    WriteBytes(dir.filePath("czech.obt").toStdString(), ReadBytes(SEDMA_DATA_DIR "/czech.obt"));
    QDir::setCurrent(dir.path());
    std::vector<QString> messages;
    SetMessageHandler([&messages](const QString& text, bool) { messages.push_back(text); });

    // The window owns the device; the recorder, which mixes it, goes first.
    std::unique_ptr<TForm1> form;
    LoopbackRecorder recorder;
    FormOptions options;
    options.settingsPath = dir.filePath("sedma.ini").toStdString();
    options.openSound = [&recorder](TDXSound& sound) { sound.Initialize(recorder.GiveDevice()); };
    form = std::make_unique<TForm1>(options);
    form->FormCreate();
    form->show();
    form->activateWindow();
    form->printmemo->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->Speech().VoiceAllowed());
    form->Speech().PickSapi4Voice("");
    form->Speech().SelectSapi4Voice();

    // A quarter of a second into the voice, the key: on the main thread, in
    // the window's wait for the speech, as a player's key arrives.
    std::optional<std::size_t> keyAt;
    recorder.OnFirstSound([&] {
      QMetaObject::invokeMethod(
          form.get(),
          [&] {
            QTimer::singleShot(250, form.get(), [&] {
              keyAt = recorder.AtFrame(
                  [&] { QTest::keyClick(form->printmemo, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
            });
          },
          Qt::QueuedConnection);
    });
    std::size_t from = recorder.FramesMixed();
    form->SpeakAndWait(kLongText);
    QVERIFY2(keyAt.has_value(), "the wait ended before the key");
    // What would still be spoken had the key not stopped it.
    recorder.WaitFrames(LoopbackRecorder::kRate);
    std::vector<float> heard = recorder.Heard();
    QVERIFY(FirstSound(heard, from) >= 0);
    QVERIFY(FirstSound(heard, from) < static_cast<long>(*keyAt));
    long last = LastSound(heard, from);
    QVERIFY2(
        last < static_cast<long>(*keyAt + LoopbackRecorder::kPeriodFrames),
        qPrintable(
            QStringLiteral("heard %1 ms after the key").arg((last - long(*keyAt)) * 1000 / LoopbackRecorder::kRate)));
    QVERIFY(messages.empty());
  }
};

QTEST_MAIN(KeyStopsSpeechTest)
#include "keystopsspeech_test.moc"
