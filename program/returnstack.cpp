/*
 * Keeps the return codes in a singly linked list, newest on top, and frees a node when its code is
 * popped.
 */
#include "program/returnstack.h"

namespace sedma {

void ReturnStack::Push(std::int32_t code) { top_ = new Node{code, top_}; }

std::optional<std::int32_t> ReturnStack::Pop() {
  if (top_ == nullptr) return std::nullopt;
  Node* node = top_;
  top_ = node->below;
  std::int32_t code = node->code;
  delete node;
  return code;
}

void ReturnStack::Clear() {
  while (top_ != nullptr) Pop();
}

}  // namespace sedma
