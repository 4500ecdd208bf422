#include "speech/espeak/ttsenum.h"

#include "speech/espeak/espeaklibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "speech/espeak/espeakfolders.h"
#include "speech/espeak/espeakworker.h"
#include "speech/espeak/ttscentral.h"
#include "speech/speecherror.h"

namespace sedma {
namespace {

// Sort rank of a language: the program's own first.
int LanguageRank(const std::string& language) {
  auto is = [&language](const char* prefix) {
    return language == prefix || language.rfind(std::string(prefix) + "-", 0) == 0;
  };
  if (is("cs")) return 0;
  if (is("sk")) return 1;
  if (is("en")) return 2;
  return 3;
}

// espeak-ng lists MBROLA voices whether or not their diphone data is there, and
// selecting a missing one fails. The voice file names its database on a line
// "mbrola DATABASE ...".
bool MbrolaDataInstalled(const std::string& identifier) {
  const std::vector<std::string> folders = MbrolaFolders();
  if (folders.empty()) return false;
  const char* dataPath = nullptr;
  Espeak().Info(&dataPath);
  if (dataPath == nullptr) return false;
  std::ifstream voiceFile(std::filesystem::path(dataPath) / "voices" / identifier);
  std::string line;
  while (std::getline(voiceFile, line)) {
    std::istringstream words(line);
    std::string keyword, database;
    if (words >> keyword >> database && keyword == "mbrola") {
      for (const std::string& folder : folders) {
        std::error_code error;
        std::filesystem::path base = std::filesystem::path(folder) / database;
        if (std::filesystem::is_regular_file(base, error) || std::filesystem::is_regular_file(base / database, error)) {
          return true;
        }
      }
      return false;
    }
  }
  return false;
}

std::vector<TtsModeInfo> ListVoices() {
  std::vector<TtsModeInfo> modes;
  const espeak_VOICE** voices = Espeak().ListVoices(nullptr);
  for (; voices != nullptr && *voices != nullptr; ++voices) {
    const espeak_VOICE* voice = *voices;
    if (voice->name == nullptr || voice->identifier == nullptr) continue;
    std::string identifier = voice->identifier;
    // The voice's file in its folder, named with the system's separator;
    // the same identifier everywhere ("zlw/cs"), as a settings file keeps
    // it, which espeak-ng finds by that name on every system.
    std::replace(identifier.begin(), identifier.end(), '\\', '/');
    if (identifier.rfind("mb/", 0) == 0 && !MbrolaDataInstalled(identifier)) continue;
    // languages: a priority byte, then a zero-terminated code, repeated.
    std::string language = voice->languages != nullptr && voice->languages[0] != 0 ? voice->languages + 1 : "";
    modes.push_back({identifier, voice->name, language});
  }
  std::stable_sort(modes.begin(), modes.end(), [](const TtsModeInfo& a, const TtsModeInfo& b) {
    return LanguageRank(a.language) < LanguageRank(b.language);
  });
  return modes;
}

// Both only ever touched on the worker: a listing made in advance, and
// whether an enumerator has listed since, after which that one is stale.
std::optional<std::vector<TtsModeInfo>> listedInAdvance;
bool enumeratorListed = false;

}  // namespace

TtsEnum::TtsEnum() : worker_(EspeakWorker::Shared()) {
  worker_->RunAndWait([this] {
    if (listedInAdvance && !enumeratorListed) {
      modes_ = std::move(*listedInAdvance);
    } else {
      modes_ = ListVoices();
    }
    listedInAdvance.reset();
    enumeratorListed = true;
  });
}

void TtsEnum::ListInAdvance(EspeakWorker& worker) {
  worker.Queue([] {
    if (!enumeratorListed) listedInAdvance = ListVoices();
  });
}

TtsEnum::~TtsEnum() = default;

bool TtsEnum::Next(TtsModeInfo& mode) {
  if (cursor_ >= modes_.size()) return false;
  mode = modes_[cursor_++];
  return true;
}

std::unique_ptr<TtsCentral> TtsEnum::Select(const std::string& modeId, AudioDestination& destination) {
  auto mode = std::find_if(modes_.begin(), modes_.end(), [&](const TtsModeInfo& m) { return m.modeId == modeId; });
  if (mode == modes_.end()) throw SpeechError("no installed voice has the mode " + modeId);
  return std::make_unique<TtsCentral>(worker_, *mode, destination);
}

}  // namespace sedma
