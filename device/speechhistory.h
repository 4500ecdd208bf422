#pragma once
// What the device said, kept for the player to hear again: the last texts in
// the order they were said, and a place in them that the review keys move
// (the last text again, the one before, the one after). No Qt here.
#include <cstddef>
#include <deque>
#include <string>

namespace sedma {

class SpeechHistory {
 public:
  // At least this many of the last texts are kept; older ones go.
  static constexpr std::size_t kCapacity = 500;

  // A text as the voice got it (or would have, had Ctrl not silenced it).
  // Blank texts are not kept. A new text puts the place back on the newest:
  // the keys then start from what was said last.
  void Add(const std::string& text);

  // What a review key says: a text of the history, or that the place is at
  // an end (then the place stays), or that nothing was said yet.
  struct Step {
    enum class Kind { Text, AtOldest, AtNewest, Empty } kind = Kind::Empty;
    std::string text;
  };
  // The newest text; the place moves onto it.
  Step Last();
  // The text before the place (the one before the newest when the keys have
  // not moved since the last new text), and the one after it.
  Step Previous();
  Step Next();

  std::size_t Size() const { return texts_.size(); }

 private:
  std::deque<std::string> texts_;
  // Index into texts_ of the text said last by the keys; texts_.size() while
  // no key has moved since the newest text came (the place is past it).
  std::size_t place_ = 0;
};

}  // namespace sedma
