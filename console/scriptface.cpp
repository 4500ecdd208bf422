// Script mode's face of the device session: the script's keys handed to the
// session as a terminal hands its keys, and the events written as lines.
#include "console/scriptface.h"

#include "device/devicesession.h"
#include "runtime/cp1250.h"
#include "runtime/runtime.h"

namespace sedma {

ScriptFace::ScriptFace(std::vector<ScriptEntry> script, std::ostream& events, DeviceSession& session)
    : script_(script.begin(), script.end()), events_(events), session_(session) {
  session_.SetFace(this);
  session_.SetWaiter(&waiter_);
}

ScriptFace::~ScriptFace() {
  session_.SetWaiter(nullptr);
  session_.SetFace(nullptr);
}

void ScriptFace::WriteLine() {
  line_ += '\n';
  events_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void ScriptFace::BeforeWait(const DeviceWait& wait) {
  switch (wait.kind) {
    case DeviceWait::Kind::Beep:
      line_ = "beep";
      WriteLine();
      break;
    case DeviceWait::Kind::Click:
      // The poll's own click would drown every other line.
      if (wait.click == DeviceSession::kKeyPollClick) break;
      line_ = "click\t";
      line_ += std::to_string(wait.click);
      WriteLine();
      break;
    case DeviceWait::Kind::Messages: TypeNextKey(); break;
    case DeviceWait::Kind::Speech:
    case DeviceWait::Kind::Pause: break;
  }
}

void ScriptFace::TypeNextKey() {
  if (!session_.runtime().KeyBuffer.empty()) return;
  if (idleLeft_ > 0) {
    --idleLeft_;
    return;
  }
  if (script_.empty()) throw ScriptUsedUp();
  ScriptEntry entry = script_.front();
  script_.pop_front();
  if (entry.IsIdle()) {
    idleLeft_ = entry.idlePolls - 1;  // this poll is the first of them
    return;
  }
  // A key entry is one character of code page 1250.
  session_.KeyTyped(static_cast<unsigned char>(entry.key.front()));
}

void ScriptFace::Printed(int mode, const std::string& text) {
  line_ = "print\t";
  line_ += std::to_string(mode);
  line_ += '\t';
  line_ += Cp1250ToUtf8(text);
  WriteLine();
}

void ScriptFace::Poked(std::int64_t address, unsigned byte) {
  line_ = "poke\t";
  line_ += std::to_string(address);
  line_ += '\t';
  line_ += std::to_string(byte);
  WriteLine();
}

}  // namespace sedma
