// The English text of an error number on Windows: the C runtime's own words
// differ from those of the Linux build ("No such file or directory" alike,
// "Permission denied" alike, but "Not a directory" not), so the reasons the
// program meets are worded here as they are there; others are the runtime's.
#include <cerrno>
#include <cstring>

#include "runtime/filereason.h"

namespace sedma {
namespace {

struct ReasonWords {
  int error;
  const char* text;
};

constexpr ReasonWords kWords[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {EBADF, "Bad file descriptor"},
    {EAGAIN, "Resource temporarily unavailable"},
    {EWOULDBLOCK, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {EROFS, "Read-only file system"},
    {EPIPE, "Broken pipe"},
    {ENAMETOOLONG, "File name too long"},
    {ENOTEMPTY, "Directory not empty"},
    {ELOOP, "Too many levels of symbolic links"},
};

}  // namespace

std::string SystemReasonText(int error) {
  for (const ReasonWords& words : kWords) {
    if (words.error == error) return words.text;
  }
  return std::strerror(error);
}

}  // namespace sedma
