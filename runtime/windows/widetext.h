#pragma once
// The program's UTF-8 text as the wide (UTF-16) text of Windows' W functions,
// and back.
#include <string>
#include <string_view>

namespace sedma {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

}  // namespace sedma
