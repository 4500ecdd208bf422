#pragma once
// Why a file could not be read or written, in the player's language: the
// reasons a player can mend (permission, read-only disk, full disk, something
// else in the file's place) in Czech, English and Slovak; any other in the
// system's English words. All texts UTF-8.
#include <string>

#include "runtime/errors.h"

namespace sedma {

// The reason (an error number or a reason of runtime/filereason.h).
std::string FileReasonText(int reason, int languageBase);

// "PATH: reason", as a file that cannot be read or written is reported.
std::string FileErrorText(const std::string& path, int reason, int languageBase);

// A number item of the data file that cannot be read: "PATH: item N: what
// stood there (the conversion error)".
std::string DataItemErrorText(const DataItemError& error, int languageBase);

// A settings file that cannot be written: "Unable to write to PATH: reason".
std::string WriteFailureText(const std::string& path, int reason, int languageBase);

}  // namespace sedma
