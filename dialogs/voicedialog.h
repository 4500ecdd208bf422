#pragma once
// The voice dialog: a view of the chosen voice (VoiceModel) that picks the
// espeak-ng voice and its pitch, speed and volume, saying every focus and every
// change. The Voice menu item opens it.
#include <string>
#include <vector>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace sedma {

class DialogAnnouncer;
class ShellServices;
class VoiceModel;

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  // Captions in the current language; lists the voices when the settings
  // allow the voice.
  TForm4(ShellServices& shell, VoiceModel& voice, QWidget* parent = nullptr);

  // The Voice menu command: refuses when the voice is not allowed, applies the
  // stored voice, shows the dialog and stores (OK) or announces the main
  // window (Cancel).
  void VoicesubmenuClick();

  // Makes the selected entry the picked voice; says its name while the dialog
  // is the active window.
  void voicelistClick();

  // The dialog has opened and announced itself.
  bool VoiceDialogShown() const;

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

 private:
  // What each control says as it gets the focus, and the dialog as it opens.
  void Announce();
  void pitchtbChange(int position);
  void speedtbChange(int position);
  void volumetbChange(int position);
  // The new position, said while this dialog is the active window.
  void SayPosition(int position);

  // The selected voice is cut short, while this dialog is the active window.
  void StopVoice();
  std::string Caption(QLabel* label) const;
  // Shows the model: the list, the pick and the track bars, without running
  // the change handlers (the model has told the engine already).
  void ShowVoice();
  std::string SelectedVoiceText() const;
  // Selects a row as the program does: no pick handling of its own.
  void SelectRow(int row);

  ShellServices& shell_;
  VoiceModel& voice_;
  // The list's entries as last shown (CP1250).
  std::vector<std::string> voiceNames_;
  // Says the controls, their values and the window the dialog returns to,
  // unless a screen reader says them; "Voice selected." is said either way,
  // nobody else says it.
  DialogAnnouncer* announcer_ = nullptr;
};

}  // namespace sedma
