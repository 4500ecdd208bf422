#pragma once
// The sounds dialog: whether the voice is allowed, whether the device sounds
// play and their volume, which a test tone lets the user try while the dialog
// is open.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace sedma {

class ShellServices;
class VoiceModel;

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  TForm5(ShellServices& shell, VoiceModel& voice, QWidget* parent = nullptr);

  // The Sounds menu command: shows the dialog with the current settings and
  // applies and stores them on OK; Cancel puts the volume back.
  void soundssubmenuClick();

  QCheckBox* voicecheckbox = nullptr;
  QCheckBox* orvenasoundschk = nullptr;
  QSlider* sndvoltrackbar = nullptr;
  QLabel* sndvolstatic = nullptr;
  QPushButton* okbitbtn = nullptr;
  QPushButton* cancelbitbtn = nullptr;

 private:
  void orvenasoundschkClick();
  void sndvoltrackbarChange(int position);

  ShellServices& shell_;
  VoiceModel& voice_;
};

}  // namespace sedma
