// Reads arbitrary bytes as a WAV file of the sound folder. A file that reads
// is mono or stereo, 8 or 16 bit, holds whole frames, and written out reads
// back the same; one that does not fails with the reader's own error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/wavfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sedma::WaveData wave;
  try {
    wave = sedma::ReadWav(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const sedma::WavFileError&) {
    return 0;
  }
  if (wave.channels != 1 && wave.channels != 2) __builtin_trap();
  if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) __builtin_trap();
  if (wave.samples.size() % wave.FrameBytes() != 0) __builtin_trap();
  sedma::WaveData again = sedma::ReadWav(sedma::WriteWav(wave));
  if (again.channels != wave.channels || again.bitsPerSample != wave.bitsPerSample ||
      again.sampleRate != wave.sampleRate || again.samples != wave.samples) {
    __builtin_trap();
  }
  return 0;
}
