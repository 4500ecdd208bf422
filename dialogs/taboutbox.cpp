// The about box and the program's icon, drawn rather than loaded: a card of
// the game whose face is a braille cell, the two things the program is about.
#include "dialogs/taboutbox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/announcer.h"
#include "dialogs/captions.h"
#include "dialogs/openingfocus.h"
#include "dialogs/shellservices.h"
#include "dialogs/uitext.h"
#include "locale/stringids.h"

namespace sedma {
namespace {

constexpr const char* kVersionNumber = "1.8";
constexpr int kIconSize = 64;

}  // namespace

QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  // The card, upright, with a red corner pip.
  const QRectF card(3 * unit, 1 * unit, 10 * unit, 14 * unit);
  painter.setPen(QPen(Qt::black, unit * 0.5));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(card, unit, unit);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 0, 0));
  painter.drawEllipse(QPointF(4.8 * unit, 3 * unit), 0.9 * unit, 0.9 * unit);
  // The braille cell: dots 1, 2, 4 and 5 raised (the letter "g"), the rest
  // shown as flat rings.
  const bool raised[6] = {true, true, false, true, true, false};  // dots 1 2 3 | 4 5 6
  for (int dot = 0; dot < 6; ++dot) {
    const QPointF centre((dot < 3 ? 6.5 : 9.5) * unit, (5.5 + (dot % 3) * 3) * unit);
    if (raised[dot]) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
    } else {
      painter.setPen(QPen(Qt::gray, unit * 0.3));
      painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(centre, 1.0 * unit, 1.0 * unit);
  }
  return pixmap;
}

TAboutbox::TAboutbox(int languageBase, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TAboutbox"));
  auto text = [languageBase](int offset) { return TableText(languageBase, offset); };

  SetDialogTitle(*this, text(StringId::AboutCaption));

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setPixmap(ProgramPixmap(kIconSize));
  ProgramIcon->setFixedSize(kIconSize, kIconSize);
  ProgramIcon->setScaledContents(true);
  ProductName = new QLabel(text(StringId::ProgramTitle), Panel1);
  ProductName->setTextFormat(Qt::PlainText);
  Version = new QLabel(text(StringId::VersionLabel) + QLatin1Char(' ') + QLatin1String(kVersionNumber), Panel1);
  Version->setTextFormat(Qt::PlainText);
  Comments = new QLabel(Panel1);
  Comments->setWordWrap(true);
  ProgramIcon->setAccessibleName(ProductName->text());

  auto* panelLayout = new QGridLayout(Panel1);
  panelLayout->addWidget(ProgramIcon, 0, 0, 2, 1);
  panelLayout->addWidget(ProductName, 0, 1);
  panelLayout->addWidget(Version, 1, 1);
  panelLayout->addWidget(Comments, 2, 0, 1, 2);

  OKButton = new QPushButton(this);
  OKButton->setDefault(true);
  SetCaption(*OKButton, text(StringId::OkButton));
  // What a screen reader says with the button: the box's whole content.
  OKButton->setAccessibleDescription(ProductName->text() + QStringLiteral(", ") + Version->text());
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  OKButton->setFocus();
}

TAboutbox::TAboutbox(ShellServices& shell, QWidget* parent) : TAboutbox(shell.LanguageBase(), parent) {
  shell_ = &shell;
  announcer_ = new DialogAnnouncer(*this, shell);
  // The title, then what the box holds, then its button.
  announcer_->SetOpening([this] {
    return std::vector<std::string>{DeviceText(windowTitle()), DeviceText(ProductName->text()),
                                    DeviceText(Version->text())};
  });
  announcer_->Watch(*OKButton, [this] { return SpokenCaption(OKButton->text()); });
}

void TAboutbox::aboutsubmenuClick() {
  FocusOnOpening(*this, *OKButton, shell_ != nullptr && shell_->ScreenReaderRuns());
  exec();
  if (announcer_ != nullptr) announcer_->SayReturn();
}

}  // namespace sedma
