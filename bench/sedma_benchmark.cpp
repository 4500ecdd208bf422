// sedma_benchmark: how promptly the program speaks, stops and plays its tones,
// measured in one run on the real audio device, and how long the window's
// screen takes to redraw. Prints one figure a line,
// "name value unit". With no sound card it starts over on OpenAL's null device,
// which mixes in real time and plays nothing (ALSOFT_DRIVERS=null).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/figures.h"
#ifdef SEDMA_DISPLAY_FIGURES
#include "bench/displayfigures.h"
#endif
#include "bench/pausefigures.h"
#include "bench/speechfigures.h"
#include "bench/tonefigures.h"
#include "runtime/eventloop.h"
#include "sound/dxsound.h"

int main(int argc, char** argv) {
  sedma::TDXSound sound;
  try {
    sound.Initialize();
  } catch (const sedma::SoundError& error) {
    if (std::getenv("ALSOFT_DRIVERS") == nullptr) {
      // OpenAL reads its configuration once per process: start over with it.
      std::fprintf(stderr, "no default sound device (%s); running on the null device\n", error.what());
      setenv("ALSOFT_DRIVERS", "null", 1);
      execv("/proc/self/exe", argv);
    }
    std::fprintf(stderr, "sedma_benchmark: %s\n", error.what());
    return 1;
  }
  sedma::AudioDevice& device = sound.Device();
  std::fprintf(stderr, "device: %s, %d Hz\n", device.Name().c_str(), device.SampleRate());
  sedma::EventLoop loop;
  sedma::PrintFigure("mixer_period_frames", device.PeriodFrames(), "frames");
#ifdef SEDMA_DISPLAY_FIGURES
  // Before the voice, which needs no window: a voice that fails hides nothing.
  sedma::PrintDisplayFigures(argc, argv);
#endif
  bool spoke = sedma::PrintSpeechFigures(device, loop);
  sedma::PrintToneFigures(sound, loop);
  sedma::PrintPauseFigures(device);
  return spoke ? 0 : 1;
}
