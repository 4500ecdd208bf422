// The sounds dialog. The volume follows the track bar at once, so the test
// tone is heard at the new volume; Cancel restores it.
#include "dialogs/soundsdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "dialogs/announcer.h"
#include "dialogs/captions.h"
#include "dialogs/messagebox.h"
#include "dialogs/openingfocus.h"
#include "dialogs/shellservices.h"
#include "dialogs/uitext.h"
#include "locale/stringids.h"
#include "speech/speechoutput.h"
#include "speech/voicemodel.h"

namespace sedma {
namespace {

// The track bar's 0 to 100 against hundredths of a decibel, -10000 to 0.
int VolumeAt(int position) { return position * 100 - 10000; }
int PositionOf(int volume) { return (volume + 10000) / 100; }

}  // namespace

TForm5::TForm5(ShellServices& shell, VoiceModel& voice, QWidget* parent)
    : QDialog(parent), shell_(shell), voice_(voice) {
  setObjectName(QStringLiteral("TForm5"));
  const int base = shell_.LanguageBase();
  auto caption = [base](int offset) { return TableText(base, offset); };

  SetDialogTitle(*this, caption(StringId::SoundsCaption));
  voicecheckbox = new QCheckBox(this);
  voicecheckbox->setObjectName(QStringLiteral("voicecheckbox"));
  SetCaption(*voicecheckbox, caption(StringId::UseVoiceBox));
  orvenasoundschk = new QCheckBox(this);
  orvenasoundschk->setObjectName(QStringLiteral("orvenasoundschk"));
  SetCaption(*orvenasoundschk, caption(StringId::OrvenaSoundsBox));
  sndvolstatic = new QLabel(caption(StringId::SoundVolumeLabel), this);
  sndvoltrackbar = new QSlider(Qt::Horizontal, this);
  sndvoltrackbar->setObjectName(QStringLiteral("sndvoltrackbar"));
  sndvoltrackbar->setRange(0, 100);
  sndvoltrackbar->setTickPosition(QSlider::TicksBelow);
  sndvoltrackbar->setTickInterval(10);
  sndvoltrackbar->setPageStep(10);
  sndvoltrackbar->setFocusPolicy(Qt::StrongFocus);
  LabelControl(*sndvolstatic, *sndvoltrackbar);
  okbitbtn = new QPushButton(this);
  okbitbtn->setObjectName(QStringLiteral("okbitbtn"));
  okbitbtn->setDefault(true);
  SetCaption(*okbitbtn, caption(StringId::OkButton));
  cancelbitbtn = new QPushButton(this);
  cancelbitbtn->setObjectName(QStringLiteral("cancelbitbtn"));
  SetCaption(*cancelbitbtn, caption(StringId::CancelButton));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(voicecheckbox);
  layout->addWidget(orvenasoundschk);
  layout->addWidget(sndvolstatic);
  layout->addWidget(sndvoltrackbar);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okbitbtn);
  buttons->addWidget(cancelbitbtn);
  layout->addLayout(buttons);
  setTabOrder(voicecheckbox, orvenasoundschk);
  setTabOrder(orvenasoundschk, sndvoltrackbar);
  setTabOrder(sndvoltrackbar, okbitbtn);
  setTabOrder(okbitbtn, cancelbitbtn);

  connect(orvenasoundschk, &QCheckBox::clicked, this, [this] { orvenasoundschkClick(); });
  Announce();
  // Clicks of the player's (Space, the access key, the mouse), not the
  // opening's settings: only they are said.
  for (QCheckBox* box : {voicecheckbox, orvenasoundschk}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { announcer_->SayChange(Checked(box)); });
  }
  connect(sndvoltrackbar, &QSlider::valueChanged, this, &TForm5::sndvoltrackbarChange);
  connect(okbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelbitbtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm5::Announce() {
  announcer_ = new DialogAnnouncer(*this, shell_);
  for (QCheckBox* box : {voicecheckbox, orvenasoundschk}) {
    announcer_->Watch(*box, [this, box] { return CheckBoxWords(*box, shell_.LanguageBase()); });
  }
  announcer_->Watch(*sndvoltrackbar, [this] {
    return SpokenCaption(sndvolstatic->text()) + " " + std::to_string(sndvoltrackbar->value());
  });
  for (QPushButton* button : {okbitbtn, cancelbitbtn}) {
    announcer_->Watch(*button, [button] { return SpokenCaption(button->text()); });
  }
}

std::string TForm5::Checked(const QCheckBox* box) const { return CheckedWord(box->isChecked(), shell_.LanguageBase()); }

void TForm5::orvenasoundschkClick() { sndvoltrackbar->setEnabled(orvenasoundschk->isChecked()); }

void TForm5::sndvoltrackbarChange(int position) {
  shell_.SetSoundVolume(VolumeAt(position));
  // The test tone: heard only while the user works the dialog, and only when
  // the device sounds are on (the stored switch, not the box); then the new
  // position, once the tone has shown what it sounds like.
  if (!isActiveWindow()) return;
  announcer_->Stop();
  shell_.PlayTones({1000}, 100, 1);
  announcer_->SayChange(std::to_string(position));
}

void TForm5::soundssubmenuClick() {
  voicecheckbox->setChecked(voice_.Allowed());
  orvenasoundschk->setChecked(shell_.DeviceSoundsOn());
  sndvoltrackbar->setValue(PositionOf(shell_.SoundVolume()));
  sndvoltrackbar->setEnabled(shell_.DeviceSoundsOn());
  // After the position, whose change may have moved the volume already.
  const int volumeBefore = shell_.SoundVolume();

  FocusOnOpening(*this, *voicecheckbox, !announcer_->Announces());
  if (exec() != QDialog::Accepted) {
    shell_.SetSoundVolume(volumeBefore);
    announcer_->SayReturn();
    return;
  }

  bool told = false;
  if (voicecheckbox->isChecked() && !voice_.Allowed()) {
    if (shell_.Speech().Sapi4Available()) {
      voice_.FillVoiceList();
      voice_.SelectSapi4Voice();
      voice_.SaveVoiceSettings();
    } else {
      voicecheckbox->setChecked(false);
      // The box says the main window as it closes.
      ShowMessage(parentWidget(), TableText(shell_.LanguageBase(), StringId::NoVoicesToAllow));
      told = true;
    }
  }
  voice_.SetAllowed(voicecheckbox->isChecked());
  shell_.SetVoiceMenuEnabled(voice_.Allowed());
  shell_.SetDeviceSoundsOn(orvenasoundschk->isChecked());
  // Said before the settings are written: a file that cannot be written is
  // told in a box of its own, which says the main window as it closes.
  if (!told) announcer_->SayReturn();
  shell_.SaveSettings();
}

}  // namespace sedma
