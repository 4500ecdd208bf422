// The environment dialog: a radio item per language block, the picked block
// made the current language at once so that the dialog speaks and reads in it.
#include "dialogs/languagedialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/announcer.h"
#include "dialogs/captions.h"
#include "dialogs/messagebox.h"
#include "dialogs/openingfocus.h"
#include "dialogs/shellservices.h"
#include "dialogs/uitext.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "settings/shellsettings.h"

namespace sedma {

TForm3::TForm3(ShellServices& shell, QWidget* parent) : QDialog(parent), shell_(shell) {
  setObjectName(QStringLiteral("TForm3"));
  languagergroup = new QGroupBox(this);
  languagergroup->setObjectName(QStringLiteral("languagergroup"));
  languagergroup->setFocusPolicy(Qt::NoFocus);
  languageButtons = new QButtonGroup(this);
  auto* items = new QVBoxLayout(languagergroup);
  LanguageList languages;
  GetLanguages(languages);
  for (const auto& [name, base] : languages) {
    auto* item = new QRadioButton(UiText(name), languagergroup);
    item->setAccessibleName(UiText(name));
    languageButtons->addButton(item, base);
    items->addWidget(item);
  }
  SelectIndex(0);
  shell_.SetLanguageBase(LoadLanguage(shell_.Settings()));

  okbitbtn = new QPushButton(this);
  okbitbtn->setObjectName(QStringLiteral("okbitbtn"));
  okbitbtn->setDefault(true);
  cancelbitbtn = new QPushButton(this);
  cancelbitbtn->setObjectName(QStringLiteral("cancelbitbtn"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(languagergroup);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okbitbtn);
  buttons->addWidget(cancelbitbtn);
  layout->addLayout(buttons);
  Recaption();
  Announce();

  connect(languageButtons, &QButtonGroup::idClicked, this, &TForm3::languagergroupClick);
  connect(okbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelbitbtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm3::languagergroupClick(int base) {
  shell_.SetLanguageBase(base);
  Recaption();
  // Picked where the focus is (Space): said now. Picked by an arrow, the
  // focus follows the pick and says it.
  QAbstractButton* picked = languageButtons->button(base);
  if (picked != nullptr && picked->hasFocus()) announcer_->SayChange(ItemWords(*picked));
}

void TForm3::Announce() {
  announcer_ = new DialogAnnouncer(*this, shell_);
  for (QAbstractButton* item : languageButtons->buttons()) {
    announcer_->Watch(*item, [this, item] {
      // The focus on an item that is not picked while another is (a mouse
      // press, or an arrow that moves the focus before it picks) waits for
      // the pick that follows.
      if (!item->isChecked() && languageButtons->checkedButton() != nullptr) return std::string();
      return ItemWords(*item);
    });
  }
  for (QPushButton* button : {okbitbtn, cancelbitbtn}) {
    announcer_->Watch(*button, [button] { return SpokenCaption(button->text()); });
  }
}

// The group's caption and the item, as the list of the voice dialog says its
// label and entry; in the language the dialog shows now.
std::string TForm3::ItemWords(const QAbstractButton& item) const {
  return SpokenCaption(languagergroup->title()) + " " + SpokenCaption(item.text());
}

void TForm3::Recaption() {
  const int base = shell_.LanguageBase();
  auto caption = [base](int offset) { return TableText(base, offset); };
  SetDialogTitle(*this, caption(StringId::EnvironmentCaption));
  languagergroup->setTitle(caption(StringId::LanguageGroup));
  languagergroup->setAccessibleName(WithoutAccelerator(caption(StringId::LanguageGroup)));
  SetCaption(*okbitbtn, caption(StringId::OkButton));
  SetCaption(*cancelbitbtn, caption(StringId::CancelButton));
}

void TForm3::environmentsubmenuClick() {
  const int baseBefore = shell_.LanguageBase();
  SelectIndex(baseBefore / 1000 - 1);
  const int indexBefore = SelectedIndex();

  // The group's checked item takes the focus, as a radio group gives it.
  QAbstractButton* first = languageButtons->checkedButton();
  if (first == nullptr && !languageButtons->buttons().isEmpty()) first = languageButtons->buttons().front();
  if (first != nullptr) FocusOnOpening(*this, *first, !announcer_->Announces());
  if (exec() != QDialog::Accepted) {
    // A cancelled dialog changes nothing, the language included.
    shell_.SetLanguageBase(baseBefore);
    Recaption();
    announcer_->SayReturn();
    return;
  }
  SaveLanguage(shell_.Settings(), shell_.LanguageBase());
  if (SelectedIndex() != indexBefore) {
    // The box says the main window as it closes.
    ShowMessage(parentWidget(), TableText(shell_.LanguageBase(), StringId::RestartNeeded));
  } else {
    announcer_->SayReturn();
  }
}

int TForm3::SelectedIndex() const {
  QAbstractButton* checked = languageButtons->checkedButton();
  return checked ? static_cast<int>(languageButtons->buttons().indexOf(checked)) : -1;
}

void TForm3::SelectIndex(int index) {
  const QList<QAbstractButton*> buttons = languageButtons->buttons();
  // A stored language that is not listed leaves no item selected.
  if (index < 0 || index >= buttons.size()) {
    languageButtons->setExclusive(false);
    if (QAbstractButton* checked = languageButtons->checkedButton()) checked->setChecked(false);
    languageButtons->setExclusive(true);
    return;
  }
  buttons[index]->setChecked(true);
}

}  // namespace sedma
