#pragma once
// The device's message pump on the Qt event loop: waits block in the loop
// (no processor time while idle), engine threads post queued calls to the GUI
// thread, and the one timer is the main window's Timer.
#include <QObject>
#include <QTimer>

#include "runtime/messagepump.h"

namespace sedma {

class QtMessagePump : public MessagePump {
 public:
  // timer is the main window's Timer (PlayTones times its tones with it).
  explicit QtMessagePump(QTimer& timer);

  void ProcessMessages() override;
  void WaitForMessages() override;
  void Post(std::function<void()> work) override;
  void StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer() override;

 private:
  QTimer& timer_;
  // Receives the posted calls; lives on the GUI thread.
  QObject receiver_;
  std::function<void()> tick_;
};

}  // namespace sedma
