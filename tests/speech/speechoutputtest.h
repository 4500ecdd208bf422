#pragma once
// The fixture of SpeechOutput's tests: the espeak-ng voice on a loopback
// device, allowed to speak.
#include <gtest/gtest.h>

#include <string>

#include "loopbackrecorder.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "speech/speechoutput.h"

namespace sedma {

inline const std::string kShortText = Cp("Dobrý den.");
inline const std::string kLongText =
    Cp("Karty jsou rozdány. Hraje se sedma, sedma bije všechny karty. Desítky a esa se počítají, "
       "kdo má víc bodů, vyhrává.");

class SpeechOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    speech.InitSpeech();
    ASSERT_TRUE(speech.Sapi4Available());
    speech.SetVoiceAllowed(true);
  }
  void SelectFirstVoice() {
    speech.PickSapi4Voice("");
    speech.SelectSapi4Voice();
  }

  test::LoopbackRecorder recorder;
  EventLoop loop;
  SpeechOutput speech{loop, recorder.Device()};
};

}  // namespace sedma
