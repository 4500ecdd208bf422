// The speech figures of the benchmark: how promptly the espeak-ng voice
// starts and stops on a real-time audio device. One figure a line,
// "name value unit":
//   speak_to_audio_start_{median,p95}   SpeakAndWait called -> the voice's source
//                                       starts playing (its AudioStart), 20 texts
//   espeak_first_samples_{median,p95}   espeak_Synth called -> its first samples,
//                                       bare espeak-ng on the same thread and texts
//   stand_in_overhead_median            the difference of the two medians
//   stop_call_{median,p95}              StopSpeech called -> the source stopped
//                                       (the call returns with it stopped)
//   mixer_period                        the device's period: silence follows the
//                                       stop within it
//   stop_to_silence_worst_p95           stop_call_p95 + mixer_period
//   texts                               how many texts were timed
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/speechfigures.h"
#include "runtime/cp1250.h"
#include "runtime/eventloop.h"
#include "sound/audiodevice.h"
#include "speech/espeak/espeakvoice.h"
#include "speech/espeak/espeakworker.h"

namespace {

using Clock = std::chrono::steady_clock;
using sedma::Cp;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const std::vector<std::string> kTexts = {
    "Dobrý den.",
    "Vynášíte vy.",
    "Hraju sedmu.",
    "Beru.",
    "Máte eso.",
    "Konec hry.",
    "Nová hra.",
    "Vaše karta je desítka.",
    "Počítač hraje krále.",
    "Stav je tři ku jedné.",
    "Zvolte kartu.",
    "Zahrajte ji klávesou F8.",
    "Sedma bije všechno.",
    "Desítky a esa se počítají.",
    "Vyhráli jste.",
    "Prohráli jste.",
    "Je čtrnáct hodin.",
    "Nápověda.",
    "Hrajete dál?",
    "Na stole leží svršek.",
};

struct BareTiming {
  Clock::time_point called;
  Clock::time_point first;
  bool seen = false;
};
thread_local BareTiming bare;

int OnBareSamples(short* samples, int count, espeak_EVENT*) {
  if (samples != nullptr && count > 0 && !bare.seen) {
    bare.first = Clock::now();
    bare.seen = true;
  }
  return 0;
}

}  // namespace

namespace sedma {

bool PrintSpeechFigures(AudioDevice& audio, EventLoop& loop) {
  AudioDevice* device = &audio;
  // The built-in voice as an engine, timed from the hand-over of a text to its
  // start reaching the main thread.
  EspeakVoice voice(loop, [device] { return device; });
  try {
    voice.Start();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark: espeak-ng is not available (%s)\n", error.what());
    return false;
  }
  const std::vector<TtsModeInfo> voices = voice.Voices();
  if (voices.empty()) {
    std::fprintf(stderr, "benchmark: no espeak-ng voice is installed\n");
    return false;
  }
  voice.Select(voices.front().modeId);
  Clock::time_point started;
  bool busy = false;
  voice.SetNotices({[&] { started = Clock::now(); }, [&] { busy = false; }});
  auto speakAndWait = [&](const std::string& text) {
    busy = true;
    voice.Speak(text);
    while (busy) loop.WaitForMessages();
  };
  speakAndWait(Cp("Start."));  // loads the voice before anything is timed

  std::vector<double> speakToStart;
  std::vector<double> stopCall;
  for (const std::string& text : kTexts) {
    Clock::time_point called = Clock::now();
    // Stop each text a moment after it starts, as a key press would.
    loop.StartTimer(std::chrono::milliseconds(150), [&] {
      loop.StopTimer();
      Clock::time_point before = Clock::now();
      voice.Stop();
      stopCall.push_back(Ms(Clock::now() - before));
    });
    speakAndWait(Cp(text));
    loop.StopTimer();
    speakToStart.push_back(Ms(started - called));
  }

  std::vector<double> bareFirst;
  std::shared_ptr<sedma::EspeakWorker> worker = sedma::EspeakWorker::Shared();
  for (const std::string& text : kTexts) {
    std::string utf8 = sedma::Cp1250ToUtf8(Cp(text));
    worker->RunAndWait([&] {
      espeak_SetVoiceByName("zlw/cs");  // the voice the timed SpeakAndWait used
      espeak_SetSynthCallback(OnBareSamples);
      bare = BareTiming{};
      bare.called = Clock::now();
      espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
      if (bare.seen) bareFirst.push_back(Ms(bare.first - bare.called));
    });
  }

  const double period = 1000.0 * device->PeriodFrames() / device->SampleRate();
  PrintFigure("speak_to_audio_start_median", Percentile(speakToStart, 0.5), "ms");
  PrintFigure("speak_to_audio_start_p95", Percentile(speakToStart, 0.95), "ms");
  PrintFigure("espeak_first_samples_median", Percentile(bareFirst, 0.5), "ms");
  PrintFigure("espeak_first_samples_p95", Percentile(bareFirst, 0.95), "ms");
  PrintFigure("stand_in_overhead_median", Percentile(speakToStart, 0.5) - Percentile(bareFirst, 0.5), "ms");
  if (!stopCall.empty()) {
    PrintFigure("stop_call_median", Percentile(stopCall, 0.5), "ms");
    PrintFigure("stop_call_p95", Percentile(stopCall, 0.95), "ms");
    PrintFigure("mixer_period", period, "ms");
    PrintFigure("stop_to_silence_worst_p95", Percentile(stopCall, 0.95) + period, "ms");
  }
  PrintFigure("texts", static_cast<double>(kTexts.size()), "count");
  return true;
}

}  // namespace sedma
