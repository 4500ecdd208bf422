#pragma once
// The shared insides of one central object: its settings, its audio stream and
// the text it has handed to the synthesis thread. Jobs on that thread hold it,
// so it outlives a central that is released while text is still queued.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/messagepump.h"
#include "sound/pcmstream.h"
#include "speech/espeak/notifysinkinterface.h"
#include "speech/espeak/voicesettings.h"

namespace sedma {

// Registered sinks by key; touched on the main thread only.
using SinkTable = std::map<std::uint32_t, ITtsNotifySink*>;

class CentralCore {
 public:
  CentralCore(MessagePump& pump, int sampleRate, std::string voiceId, std::function<AudioDevice*()> device);

  // Runs on the synthesis thread: speaks one text unless it was reset.
  void Synthesize(const std::string& utf8, std::uint64_t generation);

  // Main thread.
  std::uint64_t TextQueued();  // the generation the text belongs to
  void Reset();
  void ApplyGain() { stream_.SetGain(VoiceSettings::Gain(settings_.Get().volume)); }
  void PostAttribChanged(TtsAttribute attribute);

  VoiceSettings& Settings() { return settings_; }
  SinkTable& Sinks() { return *sinks_; }

 private:
  void Post(void (ITtsNotifySink::*notify)());

  MessagePump& pump_;
  const std::string voiceId_;
  VoiceSettings settings_;
  std::shared_ptr<SinkTable> sinks_ = std::make_shared<SinkTable>();
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<int> pendingTexts_{0};
  PcmStream stream_;
};

}  // namespace sedma
