#pragma once
// The environment dialog: the user picks the interface language, which the
// dialog previews in its own captions at once. Menus and other windows take it
// at the next start; texts fetched later follow it straight away. It says
// each control and each pick as the voice dialog does.
#include <string>

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sedma {

class DialogAnnouncer;
class ShellServices;

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  // Lists the languages and reads the stored one.
  TForm3(ShellServices& shell, QWidget* parent = nullptr);

  // The Environment menu command: OK stores the language and, when another
  // one was picked, says that it applies after a restart; Cancel puts the
  // language back as it was.
  void environmentsubmenuClick();

  QGroupBox* languagergroup = nullptr;
  QButtonGroup* languageButtons = nullptr;  // each button's id is its block base
  QPushButton* okbitbtn = nullptr;
  QPushButton* cancelbitbtn = nullptr;

 private:
  void languagergroupClick(int base);
  void Recaption();
  // What each control says as it gets the focus, and the dialog as it opens.
  void Announce();
  std::string ItemWords(const QAbstractButton& item) const;
  int SelectedIndex() const;
  void SelectIndex(int index);

  ShellServices& shell_;
  DialogAnnouncer* announcer_ = nullptr;
};

}  // namespace sedma
