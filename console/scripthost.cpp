/*
 * Feeds a running program from a list of script entries and writes what the program does as
 * tab-separated lines. ProcessMessages acts only once Attach has given it a runtime, and an
 * exception from it ends a run whose script is empty.
 */
#include "console/scripthost.h"

#include "runtime/cp1250.h"
#include "runtime/runtime.h"
#include "runtime/systemclock.h"

namespace sedma {

void ScriptHost::ProcessMessages() {
  if (runtime_ == nullptr || !runtime_->KeyBuffer.empty()) return;
  if (idleLeft_ > 0) {
    --idleLeft_;
    return;
  }
  if (script_.empty()) throw ScriptUsedUp();
  ScriptEntry entry = script_.front();
  script_.pop_front();
  // An entry "idle 3" leaves 2 here, so three polls in all find no key. A count of 0 would wrap
  // around and must not get this far.
  if (entry.IsIdle()) {
    idleLeft_ = entry.idlePolls - 1;  // this poll is the first of them
    return;
  }
  runtime_->KeyBuffer = entry.key;
}

void ScriptHost::Beep() { events_ << "beep\n"; }

void ScriptHost::Click(std::int64_t number) {
  // The poll's own click would drown every other line.
  if (number != 9) events_ << "click\t" << number << '\n';
}

TimeOfDay ScriptHost::LocalTime() { return time_ ? *time_ : SystemLocalTime(); }

std::uint32_t ScriptHost::CounterSeed() { return SystemCounterSeed(); }

void ScriptHost::Printed(int mode, const std::string& text) {
  events_ << "print\t" << mode << '\t' << Cp1250ToUtf8(text) << '\n';
}

void ScriptHost::Poked(std::int64_t address, unsigned byte) { events_ << "poke\t" << address << '\t' << byte << '\n'; }

}  // namespace sedma
