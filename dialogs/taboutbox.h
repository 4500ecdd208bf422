#pragma once
// The about box: the program's name and version in the language of the start,
// with an icon of its own.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace sedma {

class TAboutbox : public QDialog {
  Q_OBJECT

 public:
  // Captions from this language block; they stay until the next start.
  explicit TAboutbox(int languageBase, QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;
};

// The program's icon: a playing card with a braille cell on its face.
QPixmap ProgramPixmap(int size);

}  // namespace sedma
