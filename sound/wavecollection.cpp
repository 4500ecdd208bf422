/*
 * Fills a wave list's collection from stored waves and looks its items up by name. Loading needs
 * the owner's sound object first, since each item is made for that device's sample rate. Find
 * builds on IndexOf, which returns the first match.
 */
#include "sound/wavecollection.h"

#include "runtime/errors.h"
#include "sound/dxsound.h"
#include "sound/soundsfile.h"

namespace sedma {

void TWaveCollection::LoadFromFile(const std::string& path) { LoadFromWaves(ReadSoundsFileFrom(path)); }

void TWaveCollection::LoadFromWaves(const std::vector<StoredWave>& waves) {
  TDXSound* sound = owner_.DXSound();
  if (sound == nullptr || !sound->Initialized()) {
    throw SoundError("the wave list is not attached to an initialised sound object");
  }
  std::vector<std::unique_ptr<TWaveCollectionItem>> loaded;
  loaded.reserve(waves.size());
  for (const StoredWave& stored : waves) {
    loaded.push_back(std::make_unique<TWaveCollectionItem>(stored, sound->Device().SampleRate()));
  }
  // Replaced only once every item exists, so a throw above keeps the old ones. References from
  // Find end here.
  items_ = std::move(loaded);
}

int TWaveCollection::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (SameWaveName(items_[i]->Name(), name)) return static_cast<int>(i);
  }
  return -1;
}

TWaveCollectionItem& TWaveCollection::Find(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) throw RunError("Wave '" + std::string(name) + "' not found");
  return *items_[static_cast<std::size_t>(index)];
}

}  // namespace sedma
