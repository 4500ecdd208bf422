// The sounds dialog. The volume follows the track bar at once, so the test
// tone is heard at the new volume; Cancel restores it.
#include "dialogs/tform5.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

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
// Integer division drops the remainder, so a volume between two steps shows as the lower one:
// -2550 gives 7450 / 100 = 74, and VolumeAt(74) is -2600. Volumes from -10000 to 0 stay within the
// track bar's 0 to 100.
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

  // The clicked signal comes from the user's clicks and not from setChecked, so soundssubmenuClick
  // has to set the track bar's enabled state itself when it fills the dialog.
  connect(orvenasoundschk, &QCheckBox::clicked, this, [this] { orvenasoundschkClick(); });
  connect(sndvoltrackbar, &QSlider::valueChanged, this, &TForm5::sndvoltrackbarChange);
  connect(okbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelbitbtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm5::orvenasoundschkClick() { sndvoltrackbar->setEnabled(orvenasoundschk->isChecked()); }

void TForm5::sndvoltrackbarChange(int position) {
  // Runs for every change of position, also the one setValue makes before the dialog is shown. The
  // volume is set even then; only the tone depends on the active window.
  shell_.SetSoundVolume(VolumeAt(position));
  // The test tone: heard only while the user works the dialog, and only when
  // the device sounds are on (the stored switch, not the box).
  if (isActiveWindow()) shell_.PlayTones({1000}, 100, 1);
}

void TForm5::soundssubmenuClick() {
  voicecheckbox->setChecked(voice_.Allowed());
  orvenasoundschk->setChecked(shell_.DeviceSoundsOn());
  // A position that differs from the track bar's current one emits valueChanged, which writes the
  // volume back through sndvoltrackbarChange, rounded to a whole step. An equal position emits
  // nothing and leaves the volume as it was.
  sndvoltrackbar->setValue(PositionOf(shell_.SoundVolume()));
  sndvoltrackbar->setEnabled(shell_.DeviceSoundsOn());
  // After the position, whose change may have moved the volume already.
  const int volumeBefore = shell_.SoundVolume();

  FocusOnOpening(*this, *voicecheckbox, shell_.ScreenReaderRuns());
  // Blocks until the dialog closes. The check boxes are applied only after OK, so the volume is
  // the one setting that needs putting back here.
  if (exec() != QDialog::Accepted) {
    shell_.SetSoundVolume(volumeBefore);
    return;
  }

  // Only a change from not allowed to allowed needs a voice set up. If the voice was allowed
  // already, its list and selection are left alone.
  if (voicecheckbox->isChecked() && !voice_.Allowed()) {
    if (shell_.Speech().Sapi4Available()) {
      voice_.FillVoiceList();
      voice_.SelectSapi4Voice();
      voice_.SaveVoiceSettings();
    } else {
      // Clearing the box makes the SetAllowed call below keep the voice turned off.
      voicecheckbox->setChecked(false);
      ShowMessage(parentWidget(), TableText(shell_.LanguageBase(), StringId::NoVoicesToAllow));
    }
  }
  voice_.SetAllowed(voicecheckbox->isChecked());
  // The menu item follows what the model reports after SetAllowed, not the box.
  shell_.SetVoiceMenuEnabled(voice_.Allowed());
  shell_.SetDeviceSoundsOn(orvenasoundschk->isChecked());
  // Comes last because SaveSettings writes the current values, which the setters above have just
  // changed. The volume has been current since the track bar moved.
  shell_.SaveSettings();
}

}  // namespace sedma
