#pragma once
// The voice dialog: picks the espeak-ng voice and its pitch, speed and volume,
// saying every focus and every change, and keeps the chosen voice in the
// settings file. The main window, the sounds dialog and the Start command use
// its voice operations; the Voice menu item opens it.
#include <string>
#include <vector>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace sedma {

class ShellServices;

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  // Captions in the current language; lists the voices when the settings
  // allow the voice.
  TForm4(ShellServices& shell, QWidget* parent = nullptr);

  // The Voice menu command: refuses when the voice is not allowed, applies the
  // stored voice, shows the dialog and stores (OK) or announces the main
  // window (Cancel).
  void VoicesubmenuClick();

  // Lists the installed voices afresh and picks "Jakub" or the first.
  void FillVoiceList();
  // Makes the selected entry the picked voice; says its name while the dialog
  // is the active window.
  void voicelistClick();
  // Selects the picked voice in the engine and sets the track bars' ranges and
  // positions from its attributes.
  void SelectSapi4Voice();
  // Applies the stored voice, pitch, speed and volume. Throws FatalError when
  // the stored voice is not installed.
  void LoadVoiceSettings();
  // Stores the picked voice and the track bars' positions.
  void SaveVoiceSettings();
  // What the Start command does for the voice before the program runs.
  void PrepareSpeechForStart();

  bool VoiceDialogShown() const { return voiceDialogShown_; }

  // The controls, for the main window's tests and this dialog's.
  QListWidget* voicelist = nullptr;
  QLabel* voicestatic = nullptr;
  QSlider* pitchtb = nullptr;
  QSlider* speedtb = nullptr;
  QSlider* volumetb = nullptr;
  QLabel* pitchstatic = nullptr;
  QLabel* speedstatic = nullptr;
  QLabel* volumestatic = nullptr;
  QPushButton* vyberhlasbitbtn = nullptr;
  QPushButton* closebitbtn = nullptr;

 public slots:
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void voicelistEnter();
  void TrackBarEnter(QSlider* trackBar, QLabel* label);
  void ButtonEnter(QPushButton* button);
  void pitchtbChange(int position);
  void speedtbChange(int position);
  void volumetbChange(int position);
  void InjectTag(const char* name, long long value, int position);

  // The voice's own AudioReset, while this dialog is active and a voice is
  // selected.
  void StopVoice();
  // Whether the dialog says its controls, their values and the window it
  // returns to: not while a screen reader says them (they would be heard
  // twice); "Voice selected." is said either way, nobody else says it.
  bool Announces() const;
  std::string Caption(QLabel* label) const;
  std::string SelectedVoiceText() const;
  // Selects a row as the program does: no pick handling of its own.
  void SelectRow(int row);

  ShellServices& shell_;
  // The list's entries as the enumerator named them (CP1250).
  std::vector<std::string> voiceNames_;
  bool voiceDialogShown_ = false;
  bool activationPending_ = false;
};

}  // namespace sedma
