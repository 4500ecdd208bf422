// Whole files on Windows: opened only when they are files on a disk, replaced
// by way of a temporary that no other writer can open while it is written,
// flushed, then renamed over the file by MoveFileExW with the old file's
// attributes.
#include <windows.h>
// After windows.h, whose types it uses.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cwctype>

#include "runtime/errors.h"
#include "runtime/wholefile.h"
#include "runtime/windows/systemerror.h"

namespace sedma {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.rfind(start, 0) == 0; }

// A name that leads to a device rather than a file: the device namespace
// (\\.\pipe\x, \\.\COM1; a drive or a share under it is a file's path) and
// the reserved names that stand for a device in any folder, with any
// extension (NUL, CON, COM1, LPT1.txt). Told by the name alone: opening a
// device, or a pipe's server, can do something.
bool DeviceName(std::wstring path) {
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  if (StartsWith(path, L"\\\\.\\") || StartsWith(path, L"\\\\?\\")) {
    std::wstring rest = path.substr(4);
    bool drive = rest.size() >= 3 && std::iswalpha(rest[0]) && rest[1] == L':' && rest[2] == L'\\';
    bool share = rest.size() >= 4 && ::_wcsnicmp(rest.c_str(), L"UNC\\", 4) == 0;
    if (!drive && !share) return true;
  }
  std::size_t slash = path.find_last_of(L"\\:");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find(L'.'));
  while (!name.empty() && name.back() == L' ') name.pop_back();
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
    if (name == device) return true;
  }
  // COM0 to COM9 and LPT0 to LPT9, and their superscript ones.
  bool numbered = name.size() == 4 && (StartsWith(name, L"COM") || StartsWith(name, L"LPT"));
  wchar_t digit = numbered ? name[3] : L'\0';
  return numbered &&
         ((digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3');
}

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

// Why an opened handle is no plain file to read or replace; 0 for one.
int OpenedReason(HANDLE file) {
  if (::GetFileType(file) != FILE_TYPE_DISK) return kNotAPlainFile;
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(file, &information)) return ErrorNumberOf(::GetLastError());
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : 0;
}

// A name whose open failed: a link whose target is missing is told from a
// missing file.
int OpenFailure(DWORD attributes, DWORD code) {
  int error = ErrorNumberOf(code);
  bool link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return error == ENOENT && link ? kLinkLeadsNowhere : error;
}

// Windows lets a file be replaced by one that the folder allows, read-only or
// not, so the file itself is asked, as it would be when written in place.
int WriteRefused(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorNumberOf(::GetLastError());
  int reason = OpenedReason(file);
  ::CloseHandle(file);
  return reason;
}

int WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD put = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &put, nullptr)) return ErrorNumberOf(::GetLastError());
    bytes.remove_prefix(put);
  }
  return 0;
}

// Removes the temporary at path when no writer holds it: opened with no
// sharing at all, which fails while any other handle is open on it, and
// deleted as it is closed. ERROR_SHARING_VIOLATION: a writer holds it.
DWORD RemoveUnheld(const std::wstring& temporary) {
  HANDLE file = ::CreateFileW(temporary.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
  ::CloseHandle(file);
  return ERROR_SUCCESS;
}

// The one temporary of a target, new. Made with CREATE_NEW, it is this
// writer's alone: another one that finds the name taken waits while a handle
// is open on it, and removes it when none is (what a killed writer left).
// Its own handle lets others read and delete it (ReplaceFileW opens it), never
// write it.
int OpenTemporary(const std::wstring& temporary, HANDLE& file) {
  constexpr int kAttempts = 200;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return 0;
    DWORD code = ::GetLastError();
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS && code != ERROR_ACCESS_DENIED) {
      return ErrorNumberOf(code);
    }
    DWORD attributes = AttributesOf(temporary);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      if (code == ERROR_ACCESS_DENIED) return EACCES;
      continue;  // gone in the meantime
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    code = RemoveUnheld(temporary);
    if (code == ERROR_SHARING_VIOLATION) {
      ::Sleep(10);
    } else if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND) {
      return ErrorNumberOf(code);
    }
  }
  file = INVALID_HANDLE_VALUE;
  return EWOULDBLOCK;
}

// The attributes of an old file that its replacement keeps (read-only is
// refused before).
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Puts the written temporary in the target's place, renamed over it. A second
// handle that only reads, and lets anyone rename, keeps other writers off
// while the writing one is closed and the name is moved. ReplaceFileW would
// keep more of the old file, but it refuses a replacement that any handle
// holds (ERROR_SHARING_VIOLATION), and without one another writer could take
// the temporary for a leftover between the close and the rename.
int PutInPlace(const std::wstring& temporary, const std::wstring& target, DWORD oldAttributes, HANDLE& written) {
  HANDLE held = ::CreateFileW(temporary.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return ErrorNumberOf(::GetLastError());
  ::CloseHandle(written);
  written = held;
  if (oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & kKeptAttributes) != 0 &&
      !::SetFileAttributesW(temporary.c_str(), oldAttributes & kKeptAttributes)) {
    return ErrorNumberOf(::GetLastError());
  }
  if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return ErrorNumberOf(::GetLastError());
  }
  return 0;
}

}  // namespace

bool NamePresent(const std::string& path) {
  std::wstring wide = WidePath(path);
  return DeviceName(wide) || AttributesOf(wide) != INVALID_FILE_ATTRIBUTES;
}

bool PlainFilePresent(const std::string& path) {
  std::wstring wide = WidePath(path);
  DWORD attributes = AttributesOf(wide);
  return !DeviceName(wide) && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int OpenPlainFile(const std::string& path, int& error) {
  error = 0;
  std::wstring wide = WidePath(path);
  if (DeviceName(wide)) {
    error = kNotAPlainFile;
    return -1;
  }
  DWORD attributes = AttributesOf(wide);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = EISDIR;
    return -1;
  }
  // Shared with every other reader and writer, as a file opened by the C
  // library is: a writer replaces the file, never writes into it.
  HANDLE file =
      ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = OpenFailure(attributes, ::GetLastError());
    return -1;
  }
  if ((error = OpenedReason(file)) != 0) {
    ::CloseHandle(file);
    return -1;
  }
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    error = EMFILE;
    ::CloseHandle(file);
  }
  return fd;
}

long ReadPlainFile(int fd, char* buffer, std::size_t size, int& error) {
  int got = ::_read(fd, buffer, size > INT_MAX ? INT_MAX : static_cast<unsigned>(size));
  error = got < 0 ? errno : 0;
  return got;
}

void ClosePlainFile(int fd) { ::_close(fd); }

bool ClearStaleTemporary(const std::string& path) {
  std::wstring temporary = WidePath(TemporaryOf(path));
  DWORD attributes = AttributesOf(temporary);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return false;
  }
  return RemoveUnheld(temporary) == ERROR_SUCCESS;
}

// Links are not followed here: a link's target is replaced by a file of its
// own (refusedAt stays empty).
int ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* /*refusedAt*/) {
  const std::wstring target = WidePath(path);
  const std::wstring temporary = WidePath(TemporaryOf(path));
  if (DeviceName(target)) return kNotAPlainFile;
  DWORD attributes = AttributesOf(target);
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND && ::GetLastError() != ERROR_PATH_NOT_FOUND) {
    return ErrorNumberOf(::GetLastError());
  }
  if (exists) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    if (int refused = WriteRefused(target); refused != 0) return refused;
  }
  HANDLE file = INVALID_HANDLE_VALUE;
  int error = OpenTemporary(temporary, file);
  if (error != 0) return error;
  error = WriteAll(file, bytes);
  if (error == 0 && !::FlushFileBuffers(file)) error = ErrorNumberOf(::GetLastError());
  if (error == 0) error = PutInPlace(temporary, target, attributes, file);
  // Deleted while still held, so that a writer waiting for the name finds it
  // gone and starts afresh.
  if (error != 0) ::DeleteFileW(temporary.c_str());
  ::CloseHandle(file);
  return error;
}

}  // namespace sedma
