#include "program/texts.h"

#include <unordered_map>

#include "runtime/cp1250.h"

namespace sedma {

const std::string& Text(const char* utf8Literal) {
  // Keyed by address: literals live for the whole program.
  static std::unordered_map<const char*, std::string> converted;
  auto it = converted.find(utf8Literal);
  if (it == converted.end()) it = converted.emplace(utf8Literal, Utf8ToCp1250(utf8Literal)).first;
  return it->second;
}

}  // namespace sedma
