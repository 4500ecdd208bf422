#pragma once
// Ordinary WAV files (linear PCM, mono or stereo, 8 or 16 bit), so that a sound
// of the collection can be changed with any editor.
#include <stdexcept>
#include <string>
#include <string_view>

#include "sound/wavedata.h"

namespace sedma {

class WavFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

WaveData ReadWav(std::string_view bytes);
WaveData ReadWavFrom(const std::string& path);
std::string WriteWav(const WaveData& wave);
void WriteWavTo(const std::string& path, const WaveData& wave);

}  // namespace sedma
