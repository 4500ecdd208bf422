// UTF-8 and UTF-16 through the system's own conversion.
#include "runtime/windows/widetext.h"

#include <windows.h>

namespace sedma {

std::wstring WideText(std::string_view utf8) {
  // The system's conversion reports a size of zero as an error, so empty text never reaches it.
  if (utf8.empty()) return std::wstring();
  // Without a buffer the call only counts UTF-16 units. The explicit size means no closing null is
  // needed or counted: the two bytes of "é" give 1.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  // Measured first, as above; "é" gives 2 bytes. With CP_UTF8 the last two arguments must be null.
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace sedma
