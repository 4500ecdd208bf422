// sedma-sounds: lists, unpacks and packs a sound collection (sounds.dat), so a
// sound can be changed with any WAV editor.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/commandline.h"

#include "sound/soundsfile.h"
#include "sound/soundsfolder.h"
#include "sound/wavfile.h"

namespace {

int Usage() {
  std::cerr << "usage: sedma-sounds list FILE\n"
               "       sedma-sounds unpack FILE DIR   (WAV files and waves.txt into DIR)\n"
               "       sedma-sounds pack DIR FILE     (from DIR/waves.txt and its WAV files)\n";
  // Differs from the 1 of a command that failed, so a script can tell wrong usage from a bad file.
  return 64;
}

void List(const std::string& path) {
  auto waves = sedma::ReadSoundsFileFrom(path);
  std::printf("%-12s %4s %5s %7s %6s %6s %9s %6s %6s %9s\n", "name", "ch", "bits", "rate", "frames", "looped",
              "frequency", "pan", "volume", "copies");
  for (const auto& stored : waves) {
    // Length as played, not as recorded: 22050 frames at a frequency of 44100 last 0.500 s,
    // whatever the sample rate. The cast avoids integer division.
    double seconds = static_cast<double>(stored.wave.Frames()) / stored.settings.frequency;
    std::printf("%-12s %4d %5d %7d %6zu %6s %9d %6d %6d %9d  (%.3f s)\n", stored.name.c_str(), stored.wave.channels,
                stored.wave.bitsPerSample, stored.wave.sampleRate, stored.wave.Frames(),
                stored.settings.looped ? "yes" : "no", stored.settings.frequency, stored.settings.pan,
                stored.settings.volume, stored.settings.mostCopies, seconds);
  }
  std::printf("%zu waves\n", waves.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = sedma::Utf8Arguments(argc, argv);
  // Must come before arguments[1] is read. The exact argc tests below send missing and surplus
  // arguments to the usage text too.
  if (argc < 2) return Usage();
  const std::string& command = arguments[1];
  try {
    if (command == "list" && argc == 3) {
      List(arguments[2]);
    } else if (command == "unpack" && argc == 4) {
      // The collection is read completely before the folder is touched, so a damaged file throws
      // without creating or changing anything there.
      sedma::UnpackSounds(sedma::ReadSoundsFileFrom(arguments[2]), arguments[3]);
    } else if (command == "pack" && argc == 4) {
      // PackSounds runs first, as an argument, so a mistake in waves.txt or a WAV file throws
      // before the output file is written.
      sedma::WriteSoundsFileTo(arguments[3], sedma::PackSounds(arguments[2]));
    } else {
      return Usage();
    }
  } catch (const std::exception& error) {
    // Errors from the collection, the settings text and the WAV files all derive from
    // std::exception and end here as one line.
    std::cerr << "sedma-sounds: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
