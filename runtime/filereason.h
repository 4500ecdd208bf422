#pragma once
// Why one of the program's files could not be read or written: a system error
// number, or one of the program's own reasons for a name that holds something
// other than a plain file.
#include <string>

namespace sedma {

// A FIFO, socket or device node where a plain file is expected: reading one
// would wait for a writer that never comes, or read what a device makes.
constexpr int kNotAPlainFile = -1;
// A symbolic link whose target does not exist: not a missing file, which the
// program would make in the link's place.
constexpr int kLinkLeadsNowhere = -2;

// The reason in English: the system's text for an error number.
std::string FileReasonText(int reason);

// The English text of an error number, worded alike on every system for the
// reasons the program meets (posix/, windows/).
std::string SystemReasonText(int error);

}  // namespace sedma
