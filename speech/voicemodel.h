#pragma once
// The voice the player chose: which espeak-ng voice, its pitch, speed and
// volume, and whether the voice is allowed at all. It loads and saves itself in
// the settings file and applies itself to the engine, so start-up, the Start
// command and the sounds dialog need no dialog; the voice dialog only shows it.
#include <functional>
#include <string>
#include <vector>

namespace sedma {

class SettingsFile;
class SpeechOutput;

class VoiceModel {
 public:
  // The track bars' scales: speed and pitch in the engine's units, volume as
  // the high byte of the left channel.
  static constexpr int kSpeedMin = 80, kSpeedMax = 450;
  static constexpr int kPitchMin = 0, kPitchMax = 99;
  static constexpr int kVolumeMin = 0, kVolumeMax = 255;

  // Reads whether the voice is allowed and, when it is, lists the voices.
  // languageBase gives the interface's language for the missing-voice error.
  VoiceModel(SettingsFile& settings, SpeechOutput& speech, std::function<int()> languageBase);

  // [voice] voiceallowed (true when missing) becomes the engine's VoiceAllowed.
  void LoadVoiceAllowed();
  bool Allowed() const;
  void SetAllowed(bool allowed);

  // Lists the installed voices afresh and picks "Jakub" or the first.
  void FillVoiceList();
  // Picks the listed voice at index as the engine's mode (not yet selected).
  void Pick(int index);
  // Selects the picked voice in the engine; pitch, speed and volume become
  // the new voice's own.
  void SelectSapi4Voice();
  // Picks and selects the stored voice and applies its stored pitch, speed and
  // volume. Throws FatalError when the stored voice is not listed.
  void LoadVoiceSettings();
  // Stores the picked voice (when there is one), pitch, speed and volume.
  void SaveVoiceSettings();
  // What the Start command does for the voice before the program runs.
  void PrepareSpeechForStart();

  // The positions the voice dialog's track bars show; each clamps to its
  // scale. They do not reach the engine.
  void SetPitch(int pitch);
  void SetSpeed(int speed);
  void SetVolume(int volume);
  // A track bar moved by the player: the position, and the selected voice
  // told at once by a control tag of the track bar's value as it is (the
  // engine clamps it).
  void TunePitch(int pitch);
  void TuneSpeed(int speed);
  void TuneVolume(int volume);
  // Silences the selected voice, whichever engine is chosen: the voice
  // dialog cuts it short as the player moves.
  void StopSelectedVoice();

  const std::vector<std::string>& Voices() const { return voices_; }
  int Picked() const { return picked_; }  // -1 when none
  std::string PickedName() const;
  int Pitch() const { return pitch_; }
  int Speed() const { return speed_; }
  int Volume() const { return volume_; }
  // A voice has been selected: its attributes can be tuned.
  bool Tunable() const { return tunable_; }

  // Called after each change that the model made itself, for the view.
  void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  // Sends the positions to the selected voice through its attributes.
  void Apply();
  void Changed() const {
    if (changed_) changed_();
  }

  SettingsFile& settings_;
  SpeechOutput& speech_;
  std::function<int()> languageBase_;
  std::function<void()> changed_;
  // The listed voices (CP1250), in the engine's order.
  std::vector<std::string> voices_;
  int picked_ = -1;
  // Until a voice gives its own: espeak-ng's defaults, so that nothing silent
  // is stored before a voice has been selected.
  int pitch_ = 50;
  int speed_ = 175;
  int volume_ = kVolumeMax;
  bool tunable_ = false;
};

}  // namespace sedma
