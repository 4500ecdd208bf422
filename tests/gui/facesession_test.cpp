// The window's face of the device session meeting the cases the terminal
// meets too (device/facecases.h): a late sound card taken at Start, and a lost
// speech service whose texts the espeak-ng voice says, told once. The window
// plays on a loopback device that a recorder mixes in real time.
#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "device/facecases.h"
#include "gui/windowfixture.h"
#include "locale/programmessages.h"
#include "runtime/cp1250.h"
#include "sound/audiodevice.h"
#include "sound/dxsound.h"
#include "speech/loopbackrecorder.h"

using namespace sedma;
using namespace sedma::test;

namespace {

// The whole window with its real voice (not the recording form's), on a
// loopback device that fails to open failingOpens times first. Its data.dta
// fails at the first read: a Start ends as an error ends a run.
struct Window {
  Window(bool speechService, int failingOpens) : fixture(WindowFixture::Files{true, true, false}) {
    WriteBytes(fixture.Path("data.dta"), "only,three,texts");
    if (speechService) fixture.WriteSettings("[Voice]\r\nsapi5=1\r\n");
    fixture.openSound = [this, failingOpens](TDXSound& sound) {
      if (++opens <= failingOpens) throw SoundError("no sound device can be opened");
      sound.Initialize(recorder->GiveDevice());
    };
    form = std::make_unique<TForm1>(fixture.Options());
    form->FormCreate();
    form->show();
    form->activateWindow();
    form->printmemo->setFocus();
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("the window did not become active");
  }
  // The recorder mixes the device the window owns: it stops first.
  ~Window() { recorder.reset(); }
  int Told(ProgramMessage message) const {
    const std::string text = Cp1250ToUtf8(GetProgramMessage(message, form->LanguageBase()));
    return static_cast<int>(std::count(fixture.messages.begin(), fixture.messages.end(), text));
  }

  std::unique_ptr<LoopbackRecorder> recorder = std::make_unique<LoopbackRecorder>();
  int opens = 0;
  WindowFixture fixture;
  std::unique_ptr<TForm1> form;
};

}  // namespace

class FaceSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qputenv("SPEECHD_ADDRESS", kNoServiceAddress); }
  void cleanup() { qunsetenv("SPEECHD_ADDRESS"); }

  // A card missing at start-up is tried at Start whichever engine is chosen
  // (Ctrl+S, as a player starts), and the device sounds are heard on it.
  void AStartTakesASoundCardThatFailedAtStartUp() {
    for (const EngineCase& c : EngineCases()) {
      Window window(c.speechService, 1);
      QCOMPARE(window.form->usesapi5submenu->isChecked(), c.speechService);
      QCOMPARE(window.Told(ProgramMessage::SoundDeviceUnavailable), 1);
      QTest::keyClick(window.form->printmemo, Qt::Key_S, Qt::ControlModifier);
      QVERIFY2(!window.form->Running(), c.name);
      QVERIFY2(window.form->Startsubmenu->isEnabled(), c.name);
      QCOMPARE(window.opens, 2);
      QVERIFY2(window.form->SoundsLoaded(), c.name);
      const std::size_t from = window.recorder->FramesMixed();
      window.form->session().Beep();
      window.recorder->WaitFrames(LoopbackRecorder::kPeriodFrames * 2);
      QVERIFY2(FirstSound(window.recorder->Heard(), from) >= 0, c.name);
    }
  }

  // The texts the lost service cannot say are said by the espeak-ng voice;
  // the loss is told once over them, aloud and in a message box.
  void ALostSpeechServiceIsToldOnceAndTheEspeakVoiceSpeaks() {
    Window window(true, 0);
    QCOMPARE(window.Told(ProgramMessage::SpeechServiceUnreachable), 0);
    for (const std::string& text : TextsWhileTheServiceIsLost()) {
      const std::size_t from = window.recorder->FramesMixed();
      window.form->SpeakAndWait(text);
      QVERIFY2(FirstSound(window.recorder->Heard(), from) >= 0, Cp1250ToUtf8(text).c_str());
    }
    QCOMPARE(window.Told(ProgramMessage::SpeechServiceUnreachable), 1);
    QVERIFY2(window.form->usesapi5submenu->isChecked(), "the service is tried again with the next text");
  }
};

QTEST_MAIN(FaceSessionTest)
#include "facesession_test.moc"
