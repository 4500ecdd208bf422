#pragma once
// A main window with the data files a player has beside the program in a
// folder of its own (never the working directory), and a record of what it says, sounds and shows in
// message boxes instead of a voice and boxes that wait for a user.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "device/deviceface.h"
#include "shell/tform1.h"
#include "support/tempfiles.h"

namespace sedma::test {

// The window with its device's voice faked: what it would say is recorded,
// and a click lets the test act first.
class RecordingForm : public TForm1 {
 public:
  explicit RecordingForm(FormOptions options);
  ~RecordingForm() override;
  // "say TEXT" and "tone HZ", in order, texts in UTF-8.
  std::vector<std::string> events;

  // Where a test acts as a player would at that moment: after a text is
  // recorded (a key during that line), before a click is played (a key that
  // arrives at the key poll, whose click is 9).
  std::function<void(const std::string&)> onSay;
  std::function<void(std::int64_t)> onClick;

  void PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet) override;

 private:
  RecordingForm(FormOptions options, std::shared_ptr<RecordingForm*> recorder);
  // The device's voice, recorded instead of heard while the form lives (the
  // voice says what comes later, as it is taken down).
  static FormOptions WithRecordedVoice(FormOptions options, std::shared_ptr<RecordingForm*> recorder);
  bool Said(const std::string& text);
  std::shared_ptr<RecordingForm*> recorder_;

  // The device's edges that the form fakes; the rest goes on to the
  // window's own face (its screen).
  class Edges : public DeviceFace {
   public:
    Edges(RecordingForm& form, DeviceFace* window) : window_(window), form_(form) {}
    void BeforeWait(const DeviceWait& wait) override;
    void AfterWait(const DeviceWait& wait) override { window_->AfterWait(wait); }
    void ScreenPiece(const std::string& text) override { window_->ScreenPiece(text); }
    void ScreenNewLine() override { window_->ScreenNewLine(); }
    void ScreenTab(int columns) override { window_->ScreenTab(columns); }

    DeviceFace* const window_;

   private:
    RecordingForm& form_;
  };
  Edges edges_;
};

class WindowFixture {
 public:
  // Which of the data files the folder holds.
  struct Files {
    bool sounds = true;
    bool braille = true;
    bool data = true;
  };
  // A folder named folder inside the temporary one holds the files, so that
  // paths with letters beyond ASCII can be tried; empty: the temporary one.
  explicit WindowFixture(Files files, const std::string& folder = {});
  WindowFixture() : WindowFixture(Files{}) {}
  ~WindowFixture();

  // Writes the settings file before the window is made.
  void WriteSettings(const std::string& text);
  std::string ReadSettings() const;
  std::string Path(const std::string& name) const;
  // The window's files, all in the fixture's folder, named by full path.
  FormOptions Options() const;

  // Makes the window and runs its start-up; shows and activates it.
  RecordingForm& Start();
  RecordingForm& form() { return *form_; }

  // Texts of the message boxes shown so far (UTF-8).
  std::vector<std::string> messages;
  // How the window opens its audio device (unset: OpenAL's default).
  std::function<void(TDXSound&)> openSound;
  // Whether the desktop says that a screen reader runs (by default: no).
  bool desktopScreenReader = false;

 private:
  QTemporaryDir dir_;
  std::string folder_;
  std::unique_ptr<RecordingForm> form_;
};

}  // namespace sedma::test
