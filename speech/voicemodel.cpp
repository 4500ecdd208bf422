// The voice the player chose, kept apart from the voice dialog's widgets:
// loaded from and saved to the settings file, applied through the selected
// voice's attributes.
#include "speech/voicemodel.h"

#include <algorithm>
#include <cstdint>

#include "locale/stringids.h"
#include "locale/stringtable.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "settings/settingsfile.h"
#include "settings/shellsettings.h"
#include "speech/controltag.h"
#include "speech/espeak/ttsattributes.h"
#include "speech/speechoutput.h"

namespace sedma {
namespace {

// A voice that no name in the list beats.
constexpr const char* kPreferredVoice = "Jakub";

// Code page 1250's letters in lower case: ASCII, the few capitals of 0x8A to
// 0xBC, and 0xC0 to 0xDE but the multiplication sign.
unsigned char LowerCp1250(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F: return static_cast<unsigned char>(c + 0x10);
    case 0xA3: return 0xB3;
    case 0xA5: return 0xB9;
    case 0xAA: return 0xBA;
    case 0xAF: return 0xBF;
    case 0xBC: return 0xBE;
    default: break;
  }
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  return c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerCp1250(static_cast<unsigned char>(x)) == LowerCp1250(static_cast<unsigned char>(y));
         });
}

// The high byte of the left channel: the volume's position.
int VolumePosition(std::uint32_t volume) { return static_cast<int>((volume >> 8) & 0xFF); }

}  // namespace

VoiceModel::VoiceModel(SettingsFile& settings, SpeechOutput& speech, std::function<int()> languageBase)
    : settings_(settings), speech_(speech), languageBase_(std::move(languageBase)) {
  LoadVoiceAllowed();
  if (Allowed()) FillVoiceList();
}

void VoiceModel::LoadVoiceAllowed() { speech_.SetVoiceAllowed(settings_.ReadBool("voice", "voiceallowed", true)); }

bool VoiceModel::Allowed() const { return speech_.VoiceAllowed(); }

void VoiceModel::SetAllowed(bool allowed) { speech_.SetVoiceAllowed(allowed); }

void VoiceModel::FillVoiceList() {
  if (!speech_.Sapi4Available()) return;
  // Listed afresh each time: turning the voice off and on again must not
  // list every voice twice.
  voices_ = speech_.Sapi4VoiceNames();
  picked_ = -1;
  if (!voices_.empty()) {
    auto preferred = std::find(voices_.begin(), voices_.end(), kPreferredVoice);
    Pick(preferred == voices_.end() ? 0 : static_cast<int>(preferred - voices_.begin()));
  }
  Changed();
}

void VoiceModel::Pick(int index) {
  if (!speech_.Sapi4Available()) return;
  if (index < 0 || index >= static_cast<int>(voices_.size())) return;
  picked_ = index;
  speech_.PickSapi4VoiceAt(static_cast<std::size_t>(index));
}

std::string VoiceModel::PickedName() const { return picked_ < 0 ? std::string() : voices_[picked_]; }

void VoiceModel::SelectSapi4Voice() {
  if (!speech_.SelectedModeInfo() || !speech_.Sapi4Available()) return;
  speech_.SelectSapi4Voice();
  if (const TtsAttributes* selected = speech_.SelectedVoiceAttributes()) {
    const TtsAttributes& attributes = *selected;
    speed_ = static_cast<int>(attributes.SpeedGet());
    pitch_ = attributes.PitchGet();
    volume_ = VolumePosition(attributes.VolumeGet());
  }
  tunable_ = true;
  Changed();
}

void VoiceModel::LoadVoiceSettings() {
  if (!speech_.VoiceAllowed()) return;
  const StoredVoice stored = LoadStoredVoice(settings_);
  if (stored.person.empty()) return;
  auto listed = std::find_if(voices_.begin(), voices_.end(),
                             [&](const std::string& name) { return SameIgnoringCase(name, stored.person); });
  if (listed == voices_.end()) {
    throw FatalError(Cp1250ToUtf8(GetString(languageBase_(), StringId::StoredVoiceMissing) + " " + stored.person));
  }
  Pick(static_cast<int>(listed - voices_.begin()));
  SelectSapi4Voice();
  SetPitch(stored.pitch);
  SetSpeed(stored.speed);
  SetVolume(stored.volume);
  Apply();
  Changed();
}

void VoiceModel::Apply() {
  TtsAttributes* selected = speech_.SelectedVoiceAttributes();
  if (!selected) return;
  TtsAttributes& attributes = *selected;
  attributes.PitchSet(static_cast<std::uint16_t>(pitch_));
  attributes.SpeedSet(static_cast<std::uint32_t>(speed_));
  // A position names only the high byte: a voice already at that position
  // keeps its own low byte (a fresh voice plays at full volume).
  if (VolumePosition(attributes.VolumeGet()) != volume_) {
    const auto channel = static_cast<std::uint32_t>(volume_) * 256;
    attributes.VolumeSet(channel | channel << 16);
  }
}

void VoiceModel::SaveVoiceSettings() {
  StoredVoice voice;
  voice.person = PickedName();
  voice.pitch = pitch_;
  voice.speed = speed_;
  voice.volume = volume_;
  SaveStoredVoice(settings_, voice);
}

void VoiceModel::PrepareSpeechForStart() {
  if (speech_.UseSapi5()) return;
  if (speech_.VoiceAllowed()) LoadVoiceSettings();
  if (!speech_.SpeechReady() && speech_.VoiceAllowed()) {
    SelectSapi4Voice();
    SaveVoiceSettings();
    LoadVoiceSettings();
  }
}

void VoiceModel::SetPitch(int pitch) { pitch_ = std::clamp(pitch, kPitchMin, kPitchMax); }
void VoiceModel::SetSpeed(int speed) { speed_ = std::clamp(speed, kSpeedMin, kSpeedMax); }
void VoiceModel::SetVolume(int volume) { volume_ = std::clamp(volume, kVolumeMin, kVolumeMax); }

// Each as the voice dialog's track bar sends it: the position as it is, the
// volume's 0 to 255 back in the engine's 16-bit range.
void VoiceModel::TunePitch(int pitch) {
  SetPitch(pitch);
  speech_.TuneSelectedVoice(FormatControlTag({ControlTag::Kind::Pitch, pitch}));
}

void VoiceModel::TuneSpeed(int speed) {
  SetSpeed(speed);
  speech_.TuneSelectedVoice(FormatControlTag({ControlTag::Kind::Speed, speed}));
}

void VoiceModel::TuneVolume(int volume) {
  SetVolume(volume);
  speech_.TuneSelectedVoice(FormatControlTag({ControlTag::Kind::Volume, static_cast<std::int64_t>(volume) * 256}));
}

void VoiceModel::StopSelectedVoice() { speech_.StopSelectedVoice(); }

}  // namespace sedma
