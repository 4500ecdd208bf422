// The voice dialog: the list of installed voices and the track bars, which
// show the chosen voice and hand each change the user makes to the model,
// which tells the engine.
#include "dialogs/voicedialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "dialogs/announcer.h"
#include "dialogs/captions.h"
#include "dialogs/messagebox.h"
#include "dialogs/openingfocus.h"
#include "dialogs/shellservices.h"
#include "dialogs/uitext.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "speech/speechoutput.h"
#include "speech/voicemodel.h"

namespace sedma {
namespace {

// The ticks mark tenths of the scale.
QSlider* NewTrackBar(int minimum, int maximum, int position, QWidget* parent) {
  auto* trackBar = new QSlider(Qt::Horizontal, parent);
  trackBar->setRange(minimum, maximum);
  // Set after the range, because a slider clamps its value to the range it has at that moment, and
  // a new one starts with 0 to 99.
  trackBar->setValue(position);
  trackBar->setTickPosition(QSlider::TicksBelow);
  trackBar->setTickInterval((maximum - minimum) / 10);
  // The division above gives 0 for a scale shorter than 10, and a page step of 0 would leave the
  // page keys without effect, so the step is at least 1. A scale of 0 to 100 gives 10 for both.
  trackBar->setPageStep(std::max(1, trackBar->tickInterval()));
  trackBar->setFocusPolicy(Qt::StrongFocus);
  trackBar->setEnabled(false);  // until a voice is selected
  return trackBar;
}

}  // namespace

TForm4::TForm4(ShellServices& shell, VoiceModel& voice, QWidget* parent)
    : QDialog(parent), shell_(shell), voice_(voice) {
  setObjectName(QStringLiteral("TForm4"));
  const int base = shell_.LanguageBase();
  auto caption = [base](int offset) { return TableText(base, offset); };

  SetDialogTitle(*this, caption(StringId::VoiceCaption));

  voicestatic = new QLabel(caption(StringId::VoicesLabel), this);
  voicelist = new QListWidget(this);
  voicelist->setObjectName(QStringLiteral("voicelist"));
  LabelControl(*voicestatic, *voicelist);

  pitchstatic = new QLabel(caption(StringId::PitchLabel), this);
  pitchtb = NewTrackBar(VoiceModel::kPitchMin, VoiceModel::kPitchMax, voice_.Pitch(), this);
  pitchtb->setObjectName(QStringLiteral("pitchtb"));
  speedstatic = new QLabel(caption(StringId::SpeedLabel), this);
  speedtb = NewTrackBar(VoiceModel::kSpeedMin, VoiceModel::kSpeedMax, voice_.Speed(), this);
  speedtb->setObjectName(QStringLiteral("speedtb"));
  volumestatic = new QLabel(caption(StringId::VolumeLabel), this);
  volumetb = NewTrackBar(VoiceModel::kVolumeMin, VoiceModel::kVolumeMax, voice_.Volume(), this);
  volumetb->setObjectName(QStringLiteral("volumetb"));
  // Replaces the tenths that NewTrackBar set. With an interval of 0, Qt chooses the tick spacing
  // from the single step and the page step.
  volumetb->setTickInterval(0);
  volumetb->setPageStep(16);
  for (auto [label, trackBar] : {std::pair{pitchstatic, pitchtb}, {speedstatic, speedtb}, {volumestatic, volumetb}}) {
    LabelControl(*label, *trackBar);
    // The labels start disabled like their track bars; ShowVoice enables both together once the
    // voice can be tuned.
    label->setEnabled(false);
  }

  vyberhlasbitbtn = new QPushButton(this);
  vyberhlasbitbtn->setObjectName(QStringLiteral("vyberhlasbitbtn"));
  vyberhlasbitbtn->setDefault(true);
  SetCaption(*vyberhlasbitbtn, caption(StringId::ChooseVoiceButton));
  closebitbtn = new QPushButton(this);
  closebitbtn->setObjectName(QStringLiteral("closebitbtn"));
  SetCaption(*closebitbtn, caption(StringId::CloseButton));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(voicestatic);
  layout->addWidget(voicelist);
  auto* bars = new QGridLayout;
  bars->addWidget(pitchstatic, 0, 0);
  bars->addWidget(pitchtb, 0, 1);
  bars->addWidget(speedstatic, 1, 0);
  bars->addWidget(speedtb, 1, 1);
  bars->addWidget(volumestatic, 2, 0);
  bars->addWidget(volumetb, 2, 1);
  layout->addLayout(bars);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(vyberhlasbitbtn);
  buttons->addWidget(closebitbtn);
  layout->addLayout(buttons);
  setTabOrder(voicelist, pitchtb);
  setTabOrder(pitchtb, speedtb);
  setTabOrder(speedtb, volumetb);
  setTabOrder(volumetb, vyberhlasbitbtn);
  setTabOrder(vyberhlasbitbtn, closebitbtn);

  // Creates announcer_, which the handlers connected below use without a null check, so it has to
  // come before any of their signals can arrive.
  Announce();
  connect(voicelist, &QListWidget::currentRowChanged, this, [this] { voicelistClick(); });
  connect(pitchtb, &QSlider::valueChanged, this, &TForm4::pitchtbChange);
  connect(speedtb, &QSlider::valueChanged, this, &TForm4::speedtbChange);
  connect(volumetb, &QSlider::valueChanged, this, &TForm4::volumetbChange);
  connect(vyberhlasbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);

  // From here on the model calls ShowVoice when it reports a change. The call below shows the
  // state it already has, which no later change would bring in.
  voice_.SetChangeListener([this] { ShowVoice(); });
  ShowVoice();
}

void TForm4::ShowVoice() {
  // The list is rebuilt only when the names differ. Clearing it on each change of the model would
  // drop the current row and the scroll position for nothing.
  if (voiceNames_ != voice_.Voices()) {
    voiceNames_ = voice_.Voices();
    // Clearing and filling can move the current row. Without the blocker that would run
    // voicelistClick and pick a voice the user did not choose.
    QSignalBlocker quiet(voicelist);
    voicelist->clear();
    for (const std::string& name : voiceNames_) voicelist->addItem(UiText(name));
  }
  // A negative pick means there is no row to select, and the list keeps the row it has.
  if (voice_.Picked() >= 0) SelectRow(voice_.Picked());
  for (auto [trackBar, position] :
       {std::pair{pitchtb, voice_.Pitch()}, {speedtb, voice_.Speed()}, {volumetb, voice_.Volume()}}) {
    // Unblocked, setValue would run the change handlers, which would tune the model with its own
    // values and say each position.
    QSignalBlocker quiet(trackBar);
    trackBar->setValue(position);
  }
  // Controls are only ever enabled here. While the voice is not tunable they keep the state they
  // have, which is disabled from the constructor on.
  if (!voice_.Tunable()) return;
  for (QWidget* control :
       {static_cast<QWidget*>(speedtb), static_cast<QWidget*>(speedstatic), static_cast<QWidget*>(pitchtb),
        static_cast<QWidget*>(pitchstatic), static_cast<QWidget*>(volumetb), static_cast<QWidget*>(volumestatic)}) {
    control->setEnabled(true);
  }
}

void TForm4::voicelistClick() {
  if (!shell_.Speech().Sapi4Available()) return;
  // Cuts off the previous name before the new one is said, so that moving quickly through the list
  // does not queue up names.
  StopVoice();
  const int row = voicelist->currentRow();
  // The row is -1 when the list has no current entry. The check also keeps the index into
  // voiceNames_ below within bounds.
  if (row < 0 || row >= static_cast<int>(voiceNames_.size())) return;
  voice_.Pick(row);
  // Said with the voice selected so far: a pick does not switch the engine.
  announcer_->SayChange(voiceNames_[row]);
}

void TForm4::VoicesubmenuClick() {
  const SpeechOutput& speech = shell_.Speech();
  if (!speech.VoiceAllowed()) {
    ShowMessage(parentWidget(), TableText(shell_.LanguageBase(), StringId::VoiceTurnedOff));
    return;
  }
  if (!speech.SpeechReady()) {
    // The stored voice first: only when none is stored does the listed pick
    // become the stored one. Storing the pick straight away would replace the
    // user's voice and its tuning with the defaults, even on Cancel.
    voice_.LoadVoiceSettings();
    // Asked again because LoadVoiceSettings may have made the speech ready. speech is a reference,
    // so this reads the state after the load.
    if (!speech.SpeechReady()) {
      voice_.SelectSapi4Voice();
      voice_.SaveVoiceSettings();
    }
  }
  // Runs on every path, so the dialog opens on the stored settings, including a voice stored just
  // above, and not on values left from an earlier opening.
  voice_.LoadVoiceSettings();
  FocusOnOpening(*this, *voicelist, !announcer_->Announces());
  const int result = exec();
  if (result == QDialog::Accepted) {
    // Saves what the user picked and tuned, then loads it back before the confirmation is spoken.
    // Loading first would bring back the previously stored voice.
    voice_.SaveVoiceSettings();
    voice_.LoadVoiceSettings();
    shell_.SpeakAndWait(GetString(shell_.LanguageBase(), StringId::VoiceSelected));
  } else {
    announcer_->SayReturn();
  }
}

bool TForm4::VoiceDialogShown() const { return announcer_->Opened(); }

void TForm4::Announce() {
  announcer_ = new DialogAnnouncer(*this, shell_);
  // The title as the language is now, the captions as they stand, accelerator
  // marks included.
  announcer_->SetOpening(
      [this] { return std::vector<std::string>{GetString(shell_.LanguageBase(), StringId::VoiceCaption)}; });
  announcer_->SetStop([this] { StopVoice(); });
  // The watchers' functions build their words when called, so the announcement holds the row,
  // value and caption of that moment and not those at construction.
  announcer_->Watch(*voicelist, [this] { return Caption(voicestatic) + " " + SelectedVoiceText(); });
  for (auto [trackBar, label] : {std::pair{pitchtb, pitchstatic}, {speedtb, speedstatic}, {volumetb, volumestatic}}) {
    // The loop's pointers are captured by value, since the loop variables are gone by the time the
    // announcer calls the function. A bar at 50 gives its label, a space and "50".
    announcer_->Watch(*trackBar,
                      [trackBar, label, this] { return Caption(label) + " " + std::to_string(trackBar->value()); });
  }
  for (QPushButton* button : {vyberhlasbitbtn, closebitbtn}) {
    announcer_->Watch(*button, [button] { return DeviceText(button->text()); });
  }
}

void TForm4::pitchtbChange(int position) {
  // The order matters in all three handlers: the old speech is stopped, the model takes the new
  // value, and only then is the number said, so the user hears it with the new tuning.
  StopVoice();
  voice_.TunePitch(position);
  SayPosition(position);
}
void TForm4::speedtbChange(int position) {
  StopVoice();
  voice_.TuneSpeed(position);
  SayPosition(position);
}
void TForm4::volumetbChange(int position) {
  StopVoice();
  voice_.TuneVolume(position);
  SayPosition(position);
}

void TForm4::SayPosition(int position) { announcer_->SayChange(std::to_string(position)); }

void TForm4::StopVoice() {
  // A position or row changed while another window is active leaves the speech running.
  if (isActiveWindow()) voice_.StopSelectedVoice();
}

std::string TForm4::Caption(QLabel* label) const { return DeviceText(label->text()); }

std::string TForm4::SelectedVoiceText() const {
  const int row = voicelist->currentRow();
  // With no current row the watcher says the list's label alone, followed by a space.
  if (row < 0 || row >= static_cast<int>(voiceNames_.size())) return {};
  return voiceNames_[row];
}

void TForm4::SelectRow(int row) {
  // Keeps currentRowChanged from reaching voicelistClick, which would pick the row again, stop the
  // voice and say the name.
  QSignalBlocker quiet(voicelist);
  voicelist->setCurrentRow(row);
}

}  // namespace sedma
