#pragma once
// The about box: the program's name and version in the language of the start,
// with an icon of its own. Made for the main window, it says its texts and
// its button through the program's voice as it opens.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace sedma {

class DialogAnnouncer;
class ShellServices;

class TAboutbox : public QDialog {
  Q_OBJECT

 public:
  // Captions from this language block; they stay until the next start.
  explicit TAboutbox(int languageBase, QWidget* parent = nullptr);
  // In the shell's language, speaking through its voice.
  explicit TAboutbox(ShellServices& shell, QWidget* parent = nullptr);

  // The Help menu's About command: shows the box modally; the main window's
  // caption is said as it closes.
  void aboutsubmenuClick();

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  ShellServices* shell_ = nullptr;
  DialogAnnouncer* announcer_ = nullptr;
};

// The program's icon: a playing card with a braille cell on its face.
QPixmap ProgramPixmap(int size);

}  // namespace sedma
