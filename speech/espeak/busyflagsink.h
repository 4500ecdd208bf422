#pragma once
// The program's own notify sink: AudioStart and AudioStop keep the SAPI 4 busy
// flag, the other two are not needed.
#include <functional>

#include "speech/espeak/notifysinkinterface.h"

namespace sedma {

class TTTSNotifySink : public ITtsNotifySink {
 public:
  explicit TTTSNotifySink(std::function<void(bool busy)> setSapi4Busy) : setSapi4Busy_(std::move(setSapi4Busy)) {}

  void AttribChanged(TtsAttribute /*attribute*/) override {}
  void AudioStart() override { setSapi4Busy_(true); }
  void AudioStop() override { setSapi4Busy_(false); }
  void Visual() override {}

 private:
  std::function<void(bool)> setSapi4Busy_;
};

}  // namespace sedma
