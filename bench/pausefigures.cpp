// The pause figures of the benchmark: time from alSourcePlay to the first mixed
// sample (the source's offset moves) on a running device, and on a paused
// device resumed just before the play; the Resume call on its own.
#include "bench/pausefigures.h"

#include <AL/al.h>

#include <chrono>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "sound/audiodevice.h"

namespace sedma {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Plays the source from its start; returns how long until the mixer took the
// first samples of it.
Clock::duration UntilFirstMixed(ALuint source, Clock::time_point from) {
  alSourceRewind(source);
  alSourcePlay(source);
  ALint offset = 0;
  while (offset == 0 && Clock::now() - from < std::chrono::seconds(1)) {
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    std::this_thread::yield();
  }
  return Clock::now() - from;
}

}  // namespace

void PrintPauseFigures(AudioDevice& device) {
  if (!device.CanPause()) {
    std::fprintf(stderr, "the device cannot pause: no pause figures\n");
    return;
  }
  std::vector<std::int16_t> silence(device.SampleRate() / 2, 1);
  ALuint buffer = 0, source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, silence.data(), static_cast<ALsizei>(silence.size() * 2), device.SampleRate());
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));

  // Held, the device pauses only when told to.
  device.Hold();
  constexpr int kTrials = 40;
  std::vector<double> running, resumed, resumeCall;
  for (int i = 0; i < kTrials; ++i) {
    // Plays land anywhere within a period.
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + 1237 * i % 10000));
    running.push_back(Ms(UntilFirstMixed(source, Clock::now())));
    alSourceStop(source);
    device.Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    auto from = Clock::now();
    device.Resume();
    resumeCall.push_back(Ms(Clock::now() - from));
    resumed.push_back(Ms(UntilFirstMixed(source, from)));
    alSourceStop(source);
  }
  device.Release();
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
  PrintFigure("first_mix_running_p50", Percentile(running, 0.5), "ms");
  PrintFigure("first_mix_running_max", Percentile(running, 1.0), "ms");
  PrintFigure("first_mix_resumed_p50", Percentile(resumed, 0.5), "ms");
  PrintFigure("first_mix_resumed_max", Percentile(resumed, 1.0), "ms");
  PrintFigure("resume_call_p50", Percentile(resumeCall, 0.5), "ms");
  PrintFigure("resume_call_max", Percentile(resumeCall, 1.0), "ms");
}

}  // namespace sedma
