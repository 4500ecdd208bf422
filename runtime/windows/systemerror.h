#pragma once
// What the Windows sides share: paths turned from the program's UTF-8 into
// the wide text of the W functions and back, and a system error code as the
// nearest error number, so that the player hears the same reasons as on Linux.
#include <windows.h>

#include <string>

namespace sedma {

std::wstring WidePath(const std::string& path);
std::string Utf8Text(const std::wstring& text);

// ERROR_ACCESS_DENIED -> EACCES, ERROR_FILE_NOT_FOUND -> ENOENT, ...; EIO for
// a code with no nearer number.
int ErrorNumberOf(DWORD code);

}  // namespace sedma
