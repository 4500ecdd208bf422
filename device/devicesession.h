#pragma once
// One talking pocket computer, whichever front end shows it: the runtime and
// its memory image, the keyboard state, the sound objects and the voice, and
// the device's side of every wait (Host) on the front end's message pump.
// The window, the terminal program and its script mode each wrap one; no Qt
// here.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/speechhistory.h"
#include "keyboard/brailletable.h"
#include "keyboard/keyboardinput.h"
#include "runtime/host.h"
#include "runtime/messagepump.h"
#include "runtime/runtime.h"

namespace sedma {

class BlockingWaiter;
class DeviceFace;
class DeviceSounds;
class ReturnStack;
class SpeechOutput;
class TDXSound;
class TDXWaveList;

struct SessionSetup {
  // The folder of the data files (data.dta, sounds.dat, czech.obt) and the
  // memory image; by default the working directory.
  std::string dataFolder;
  std::string ramFile = "ram.dat";
  // Opens the audio device on the sound object; by default the system's
  // default output. Tests open a loopback or the null device.
  std::function<void(TDXSound&)> openSound;
  // Tells of a failure that no command waits for: a sounds.dat that cannot be
  // read once a late sound device opens (UTF-8).
  std::function<void(const std::string&)> report;
  // The front end's view of the running state (the window's menu), told as
  // Start sets and clears it.
  std::function<void(bool running)> runningChanged;
  // The front end's own preparation of its voice at each Start, after the
  // sound card was tried; may throw to end the Start (a stored voice missing).
  std::function<void()> prepareVoice;
  // The time of day the program sees; the system's clock when empty.
  std::optional<TimeOfDay> fixedTime;
  // Takes the device's texts (SpeakAndWait and the history's) before the
  // voice does, as openSound takes the device: tests record them here and
  // return true; false leaves the text to the voice. Unset: the voice.
  std::function<bool(const std::string& cp1250)> textVoice;
};

// Which parts of the device a front end starts (DeviceSession::StartUp).
struct StartUpChoices {
  // The device sounds: sounds.dat must be there, and is loaded.
  bool deviceSounds = false;
  enum class Voice {
    // Left as they are: the window starts the espeak-ng voices itself, before
    // its settings (which pick one) are read.
    AsItIs,
    // None at all: the texts are not said, and only let the keys in.
    None,
    // The espeak-ng voice named voiceName (its name, identifier or language),
    // or the first; it needs the sound device.
    BuiltIn,
    // The speech service, with the espeak-ng voices ready to stand in for it.
    SpeechService,
  };
  Voice voice = Voice::AsItIs;
  std::string voiceName;
};

// What the start-up could not do, for the front end to tell the player in its
// way (the reasons in UTF-8). A missing sounds.dat is no report: it ends the
// start-up (MissingFileError).
struct StartUpReports {
  // No sound card: what needs it is silent until one comes.
  std::function<void(const std::string& reason)> noDevice;
  // A damaged sounds.dat: the device sounds are silent.
  std::function<void(const std::string& reason)> unreadableSounds;
  // No espeak-ng voice can speak: the game goes on without a voice.
  std::function<void(const std::string& reason)> noBuiltInVoice;
  // The voice named is not installed: the default one speaks
  // (BuiltInVoiceName), and may say so now.
  std::function<void(const std::string& name)> voiceNotInstalled;
};

// Which built-in voice StartBuiltInVoice selected: the one asked for (the first
// when none was named), or the default one for a name that is not installed.
enum class BuiltInVoice { AsAsked, DefaultForMissing };

class DeviceSession : public Host {
 public:
  // The screen store and the pump must outlive the session. Opens nothing:
  // the front ends open the sound device and load the files at their moment.
  DeviceSession(MessagePump& pump, ScreenLines& screen, SessionSetup setup);
  ~DeviceSession() override;
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  // The front end's part of the waits; null for none. Must outlive its setting.
  void SetFace(DeviceFace* face) { face_ = face; }
  DeviceFace* Face() const { return face_; }
  // What the device's blocking waits (clicks, the beep, the pause before a
  // punctuation mark) wait on: the front end's waiter, set with its face or
  // its pump; null sleeps. Must outlive its setting.
  void SetWaiter(BlockingWaiter* waiter);
  BlockingWaiter* Waiter() const { return waiter_; }

  Runtime& runtime() { return runtime_; }
  const Runtime& runtime() const { return runtime_; }
  KeyboardInput& keyboard() { return keyboard_; }
  BrailleTables& brailleTables() { return brailleTables_; }
  const BrailleTables& brailleTables() const { return brailleTables_; }
  TDXSound& sound() { return *sound_; }
  TDXWaveList& waveList() { return *waveList_; }
  DeviceSounds& deviceSounds() { return *deviceSounds_; }
  const DeviceSounds& deviceSounds() const { return *deviceSounds_; }
  SpeechOutput& speech() { return *speech_; }
  const SpeechOutput& speech() const { return *speech_; }

  // The language of the menus and of the program's messages, as the base of
  // its block in the string table; Czech until a front end sets it (the
  // window from its settings and its language dialog, the terminal from its
  // options). The device words its own messages in it too (Host).
  int LanguageBase() const override { return languageBase_; }
  void SetLanguageBase(int base) { languageBase_ = base; }

  // The path of a data file in the data folder.
  std::string DataFile(const char* name) const;

  // --- the start-up of both front ends (sessionstartup.cpp) ---
  // Throws MissingFileError (the device does not start without its sounds)
  // when the device sounds are chosen and sounds.dat is missing, before
  // anything opens. Then the sound device opens when the device sounds or the
  // espeak-ng voice need it, sounds.dat loads, and the voice chosen starts. A
  // missing sound card, a damaged sounds.dat or a voice that cannot start
  // silences what needs it, is told through reports, and stops nothing else.
  void StartUp(const StartUpChoices& choices, const StartUpReports& reports);

  // --- the sound device and sounds.dat (sessionsounds.cpp) ---
  // Opens the audio device unless it is open or was tried already (later
  // tries are RetrySoundDevice's); false, with the reason in SoundFailure,
  // when there is none.
  bool OpenSoundDevice();
  bool SoundDeviceOpen() const;
  const std::string& SoundFailure() const { return soundFailure_; }
  // Throws MissingFileError, worded in the session's language, when there is
  // no sounds.dat: the device does not start without its sounds.
  void RequireSoundsFile() const;
  // Loads sounds.dat into the wave list now, or once a device opens
  // (RetrySoundDevice). Throws MissingFileError as above, and the reader's
  // error for a damaged file, which leaves the device sounds silent.
  void LoadSounds();
  // The audio device is open and the device sounds are loaded into it.
  bool SoundsLoaded() const { return soundsLoaded_; }
  // A sound card missing at start-up may come later (a sound server that
  // starts after the desktop, a headset plugged in): tried again at each
  // Start (now) and before a text is spoken, at most once a
  // kSoundRetryInterval, once a front end has asked for a device. Keys never
  // try.
  void RetrySoundDevice(bool now);
  static constexpr std::chrono::milliseconds kSoundRetryInterval{1000};

  // --- the device sounds' settings and the tones (sessionsounds.cpp) ---
  bool DeviceSoundsOn() const;
  void SetDeviceSoundsOn(bool on);
  // Hundredths of a decibel, -10000 to 0.
  int SoundVolume() const;
  void SetSoundVolume(int volume);
  // Plays the tones and returns when they end or a key ends them; nothing
  // without the device sounds loaded.
  void PlayTones(const std::vector<double>& frequencies, double durationMs, double soundSet);

  // --- the voice (sessionvoice.cpp) ---
  // Starts the espeak-ng voices afresh (none picked); without them the voice
  // is not allowed.
  void StartBuiltInVoices();
  bool BuiltInVoicesAvailable() const;
  // The selected espeak-ng voice's name; empty for none.
  std::string BuiltInVoiceName() const;
  bool VoiceAllowed() const;
  void SetVoiceAllowed(bool allowed);
  // The engine switch: the speech service, or the espeak-ng voice.
  bool UsesSpeechService() const;
  void SetUseSpeechService(bool on);
  // What tells the player that the speech service is lost, once for each
  // loss; it may speak (Say), and the espeak-ng voice then says it. The
  // espeak-ng voice speaks each text the service cannot, and the service is
  // tried again with the next: once it speaks, it is back. The sound device
  // is opened for that voice if nothing wanted it so far.
  void SetServiceLossReport(std::function<void()> report);
  // Why the service could not speak, while its loss is reported.
  const std::string& ServiceFailure() const;

  // --- a run of the built-in program (sessionstart.cpp) ---
  // The Start command, the same in every front end: the program counts as
  // running (runningChanged), a sound card missing so far is tried at once,
  // the front end prepares its voice (prepareVoice), and the program runs
  // (RunStartCommand, on the session's stack of return codes, which every
  // run shares as on the device). An error ends the run and leaves the
  // program idle, without "ready", and propagates.
  void Start();
  bool Running() const { return running_; }

  // --- the memory image and the braille table (sessionfiles.cpp) ---
  // Clears the memory and loads ram.dat; throws RunError when it cannot be
  // read, and the image then counts as not loaded.
  void LoadMemoryImage();
  // Writes ram.dat; throws RunError. Writes nothing when the image did not
  // come from ram.dat (or find it missing): the player's memory is never
  // replaced by an empty one.
  void SaveMemoryImage();
  bool RamLoaded() const { return ramLoaded_; }
  // Loads czech.obt afresh; throws RunError when it cannot be read.
  void LoadBrailleTable();

  // --- keys (sessionkeys.cpp) ---
  // Any key stops what is being said and ends a tone being waited for.
  void KeyStopsVoiceAndTone();
  // A key went down in the window: the voice and a tone stop, Ctrl (alone or
  // in a combination) keeps a running program silent until its next key poll,
  // and the key goes to the keyboard state.
  KeyboardInput::KeyDownResult KeyDown(int virtualKey, ShiftState shift);
  // The character a key down typed in the window (code page 1250).
  void KeyPress(char cp1250);
  // A key came up in the window: what it typed reaches the key buffer.
  void KeyUp(int virtualKey, ShiftState shift);
  // The held-key table, from every press and release in the window.
  void KeyHeld(int virtualKey);
  void KeyReleased(int virtualKey);
  // A repeat of a held chord came up: it types nothing, and the dots gathered
  // so far are dropped.
  void ChordRepeatReleased(int virtualKey);
  // Keys read as a braille keyboard (the six dots and Space) or as letters.
  bool BrailleKeys() const { return keyboard_.BrailleKeys; }
  void SetBrailleKeys(bool on) { keyboard_.BrailleKeys = on; }
  // A key typed on a terminal or in a script: the voice and a tone stop, a
  // key typed with Ctrl keeps a running program silent until its next key
  // poll (the window's Ctrl rule), and its code waits in the one slot of the
  // key buffer, replacing one not yet taken (KeyboardInput::KeyTyped).
  void KeyTyped(unsigned char code, bool withCtrl = false);
  // Keys released where the device does not see it (another window).
  void ReleaseHeldKeys();

  // The session's voice says a text and returns when it has been spoken or
  // stopped; a sound device missing so far is tried first (RetrySoundDevice).
  // Throws SpeechError when the speech service fails and no loss report is
  // set (SetServiceLossReport). Kept in the history unless it is said while
  // a text of SpeakAndWait or of the history is (the loss notice).
  void Say(const std::string& text);

  // --- what was said, to be heard again (sessionhistory.cpp) ---
  // Every text of SpeakAndWait and Say as the voice got it, and those that
  // Ctrl silenced.
  const SpeechHistory& History() const { return history_; }
  enum class HistoryKey { Last, Previous, Next };
  // Says the last text again, or the one before or after the one these keys
  // said last, or a short word at an end of the history (in the language of
  // the program's messages). Stops what is being said, as any key does; it
  // reaches neither the key buffer nor the history.
  void SayFromHistory(HistoryKey key);

  // --- Host ---
  void SpeakAndWait(const std::string& text) override;
  void SpeechSilenced(const std::string& text) override;
  void ProcessMessages() override;
  void PunctuationPause() override;
  void Beep() override;
  void Click(std::int64_t number) override;
  void ResetToneDefaults() override;
  TimeOfDay LocalTime() override;
  std::uint32_t CounterSeed() override;
  // HostObserver: handed on to the face, which has the same observers.
  void Printed(int mode, const std::string& text) override;
  void Poked(std::int64_t address, unsigned byte) override;
  void ScreenPiece(const std::string& text) override;
  void ScreenNewLine() override;
  void ScreenTab(int columns) override;

  // The pause before a leading punctuation mark, and the length of a click
  // without a sound collection, in silence: a key poll keeps its pace and
  // never turns into a busy loop.
  static constexpr std::chrono::milliseconds kPunctuationPause{300};
  static constexpr std::chrono::milliseconds kSilentClick{50};
  // The click of the key poll, whose wait a key ends.
  static constexpr std::int64_t kKeyPollClick = 9;

 private:
  // StartUp's: starts the espeak-ng voices and selects the one named (its
  // name, identifier or language), or the first when the name is empty or not
  // installed; the voice is allowed then. Throws SpeechError with the reason
  // when no espeak-ng voice can speak.
  BuiltInVoice StartBuiltInVoice(const std::string& name);
  void LoadSoundCollection();
  bool TryToOpenSoundDevice();
  void SetRunning(bool running);
  void ServiceLost();
  // The one Ctrl rule of both front ends: Ctrl keeps a running program
  // silent until its next key poll; pressed during the poll's click, from
  // the poll that follows it.
  void CtrlPressed();
  void SilenceUntilKeyPoll();
  // A text of SpeakAndWait or the history, framed by the face's hooks.
  void SpeakThroughFace(const std::string& text);
  // The voice and the waits for its end, without the history.
  void Voice(const std::string& text);
  // Until the text that a key stopped has ended, within a bound.
  void WaitForStoppedText();

  MessagePump& pump_;
  SessionSetup setup_;
  Runtime runtime_;
  BrailleTables brailleTables_;
  KeyboardInput keyboard_;
  DeviceFace* face_ = nullptr;
  int languageBase_;
  BlockingWaiter* waiter_ = nullptr;
  std::unique_ptr<ReturnStack> returnStack_;
  bool ramLoaded_ = false;
  bool running_ = false;
  std::function<void()> serviceLossReport_;
  SpeechHistory history_;
  // Inside SpeakAndWait or a text from the history: what is said meanwhile
  // (Say) is not kept.
  int unrecordedDepth_ = 0;
  // Started without a voice (StartUpChoices::Voice::None).
  bool voiceless_ = false;
  // Keys gone down so far, so that a key ends the poll's click; and whether
  // that click is under way (a window handles its keys there), with Ctrl
  // among them.
  std::uint64_t keysDown_ = 0;
  bool inPollClick_ = false;
  bool ctrlDuringPollClick_ = false;

  // Declared in the order of creation: destroyed in reverse, the device last.
  std::unique_ptr<TDXSound> sound_;
  std::unique_ptr<TDXWaveList> waveList_;
  std::unique_ptr<DeviceSounds> deviceSounds_;
  std::unique_ptr<SpeechOutput> speech_;
  std::string soundFailure_;
  // OpenSoundDevice was asked for: a missing device is tried again.
  bool deviceWanted_ = false;
  // LoadSounds was asked for: a late device loads the collection.
  bool soundsWanted_ = false;
  bool soundsLoaded_ = false;
  std::chrono::steady_clock::time_point lastSoundTry_{};
};

}  // namespace sedma
