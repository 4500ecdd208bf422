#pragma once
// The built-in program's stack of return codes: each call site pushes its own
// code, a return pops it and the code says where execution continues.
#include <cstdint>
#include <optional>

namespace sedma {

class ReturnStack {
 public:
  ReturnStack() = default;
  ReturnStack(const ReturnStack&) = delete;
  ReturnStack& operator=(const ReturnStack&) = delete;
  ~ReturnStack() { Clear(); }

  void Push(std::int32_t code);
  // The top code, removed; empty when the stack is empty.
  std::optional<std::int32_t> Pop();
  void Clear();
  bool Empty() const { return top_ == nullptr; }

 private:
  struct Node {
    std::int32_t code;
    Node* below;
  };
  Node* top_ = nullptr;
};

}  // namespace sedma
