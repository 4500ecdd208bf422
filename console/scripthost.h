#pragma once
// The host of script mode: keys come from a script, every print, beep, click and
// poke is written as one line of events, and nothing waits or makes a sound.
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "console/scriptkeys.h"
#include "runtime/host.h"

namespace sedma {

class Runtime;

// Thrown when a poll finds no key and the script has nothing left.
class ScriptUsedUp : public std::runtime_error {
 public:
  ScriptUsedUp() : std::runtime_error("the key script is used up") {}
};

class ScriptHost : public Host {
 public:
  // Without a fixed time the program sees the real clock.
  ScriptHost(std::vector<ScriptEntry> script, std::ostream& events, std::optional<TimeOfDay> time)
      : script_(script.begin(), script.end()), events_(events), time_(time) {}

  void Attach(Runtime& runtime) { runtime_ = &runtime; }
  // The language the device words its messages in (the script's options).
  void SetLanguageBase(int base) { languageBase_ = base; }

  void SpeakAndWait(const std::string&) override {}
  void ProcessMessages() override;
  void PunctuationPause() override {}
  int LanguageBase() const override { return languageBase_; }
  void Beep() override;
  void Click(std::int64_t number) override;
  TimeOfDay LocalTime() override;
  std::uint32_t CounterSeed() override;
  void Printed(int mode, const std::string& text) override;
  void Poked(std::int64_t address, unsigned byte) override;

 private:
  std::deque<ScriptEntry> script_;
  std::ostream& events_;
  std::optional<TimeOfDay> time_;
  Runtime* runtime_ = nullptr;
  int languageBase_ = 1000;  // Czech
  std::uint64_t idleLeft_ = 0;
};

}  // namespace sedma
