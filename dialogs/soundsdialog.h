#pragma once
// The sounds dialog: whether the voice is allowed, whether the device sounds
// play and their volume, which a test tone lets the user try while the dialog
// is open. It says each control, its state and each change as the voice
// dialog does.
#include <string>

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace sedma {

class DialogAnnouncer;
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
  // What each control says as it gets the focus, and the dialog as it opens.
  void Announce();
  std::string Checked(const QCheckBox* box) const;

  ShellServices& shell_;
  VoiceModel& voice_;
  DialogAnnouncer* announcer_ = nullptr;
};

}  // namespace sedma
