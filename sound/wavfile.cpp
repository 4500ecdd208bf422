/*
 * Converts between WAV file bytes and wave data, for linear PCM in mono or stereo with 8 or 16
 * bits. Reading walks the chunks, takes the format and the samples in whichever order they come,
 * skips other chunks and checks the result after the walk. Writing emits one fixed layout, a
 * 16-byte format chunk followed by the data. The path versions add file access and put the path
 * into their errors.
 */
#include "sound/wavfile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "runtime/utf8path.h"

namespace sedma {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The caller makes sure that at + size lies within bytes, and size is at most 4. The uint8 cast
// stops a byte such as 0xAC from being sign-extended: 44 AC 00 00 (hex) gives 44100.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

void Put(std::string& out, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

WaveData ReadWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    throw WavFileError("not a WAV file");
  }
  WaveData wave;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = 12;
  // The subtraction is unsigned and needs at <= bytes.size(); the break at the loop's end keeps
  // that true.
  while (bytes.size() - at >= 8) {
    std::string_view id = bytes.substr(at, 4);
    std::size_t size = Little(bytes, at + 4, 4);
    at += 8;
    // Editors sometimes write a data chunk longer than the file: take what is there.
    size = std::min(size, bytes.size() - at);
    std::string_view body = bytes.substr(at, size);
    if (id == "fmt ") {
      // The fields read below reach up to byte 15 of the chunk.
      if (size < 16) throw WavFileError("the format chunk is too short");
      std::uint32_t format = Little(body, 0, 2);
      if (format == kFormatExtensible && size >= 26) format = Little(body, 24, 2);  // the sub-format's first word
      if (format != kFormatPcm) throw WavFileError("only linear PCM is supported");
      wave.channels = static_cast<int>(Little(body, 2, 2));
      // Held at 2^30 so that a huge rate does not turn negative as an int.
      wave.sampleRate = static_cast<int>(std::min<std::uint32_t>(Little(body, 4, 4), 1u << 30));
      wave.bitsPerSample = static_cast<int>(Little(body, 14, 2));
      haveFormat = true;
    } else if (id == "data") {
      wave.samples.assign(body.begin(), body.end());
      haveData = true;
    }
    // A 5-byte chunk moves on by 6. If the file ends without that pad byte, at lands one past the
    // end, hence the break.
    at += size + (size & 1);  // chunks are padded to even sizes
    if (at > bytes.size()) break;
  }
  if (!haveFormat || !haveData) throw WavFileError("the WAV file lacks its format or its data");
  if (wave.channels != 1 && wave.channels != 2) throw WavFileError("only mono and stereo are supported");
  if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)
    throw WavFileError("only 8 and 16 bit samples are supported");
  // Drops a partial last frame: 10 bytes of 16-bit stereo become 8. The checks above ensure
  // FrameBytes is not 0 here.
  wave.samples.resize(wave.samples.size() - wave.samples.size() % wave.FrameBytes());
  return wave;
}

WaveData ReadWavFrom(const std::string& path) {
  std::ifstream file(PathOf(path), std::ios::binary);
  if (!file) throw WavFileError("cannot open " + path);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  try {
    return ReadWav(bytes);
  } catch (const WavFileError& error) {
    throw WavFileError(path + ": " + error.what());
  }
}

std::string WriteWav(const WaveData& wave) {
  auto dataBytes = static_cast<std::uint32_t>(wave.samples.size());
  auto frameBytes = static_cast<std::uint32_t>(wave.FrameBytes());
  std::string out = "RIFF";
  // 36 is what follows this field besides the samples: 4 for "WAVE", 8 + 16 for the format chunk,
  // 8 for the data header. The pad byte counts here but not in the data chunk's own size: 5 sample
  // bytes give 42 here and 5 there.
  Put(out, 36 + dataBytes + (dataBytes & 1), 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, kFormatPcm, 2);
  Put(out, static_cast<std::uint32_t>(wave.channels), 2);
  Put(out, static_cast<std::uint32_t>(wave.sampleRate), 4);
  // Bytes per second: 44100 Hz in 16-bit stereo gives 44100 x 4 = 176400.
  Put(out, static_cast<std::uint32_t>(wave.sampleRate) * frameBytes, 4);
  Put(out, frameBytes, 2);
  Put(out, static_cast<std::uint32_t>(wave.bitsPerSample), 2);
  out += "data";
  Put(out, dataBytes, 4);
  out.append(wave.samples.begin(), wave.samples.end());
  if (dataBytes & 1) out.push_back('\0');
  return out;
}

void WriteWavTo(const std::string& path, const WaveData& wave) {
  std::string bytes = WriteWav(wave);
  std::ofstream file(PathOf(path), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test so that an error while flushing is reported as well.
  file.close();
  if (!file) throw WavFileError("cannot write " + path);
}

}  // namespace sedma
