// The voice dialog and the voice operations behind it: the list of installed
// voices, the track bars that follow the selected voice's attributes, and the
// stored voice in the settings file.
#include "speech/tform4.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "shell/messagebox.h"
#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "locale/uitext.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "shell/shellservices.h"
#include "shell/shellsettings.h"
#include "speech/speechoutput.h"
#include "speech/ttscentral.h"

namespace sedma {
namespace {

// Offsets of the string table used here.
constexpr int kCaptionText = StringId::VoiceCaption;
constexpr int kVoicesText = StringId::VoicesLabel;
constexpr int kPitchText = StringId::PitchLabel;
constexpr int kSpeedText = StringId::SpeedLabel;
constexpr int kVolumeText = StringId::VolumeLabel;
constexpr int kChooseText = StringId::ChooseVoiceButton;
constexpr int kCloseText = StringId::CloseButton;
constexpr int kVoiceOffText = StringId::VoiceTurnedOff;
constexpr int kSelectedText = StringId::VoiceSelected;
constexpr int kVoiceMissingText = StringId::StoredVoiceMissing;

// A voice that no name in the list beats.
constexpr const char* kPreferredVoice = "Jakub";

// An attribute's current value and its ends: each Set clamps to the voice's
// range, so 0 and the largest value find the ends; the current value is put
// back afterwards.
template <typename T>
struct AttributeRange {
  T current, min, max;
};
template <typename T, typename Get, typename Set>
AttributeRange<T> ProbeRange(Get get, Set set) {
  AttributeRange<T> range{};
  // Read before the ends are tried, because every later Set overwrites it. For a speed range of 80
  // to 450 at 175, the Set of 0 reads back 80, the Set of the largest value reads back 450, and
  // the last Set returns the voice to 175.
  range.current = get();
  set(range.current);
  set(T{0});
  range.min = get();
  set(std::numeric_limits<T>::max());
  range.max = get();
  set(range.current);
  return range;
}

// Saturates instead of wrapping: an attribute of 0xFFFFFFFF becomes INT_MAX, where a plain cast to
// int would give -1 and turn the track bar's range upside down.
int ToPosition(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX)); }

QSlider* NewTrackBar(int minimum, int maximum, int position, QWidget* parent) {
  auto* trackBar = new QSlider(Qt::Horizontal, parent);
  // The range has to come before the value. A new QSlider spans 0 to 99 and setValue clamps to the
  // present range, so a start position of 175 would end up as 99.
  trackBar->setRange(minimum, maximum);
  trackBar->setValue(position);
  trackBar->setTickPosition(QSlider::TicksBelow);
  // Taking the focus is what makes eventFilter say the label and the value, so the bar accepts it
  // both by Tab and by mouse click.
  trackBar->setFocusPolicy(Qt::StrongFocus);
  trackBar->setEnabled(false);  // until a voice is selected
  return trackBar;
}

// The range the attributes allowed and the current value, in the order the
// track bar takes them: maximum, minimum, position.
void SetTrackBar(QSlider* trackBar, int minimum, int maximum, int position) {
  // Once the bars are connected, narrowing the range can move the position and emit valueChanged,
  // which injects a clamped value into the voice. The caller therefore reads the attributes
  // beforehand, and setValue comes last so that the voice ends at the intended position.
  trackBar->setMaximum(maximum);
  trackBar->setMinimum(minimum);
  trackBar->setValue(position);
}

}  // namespace

TForm4::TForm4(ShellServices& shell, QWidget* parent) : QDialog(parent), shell_(shell) {
  setObjectName("TForm4");
  // The captions built here stay in the language that is current at construction; the texts spoken
  // and shown later ask LanguageBase again.
  const int base = shell_.LanguageBase();
  auto caption = [base](int offset) { return UiText(GetString(base, offset)); };

  setWindowTitle(caption(kCaptionText));
  setAccessibleName(caption(kCaptionText));

  voicestatic = new QLabel(caption(kVoicesText), this);
  voicelist = new QListWidget(this);
  voicelist->setObjectName("voicelist");
  voicestatic->setBuddy(voicelist);

  // Until a voice gives them its own ranges: espeak-ng's, at its defaults, so
  // that nothing silent is stored before a voice has been selected.
  pitchstatic = new QLabel(caption(kPitchText), this);
  pitchtb = NewTrackBar(0, 99, 50, this);
  pitchtb->setObjectName("pitchtb");
  speedstatic = new QLabel(caption(kSpeedText), this);
  speedtb = NewTrackBar(80, 450, 175, this);
  speedtb->setObjectName("speedtb");
  volumestatic = new QLabel(caption(kVolumeText), this);
  volumetb = NewTrackBar(0, 255, 255, this);
  volumetb->setObjectName("volumetb");
  // PageUp and PageDown cross 0 to 255 in sixteen steps. SelectSapi4Voice adapts the page steps of
  // the speed and pitch bars to the voice but leaves this one alone.
  volumetb->setPageStep(16);
  for (auto [label, trackBar] : {std::pair{pitchstatic, pitchtb}, {speedstatic, speedtb}, {volumestatic, volumetb}}) {
    label->setBuddy(trackBar);
    label->setEnabled(false);
  }

  vyberhlasbitbtn = new QPushButton(caption(kChooseText), this);
  vyberhlasbitbtn->setObjectName("vyberhlasbitbtn");
  vyberhlasbitbtn->setDefault(true);
  closebitbtn = new QPushButton(caption(kCloseText), this);
  closebitbtn->setObjectName("closebitbtn");

  voicelist->setAccessibleName(WithoutAccelerator(voicestatic->text()));
  pitchtb->setAccessibleName(WithoutAccelerator(pitchstatic->text()));
  speedtb->setAccessibleName(WithoutAccelerator(speedstatic->text()));
  volumetb->setAccessibleName(WithoutAccelerator(volumestatic->text()));
  vyberhlasbitbtn->setAccessibleName(WithoutAccelerator(vyberhlasbitbtn->text()));
  closebitbtn->setAccessibleName(WithoutAccelerator(closebitbtn->text()));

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

  for (QWidget* control : {static_cast<QWidget*>(voicelist), static_cast<QWidget*>(pitchtb),
                           static_cast<QWidget*>(speedtb), static_cast<QWidget*>(volumetb),
                           static_cast<QWidget*>(vyberhlasbitbtn), static_cast<QWidget*>(closebitbtn)}) {
    control->installEventFilter(this);
  }
  // Connected only now, after the start positions are set, so that building the bars injects no
  // tags. The list reacts to a change of the current row, so moving with the arrow keys picks a
  // voice just as a click does.
  connect(voicelist, &QListWidget::currentRowChanged, this, [this] { voicelistClick(); });
  connect(pitchtb, &QSlider::valueChanged, this, &TForm4::pitchtbChange);
  connect(speedtb, &QSlider::valueChanged, this, &TForm4::speedtbChange);
  connect(volumetb, &QSlider::valueChanged, this, &TForm4::volumetbChange);
  connect(vyberhlasbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);

  // The speech service connects at its first use, not here: a machine
  // without it starts without complaint.
  SpeechOutput& speech = shell_.Speech();
  // Must be known before the list is filled, and counts as allowed when the settings hold no such
  // entry.
  speech.SetVoiceAllowed(shell_.Settings().ReadBool("voice", "voiceallowed", true));
  if (speech.VoiceAllowed()) FillVoiceList();
}

void TForm4::FillVoiceList() {
  SpeechOutput& speech = shell_.Speech();
  if (!speech.Sapi4Available()) return;
  // Listed afresh each time: turning the voice off and on again must not
  // list every voice twice.
  voiceNames_ = speech.Sapi4VoiceNames();
  {
    // Clearing and refilling the list can change its current row, and each change would run
    // voicelistClick while names and rows do not match yet. The pick is made once, explicitly, at
    // the end of this method.
    QSignalBlocker quiet(voicelist);
    voicelist->clear();
    for (const std::string& name : voiceNames_) voicelist->addItem(UiText(name));
  }
  if (voiceNames_.empty()) return;
  auto preferred = std::find(voiceNames_.begin(), voiceNames_.end(), kPreferredVoice);
  // SelectRow emits no signal, hence the direct call of voicelistClick after it. Without that call
  // the row would be highlighted while SelectedModeInfo stayed unset.
  SelectRow(preferred == voiceNames_.end() ? 0 : static_cast<int>(preferred - voiceNames_.begin()));
  voicelistClick();
}

void TForm4::voicelistClick() {
  SpeechOutput& speech = shell_.Speech();
  if (!speech.Sapi4Available()) return;
  StopVoice();
  const int row = voicelist->currentRow();
  // The current row is -1 when nothing is selected; then no pick is made and the earlier one
  // stays.
  if (row < 0 || row >= static_cast<int>(voiceNames_.size())) return;
  // Picking by place, not by name, keeps two voices of the same name apart. It relies on
  // voiceNames_, the list rows and the enumerator sharing one order.
  speech.PickSapi4VoiceAt(static_cast<std::size_t>(row));
  // Said with the voice selected so far: a pick does not switch the engine.
  if (isActiveWindow() && Announces()) shell_.SpeakAndWait(voiceNames_[row]);
}

void TForm4::SelectSapi4Voice() {
  SpeechOutput& speech = shell_.Speech();
  // A pick has to exist first, so voicelistClick or another Pick call comes before this method.
  if (!speech.SelectedModeInfo() || !speech.Sapi4Available()) return;
  speech.SelectSapi4Voice();
  if (TtsCentral* central = speech.Central()) {
    TtsAttributes& a = central->Attributes();
    // All three attributes are probed before any track bar is touched, since moving a bar injects
    // a tag and would change what is read.
    const auto speed = ProbeRange<std::uint32_t>([&] { return a.SpeedGet(); }, [&](std::uint32_t v) { a.SpeedSet(v); });
    const auto pitch = ProbeRange<std::uint16_t>([&] { return a.PitchGet(); }, [&](std::uint16_t v) { a.PitchSet(v); });
    const auto volume = ProbeRange<std::uint32_t>([&] { return a.VolumeGet(); }, [&](std::uint32_t v) { a.VolumeSet(v); });

    SetTrackBar(speedtb, ToPosition(speed.min), ToPosition(speed.max), ToPosition(speed.current));
    // A tenth of the range, rounded down: 80 to 450 gives 37. A range narrower than 10 gives 0, so
    // the page step is held at 1 or more to keep the paging keys working.
    speedtb->setTickInterval(ToPosition((speed.max - speed.min) / 10));
    speedtb->setPageStep(std::max(1, speedtb->tickInterval()));
    SetTrackBar(pitchtb, pitch.min, pitch.max, pitch.current);
    pitchtb->setTickInterval((pitch.max - pitch.min) / 10);
    pitchtb->setPageStep(std::max(1, pitchtb->tickInterval()));
    // The high byte of the left channel: 0 to 255.
    auto highByte = [](std::uint32_t value) { return static_cast<int>((value >> 8) & 0xFF); };
    // A volume of 0xFFFF shows as 255 and 0x8000 as 128. volumetbChange multiplies by 256 on the
    // way back, so 128 returns as 0x8000 while 255 returns as 0xFF00: the low byte is lost.
    SetTrackBar(volumetb, highByte(volume.min), highByte(volume.max), highByte(volume.current));
  }
  for (QWidget* control : {static_cast<QWidget*>(speedtb), static_cast<QWidget*>(speedstatic),
                           static_cast<QWidget*>(pitchtb), static_cast<QWidget*>(pitchstatic),
                           static_cast<QWidget*>(volumetb), static_cast<QWidget*>(volumestatic)}) {
    control->setEnabled(true);
  }
}

void TForm4::LoadVoiceSettings() {
  if (!shell_.Speech().VoiceAllowed()) return;
  const StoredVoice stored = LoadStoredVoice(shell_.Settings());
  // With nothing stored, neither the pick nor the engine is touched, and SpeechReady stays as it
  // was. PrepareSpeechForStart and VoicesubmenuClick use that to recognise the first use.
  if (stored.person.empty()) return;
  const QString wanted = UiText(stored.person);
  int row = -1;
  for (int i = 0; i < static_cast<int>(voiceNames_.size()); ++i) {
    // Compared as QString so that letter case is ignored for accented letters too, which a byte
    // comparison of code page 1250 text would not do. The first match wins.
    if (QString::compare(UiText(voiceNames_[i]), wanted, Qt::CaseInsensitive) == 0) {
      row = i;
      break;
    }
  }
  if (row < 0) {
    throw FatalError(Cp1250ToUtf8(GetString(shell_.LanguageBase(), kVoiceMissingText) + " " + stored.person));
  }
  // The order matters: the row, then the pick, then the engine, and the stored numbers last.
  // SelectSapi4Voice sets the ranges that setValue clamps to and moves the bars to the voice's own
  // values, so setting the stored values earlier would lose them.
  SelectRow(row);
  voicelistClick();
  SelectSapi4Voice();
  // Each setValue reaches the voice through valueChanged and InjectTag. A value equal to the
  // present position emits nothing, and needs nothing, because the bar already shows what the
  // voice has.
  pitchtb->setValue(stored.pitch);
  speedtb->setValue(stored.speed);
  volumetb->setValue(stored.volume);
}

void TForm4::SaveVoiceSettings() {
  StoredVoice voice;
  // Empty when no row is selected; LoadVoiceSettings then treats the settings as holding no voice.
  voice.person = SelectedVoiceText();
  voice.pitch = pitchtb->value();
  voice.speed = speedtb->value();
  voice.volume = volumetb->value();
  SaveStoredVoice(shell_.Settings(), voice);
}

void TForm4::PrepareSpeechForStart() {
  SpeechOutput& speech = shell_.Speech();
  // The speech service does not use the espeak-ng voice's stored settings, so a missing stored
  // voice cannot raise FatalError here while the service is switched on.
  if (speech.UseSapi5()) return;
  if (speech.VoiceAllowed()) LoadVoiceSettings();
  // Reached when no stored voice made the engine ready. The listed pick is selected and stored
  // with the values its bars show, and then applied like any stored voice.
  if (!speech.SpeechReady() && speech.VoiceAllowed()) {
    SelectSapi4Voice();
    SaveVoiceSettings();
    LoadVoiceSettings();
  }
}

void TForm4::VoicesubmenuClick() {
  const SpeechOutput& speech = shell_.Speech();
  if (!speech.VoiceAllowed()) {
    ShowMessage(parentWidget(), UiText(GetString(shell_.LanguageBase(), kVoiceOffText)));
    return;
  }
  if (!speech.SpeechReady()) {
    // The stored voice first: only when none is stored does the listed pick
    // become the stored one. Storing the pick straight away would replace the
    // user's voice and its tuning with the defaults, even on Cancel.
    LoadVoiceSettings();
    if (!speech.SpeechReady()) {
      SelectSapi4Voice();
      SaveVoiceSettings();
    }
  }
  LoadVoiceSettings();
  voicelist->setFocus();
  const int result = exec();
  voiceDialogShown_ = false;
  if (result == QDialog::Accepted) {
    // Storing and reloading come before the confirmation, so that when the espeak-ng voice is the
    // current engine, the text is heard in the voice just chosen.
    SaveVoiceSettings();
    LoadVoiceSettings();
    shell_.SpeakAndWait(GetString(shell_.LanguageBase(), kSelectedText));
  } else if (Announces()) {
    shell_.SpeakAndWait(DeviceText(shell_.MainCaption()));
  }
}

void TForm4::done(int result) {
  // Cleared before the dialog hides, whichever way it is closed, so that the next activation
  // announces it again.
  voiceDialogShown_ = false;
  QDialog::done(result);
}

bool TForm4::event(QEvent* event) {
  // activationPending_ keeps several activations arriving before the queued call runs from
  // announcing the dialog more than once; voiceDialogShown_ keeps a return from another window
  // silent.
  if (event->type() == QEvent::WindowActivate && !voiceDialogShown_ && !activationPending_) {
    // Announced once the activation is over: the list takes the focus as part
    // of it, and that focus stays silent.
    activationPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          activationPending_ = false;
          if (isVisible() && !voiceDialogShown_) FormActivate();
        },
        Qt::QueuedConnection);
  }
  return QDialog::event(event);
}

void TForm4::FormActivate() {
  if (Announces()) {
    // SpeakAndWait handles messages while it speaks, so focus changes and even closing can happen
    // during these two calls. voiceDialogShown_ is still false meanwhile, which keeps
    // voicelistEnter from saying the same text again.
    shell_.SpeakAndWait(GetString(shell_.LanguageBase(), kCaptionText));
    shell_.SpeakAndWait(Caption(voicestatic) + " " + SelectedVoiceText());
  }
  // Closed while it spoke: the next opening announces itself again.
  voiceDialogShown_ = isVisible();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == voicelist) {
      voicelistEnter();
    } else if (watched == pitchtb) {
      TrackBarEnter(pitchtb, pitchstatic);
    } else if (watched == speedtb) {
      TrackBarEnter(speedtb, speedstatic);
    } else if (watched == volumetb) {
      TrackBarEnter(volumetb, volumestatic);
    } else if (watched == vyberhlasbitbtn || watched == closebitbtn) {
      ButtonEnter(static_cast<QPushButton*>(watched));
    }
  }
  // The filter only listens: the event goes on to the base class, so the control still handles its
  // focus as usual.
  return QDialog::eventFilter(watched, event);
}

void TForm4::voicelistEnter() {
  // Silent until FormActivate has finished, because that announcement already contains the list's
  // label and voice.
  if (!voiceDialogShown_ || !Announces()) return;
  StopVoice();
  shell_.SpeakAndWait(Caption(voicestatic) + " " + SelectedVoiceText());
}

void TForm4::TrackBarEnter(QSlider* trackBar, QLabel* label) {
  if (!Announces()) return;
  StopVoice();
  shell_.SpeakAndWait(Caption(label) + " " + std::to_string(trackBar->value()));
}

void TForm4::ButtonEnter(QPushButton* button) {
  if (!Announces()) return;
  StopVoice();
  shell_.SpeakAndWait(DeviceText(button->text()));
}

// Pitch and speed use the same number for the tag and for the spoken position; only the volume
// needs two.
void TForm4::pitchtbChange(int position) { InjectTag("Pit", position, position); }
void TForm4::speedtbChange(int position) { InjectTag("Spd", position, position); }
// The 0 to 255 scale back in the engine's 16-bit range.
void TForm4::volumetbChange(int position) { InjectTag("Vol", static_cast<long long>(position) * 256, position); }

void TForm4::InjectTag(const char* name, long long value, int position) {
  // Cuts off the number still being spoken, so that holding down an arrow key does not leave the
  // speech behind the bar.
  StopVoice();
  if (TtsCentral* central = shell_.Speech().Central()) {
    central->Inject(std::string("\\") + name + "=" + std::to_string(value) + "\\");
  }
  // LoadVoiceSettings also moves the bars while the dialog is not the active window; the tags are
  // then injected without any number being spoken.
  if (isActiveWindow() && Announces()) shell_.SpeakAndWait(std::to_string(position));
}

void TForm4::StopVoice() {
  TtsCentral* central = shell_.Speech().Central();
  if (isActiveWindow() && central) central->AudioReset();
}

bool TForm4::Announces() const { return !shell_.ScreenReaderRuns(); }

std::string TForm4::Caption(QLabel* label) const { return DeviceText(label->text()); }

std::string TForm4::SelectedVoiceText() const {
  const int row = voicelist->currentRow();
  if (row < 0 || row >= static_cast<int>(voiceNames_.size())) return {};
  return voiceNames_[row];
}

void TForm4::SelectRow(int row) {
  // Holds back currentRowChanged for this one change; callers that want the row picked run
  // voicelistClick themselves, and so it runs just once.
  QSignalBlocker quiet(voicelist);
  voicelist->setCurrentRow(row);
}

}  // namespace sedma
