#pragma once
// What the Windows sides share: paths turned from the program's UTF-8 into
// the wide text of the W functions and back, a system error code as the
// nearest error number, so that the player hears the same reasons as on Linux,
// and the system's own words for a code.
#include <windows.h>

#include <string>

#include "runtime/windows/widetext.h"

namespace sedma {

std::wstring WidePath(const std::string& path);

// FormatMessageW's text for a code (an error or an HRESULT), without its
// closing full stop and line end; empty when the system has none.
std::string SystemMessage(DWORD code);

// ERROR_ACCESS_DENIED -> EACCES, ERROR_FILE_NOT_FOUND -> ENOENT, ...; EIO for
// a code with no nearer number.
int ErrorNumberOf(DWORD code);

}  // namespace sedma
