#pragma once
// The errors that end a command or the program. Every error text of this
// program is UTF-8, whatever type carries it: paths and the system's reasons
// come that way, and a fragment of device text (CP1250) is converted where the
// message is composed. The front ends convert only where they show it.
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/filereason.h"

namespace sedma {

// An error that ends the running program: shown to the user, then the host goes
// back to idle (or, in a one-shot front end, exits with a failure status).
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An error after which the whole application must end: the host shows the
// message and terminates the process.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One of the program's files that cannot be read or written, and why (an
// error number or a reason of runtime/filereason.h), so that the front ends
// can word it in the player's language (ErrorText); what() is "PATH: reason"
// in English.
class FileError : public RunError {
 public:
  FileError(std::string path, int reason)
      : RunError(path + ": " + FileReasonText(reason)), path_(std::move(path)), reason_(reason) {}
  const std::string& Path() const { return path_; }
  int Reason() const { return reason_; }

 private:
  std::string path_;
  int reason_;
};

// A number item of the data file that cannot be read: what() is the
// conversion error alone, as the platform words it; the front ends add the
// file, the item's number in the order the program reads them (from 1) and
// what stood there, in the player's language (ErrorText).
class DataItemError : public RunError {
 public:
  enum class Found { FileEnd, Nothing, Text };
  DataItemError(const std::string& conversion, std::string path, int item, Found found)
      : RunError(conversion), path_(std::move(path)), item_(item), found_(found) {}
  const std::string& Path() const { return path_; }
  int Item() const { return item_; }
  Found WhatStood() const { return found_; }

 private:
  std::string path_;
  int item_;
  Found found_;
};

// A data file the program cannot start without is not there. The device does
// not know the string table, so the front ends word it in the player's
// language (ErrorText); what() holds only the path.
class MissingFileError : public FatalError {
 public:
  MissingFileError(std::string path, int languageBase)
      : FatalError(path), path_(std::move(path)), languageBase_(languageBase) {}
  const std::string& Path() const { return path_; }
  int LanguageBase() const { return languageBase_; }

 private:
  std::string path_;
  int languageBase_;
};

}  // namespace sedma
