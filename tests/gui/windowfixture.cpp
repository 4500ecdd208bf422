/*
 * Runs the main window for tests in a temporary folder and records its speech, tones and message
 * boxes. WindowFixture copies in the data files, builds the options and makes the form in Start.
 * The form sits between the window and its device: speech arrives through a callback in the
 * options, waits through a face that hands them on to the window's own. openSound and
 * desktopScreenReader are copied into the options, so set them before Start.
 */
#include "gui/windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include "dialogs/messagebox.h"
#include "runtime/cp1250.h"

namespace sedma::test {

RecordingForm::RecordingForm(FormOptions options)
    : RecordingForm(std::move(options), std::make_shared<RecordingForm*>(nullptr)) {}

// The voice is needed before the base exists, so it finds the form through a shared cell; until
// the body fills that cell, the voice answers false. edges_ takes the window's own face before
// SetFace replaces it.
RecordingForm::RecordingForm(FormOptions options, std::shared_ptr<RecordingForm*> recorder)
    : TForm1(WithRecordedVoice(std::move(options), recorder)), recorder_(recorder), edges_(*this, session().Face()) {
  *recorder_ = this;
  session().SetFace(&edges_);
}

// The base is still whole here: emptying the cell keeps later speech away from members about to
// go, and the window's face returns before edges_ is destroyed.
RecordingForm::~RecordingForm() {
  *recorder_ = nullptr;
  session().SetFace(edges_.window_);
}

FormOptions RecordingForm::WithRecordedVoice(FormOptions options, std::shared_ptr<RecordingForm*> recorder) {
  options.textVoice = [recorder](const std::string& text) { return *recorder != nullptr && (*recorder)->Said(text); };
  return options;
}

bool RecordingForm::Said(const std::string& text) {
  // Recorded before onSay runs, so the hook finds this text last in events.
  events.push_back("say " + Cp1250ToUtf8(text));
  if (onSay) onSay(Cp1250ToUtf8(text));
  return true;
}

void RecordingForm::Edges::BeforeWait(const DeviceWait& wait) {
  if (wait.kind == DeviceWait::Kind::Click && form_.onClick) form_.onClick(wait.click);
  window_->BeforeWait(wait);
}

void RecordingForm::PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) {
  // The fraction is dropped: 440.7 becomes "tone 440".
  for (double f : frequencies) events.push_back("tone " + std::to_string(static_cast<int>(f)));
  TForm1::PlayTones(frequencies, durationMs, soundSet);
}

WindowFixture::WindowFixture(Files files, const std::string& folder) : folder_(dir_.path().toStdString()) {
  if (!folder.empty()) {
    folder_ += "/" + folder;
    QDir().mkpath(QString::fromStdString(folder_));
  }
  std::string data = SEDMA_DATA_DIR;
  if (files.sounds) WriteBytes(Path("sounds.dat"), ReadBytes(SEDMA_SOUNDS_FILE));
  if (files.braille) WriteBytes(Path("czech.obt"), ReadBytes(data + "/czech.obt"));
  if (files.data) WriteBytes(Path("data.dta"), ReadBytes(data + "/data.dta"));
  SetMessageHandler([this](const QString& text, bool) { messages.push_back(text.toStdString()); });
}

WindowFixture::~WindowFixture() {
  // The form goes first, so boxes shown during its teardown still reach messages.
  form_.reset();
  SetMessageHandler(nullptr);
}

std::string WindowFixture::Path(const std::string& name) const { return folder_ + "/" + name; }

void WindowFixture::WriteSettings(const std::string& text) { WriteBytes(Path("sedma.ini"), text); }

std::string WindowFixture::ReadSettings() const { return ReadBytes(Path("sedma.ini")); }

FormOptions WindowFixture::Options() const {
  FormOptions options;
  options.settingsPath = Path("sedma.ini");
  options.dataFolder = folder_;
  options.ramFile = Path("ram.dat");
  options.programName = QStringLiteral("sedma");
  options.openSound = openSound;
  options.desktopScreenReader = [said = desktopScreenReader] { return said; };
  return options;
}

RecordingForm& WindowFixture::Start() {
  form_ = std::make_unique<RecordingForm>(Options());
  form_->FormCreate();
  form_->show();
  form_->activateWindow();
  form_->printmemo->setFocus();
  // The offscreen platform may not report activation; the key tests then
  // say which key went astray, so a warning is enough here.
  if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the window did not become active");
  return *form_;
}

}  // namespace sedma::test
