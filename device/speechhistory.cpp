// The history of what was said: a bounded list and the review keys' place.
#include "device/speechhistory.h"

namespace sedma {
namespace {

bool Blank(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

}  // namespace

void SpeechHistory::Add(const std::string& text) {
  if (Blank(text)) return;
  texts_.push_back(text);
  if (texts_.size() > kCapacity) texts_.pop_front();
  place_ = texts_.size();
}

SpeechHistory::Step SpeechHistory::Last() {
  if (texts_.empty()) return {Step::Kind::Empty, {}};
  place_ = texts_.size() - 1;
  return {Step::Kind::Text, texts_[place_]};
}

SpeechHistory::Step SpeechHistory::Previous() {
  if (texts_.empty()) return {Step::Kind::Empty, {}};
  // Past the newest, the one before it is the one before what was said last.
  std::size_t from = place_ >= texts_.size() ? texts_.size() - 1 : place_;
  if (from == 0) {
    place_ = 0;
    return {Step::Kind::AtOldest, {}};
  }
  place_ = from - 1;
  return {Step::Kind::Text, texts_[place_]};
}

SpeechHistory::Step SpeechHistory::Next() {
  if (texts_.empty()) return {Step::Kind::Empty, {}};
  if (place_ + 1 >= texts_.size()) {
    place_ = texts_.size() - 1;
    return {Step::Kind::AtNewest, {}};
  }
  ++place_;
  return {Step::Kind::Text, texts_[place_]};
}

}  // namespace sedma
