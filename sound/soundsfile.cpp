// sounds.dat: the wave collection.
//
// All numbers are little-endian; u8/u16/u32 unsigned, i32 signed two's
// complement.
//
//   header   8 bytes  "SEDMASND"
//            u16      format version, 1
//            u16      wave count, 0 to 4096
//   wave     u8       name length, 1 to 64
//   (count   bytes    name: printable ASCII (33 to 126), unique regardless of case
//    times)  u8       channels, 1 or 2
//            u8       bits per sample, 8 (unsigned) or 16 (signed)
//            u32      sample rate of the recording, 1000 to 384000
//            u8       looped, 0 or 1
//            u16      most copies playing at once, 0 (no limit) to 256
//            u32      playback frequency in samples per second, 1 to 10000000
//            i32      pan, -10000 (left) to 10000 (right)
//            i32      volume in hundredths of a decibel, -10000 to 0
//            u32      sample data length in bytes: at least one frame, a whole
//                     number of frames, at most what is left of the file
//            bytes    the interleaved samples
//
// The file ends right after the last wave. Every length and count is checked
// before it is used, so a damaged file gives an error that says what and where,
// never a read past the end. A later version may add fields; a reader refuses a
// version it does not know rather than guess.
#include "sound/soundsfile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>

#include "runtime/filereason.h"
#include "runtime/wholefile.h"

namespace sedma {
namespace {

constexpr std::string_view kMagic = "SEDMASND";
constexpr int kVersion = 1;
constexpr std::size_t kMaxWaves = 4096;
constexpr std::uint32_t kMaxDataBytes = 64u << 20;
// The fixed part of a wave record after its name.
constexpr std::size_t kWaveFixedBytes = 1 + 1 + 4 + 1 + 2 + 4 + 4 + 4 + 4;

class Reader {
 public:
  // name: how the file is called in what Fail says.
  Reader(std::string_view bytes, std::string_view name) : bytes_(bytes), name_(name) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Left() const { return bytes_.size() - offset_; }

  std::string_view Take(std::size_t count, const char* what) {
    if (count > Left()) Fail(std::string("the file ends inside ") + what);
    std::string_view piece = bytes_.substr(offset_, count);
    offset_ += count;
    return piece;
  }
  std::uint32_t Unsigned(std::size_t size, const char* what) {
    std::string_view piece = Take(size, what);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t(std::uint8_t(piece[i])) << (8 * i);
    return value;
  }
  std::int32_t Signed(const char* what) { return static_cast<std::int32_t>(Unsigned(4, what)); }

  [[noreturn]] void Fail(const std::string& message) const {
    throw SoundsFileError(std::string(name_) + " is damaged at byte " + std::to_string(offset_) + ": " + message);
  }

 private:
  std::string_view bytes_;
  std::string_view name_;
  std::size_t offset_ = 0;
};

void Check(const Reader& in, bool ok, const std::string& message) {
  if (!ok) in.Fail(message);
}

bool InRange(long long value, long long low, long long high) { return value >= low && value <= high; }

StoredWave ReadWave(Reader& in, const std::vector<StoredWave>& before) {
  StoredWave stored;
  std::size_t nameLength = in.Unsigned(1, "a wave name");
  stored.name = std::string(in.Take(nameLength, "a wave name"));
  Check(in, IsValidWaveName(stored.name), "a wave name must be 1 to 64 printable characters without blanks");
  for (const StoredWave& other : before) {
    Check(in, !SameWaveName(other.name, stored.name), "the name " + stored.name + " occurs twice");
  }
  const std::string of = " of " + stored.name;
  WaveData& wave = stored.wave;
  wave.channels = static_cast<int>(in.Unsigned(1, "the channels"));
  Check(in, wave.channels == 1 || wave.channels == 2, "channels" + of + " must be 1 or 2");
  wave.bitsPerSample = static_cast<int>(in.Unsigned(1, "the bits per sample"));
  Check(in, wave.bitsPerSample == 8 || wave.bitsPerSample == 16, "bits per sample" + of + " must be 8 or 16");
  std::uint32_t rate = in.Unsigned(4, "the sample rate");
  Check(in, InRange(rate, kMinSampleRate, kMaxSampleRate), "sample rate" + of + " out of range");
  wave.sampleRate = static_cast<int>(rate);

  WaveSettings& settings = stored.settings;
  std::uint32_t looped = in.Unsigned(1, "the looped flag");
  Check(in, looped <= 1, "looped" + of + " must be 0 or 1");
  settings.looped = looped == 1;
  std::uint32_t copies = in.Unsigned(2, "the most copies");
  Check(in, copies <= kMaxCopies, "most copies" + of + " out of range");
  settings.mostCopies = static_cast<int>(copies);
  std::uint32_t frequency = in.Unsigned(4, "the frequency");
  Check(in, InRange(frequency, kMinFrequency, kMaxFrequency), "frequency" + of + " out of range");
  settings.frequency = static_cast<int>(frequency);
  settings.pan = in.Signed("the pan");
  Check(in, InRange(settings.pan, -kMaxPan, kMaxPan), "pan" + of + " out of range");
  settings.volume = in.Signed("the volume");
  Check(in, InRange(settings.volume, kMinVolume, kMaxVolume), "volume" + of + " out of range");

  std::uint32_t dataBytes = in.Unsigned(4, "the data length");
  Check(in, dataBytes <= in.Left() && dataBytes <= kMaxDataBytes, "data length" + of + " exceeds the file");
  Check(in, dataBytes >= wave.FrameBytes() && dataBytes % wave.FrameBytes() == 0,
        "data length" + of + " is not a whole number of frames");
  std::string_view data = in.Take(dataBytes, "the samples");
  wave.samples.assign(data.begin(), data.end());
  return stored;
}

void CheckForWriting(const StoredWave& stored) {
  auto fail = [&stored](const std::string& what) { throw SoundsFileError("wave " + stored.name + ": " + what); };
  if (!IsValidWaveName(stored.name)) fail("the name must be 1 to 64 printable characters without blanks");
  const WaveData& wave = stored.wave;
  const WaveSettings& settings = stored.settings;
  if (wave.channels != 1 && wave.channels != 2) fail("channels must be 1 or 2");
  if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) fail("bits per sample must be 8 or 16");
  if (!InRange(wave.sampleRate, kMinSampleRate, kMaxSampleRate)) fail("sample rate out of range");
  if (wave.samples.empty() || wave.samples.size() % wave.FrameBytes() != 0 || wave.samples.size() > kMaxDataBytes) {
    fail("the samples must be one or more whole frames, at most 64 MiB");
  }
  if (!InRange(settings.mostCopies, 0, kMaxCopies)) fail("most copies out of range");
  if (!InRange(settings.frequency, kMinFrequency, kMaxFrequency)) fail("frequency out of range");
  if (!InRange(settings.pan, -kMaxPan, kMaxPan)) fail("pan out of range");
  if (!InRange(settings.volume, kMinVolume, kMaxVolume)) fail("volume out of range");
}

void PutUnsigned(std::string& out, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool IsValidWaveName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    auto code = static_cast<unsigned char>(c);
    if (code < 33 || code > 126) return false;
  }
  return true;
}

bool SameWaveName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::vector<StoredWave> ReadSoundsFile(std::string_view bytes, std::string_view name) {
  Reader in(bytes, name);
  Check(in, in.Take(std::min(kMagic.size(), in.Left()), "the header") == kMagic, "this is not a sounds.dat file");
  std::uint32_t version = in.Unsigned(2, "the header");
  Check(in, version == kVersion, "format version " + std::to_string(version) + " is not known");
  std::size_t count = in.Unsigned(2, "the header");
  Check(in, count <= kMaxWaves, "too many waves");
  // Each wave needs at least its fixed fields, a one-byte name and one sample.
  Check(in, count <= in.Left() / (kWaveFixedBytes + 2), "the wave count exceeds the file");
  std::vector<StoredWave> waves;
  waves.reserve(count);
  for (std::size_t i = 0; i < count; ++i) waves.push_back(ReadWave(in, waves));
  Check(in, in.Left() == 0, "unexpected bytes after the last wave");
  return waves;
}

std::vector<StoredWave> ReadSoundsFileFrom(const std::string& path) {
  int error = 0;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (!bytes) throw SoundsFileError("cannot read " + path + ": " + FileReasonText(error));
  // The player is told which file: the one at this path.
  return ReadSoundsFile(*bytes, path);
}

std::string WriteSoundsFile(const std::vector<StoredWave>& waves) {
  if (waves.size() > kMaxWaves) throw SoundsFileError("a collection holds at most 4096 waves");
  for (std::size_t i = 0; i < waves.size(); ++i) {
    CheckForWriting(waves[i]);
    for (std::size_t j = 0; j < i; ++j) {
      if (SameWaveName(waves[i].name, waves[j].name)) {
        throw SoundsFileError("the name " + waves[i].name + " occurs twice");
      }
    }
  }
  std::string out(kMagic);
  PutUnsigned(out, kVersion, 2);
  PutUnsigned(out, static_cast<std::uint32_t>(waves.size()), 2);
  for (const StoredWave& stored : waves) {
    PutUnsigned(out, static_cast<std::uint32_t>(stored.name.size()), 1);
    out += stored.name;
    PutUnsigned(out, static_cast<std::uint32_t>(stored.wave.channels), 1);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.wave.bitsPerSample), 1);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.wave.sampleRate), 4);
    PutUnsigned(out, stored.settings.looped ? 1 : 0, 1);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.settings.mostCopies), 2);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.settings.frequency), 4);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.settings.pan), 4);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.settings.volume), 4);
    PutUnsigned(out, static_cast<std::uint32_t>(stored.wave.samples.size()), 4);
    out.append(stored.wave.samples.begin(), stored.wave.samples.end());
  }
  return out;
}

void WriteSoundsFileTo(const std::string& path, const std::vector<StoredWave>& waves) {
  std::string bytes = WriteSoundsFile(waves);
  // Written beside it, then put in its place, as the device's own files are:
  // a failed write leaves the old file whole (and a rename onto an existing
  // name, which Windows refuses, is not needed).
  std::string refusedAt;
  if (int error = ReplaceWholeFile(path, bytes, &refusedAt); error != 0) {
    throw SoundsFileError("cannot write " + RefusedPlace(path, refusedAt) + ": " + FileReasonText(error));
  }
}

}  // namespace sedma
