#pragma once
// The named waves of a wave list, loaded from sounds.dat.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sound/wavecollectionitem.h"
#include "sound/wavedata.h"

namespace sedma {

class TDXWaveList;

class TWaveCollection {
 public:
  explicit TWaveCollection(TDXWaveList& owner) : owner_(owner) {}
  TWaveCollection(const TWaveCollection&) = delete;
  TWaveCollection& operator=(const TWaveCollection&) = delete;

  // Replaces the items by the file's waves with their settings. The wave list
  // must be attached to an initialised sound object. A damaged file throws
  // SoundsFileError and leaves the items as they were.
  void LoadFromFile(const std::string& path);
  void LoadFromWaves(const std::vector<StoredWave>& waves);

  // Letter case is ignored. A missing name throws RunError "Wave '<name>' not
  // found", which ends a run like the other device errors.
  TWaveCollectionItem& Find(std::string_view name);
  // The item's index, or -1: for callers that must not fail on a missing name.
  int IndexOf(std::string_view name) const;

  std::size_t Count() const { return items_.size(); }
  TWaveCollectionItem& Items(std::size_t index) { return *items_.at(index); }

 private:
  TDXWaveList& owner_;
  std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

}  // namespace sedma
