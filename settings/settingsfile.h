#pragma once
// The settings file: an INI file read and written one value at a time, as the
// Windows profile functions do it. Names of sections and keys match without
// regard to letter case and to blanks around them; a write keeps every other
// line of the file as it was and replaces the file in one step.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sedma {

// A write that failed, and why (an error number or a reason of
// runtime/filereason.h). The text is "Unable to write to ", the path (UTF-8)
// and the reason in English; the front ends word it in the player's language.
class SettingsWriteError : public std::runtime_error {
 public:
  SettingsWriteError(const std::string& path, int reason);
  const std::string& Path() const { return path_; }
  int Reason() const { return reason_; }

 private:
  std::string path_;
  int reason_;
};

class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Exists() const;

  // The value as read through a 2,048-character buffer: blanks at both ends
  // removed, then one matching pair of surrounding quotes. fallback when the
  // file, the section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Decimal, or hexadecimal after "0x"; fallback when missing, malformed or
  // outside the 32-bit range.
  int ReadInt(std::string_view section, std::string_view key, int fallback) const;
  // Read as an integer: any non-zero value is true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Create the file, the section or the key when missing. Throw
  // SettingsWriteError when the file cannot be replaced, as when the user may
  // not write it (as root: when it has no write bit); it then keeps its bytes.
  // A write that would leave the file's bytes as they are does not touch it.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Several values, in order, each as WriteString writes it, in one
  // replacement of the file: nobody (a kill in between included) ever finds
  // some of them written and the others not.
  struct Entry {
    std::string_view section;
    std::string_view key;
    std::string value;
  };
  void WriteStrings(const std::vector<Entry>& entries);

  // A player may make the file read-only to keep the settings as they are.
  // With a handler, a failed write is told to it instead of thrown, and the
  // values written stay in force for this object's reads until the program
  // ends (the file keeps its bytes; each later write tries the file again
  // with all of them). A file that exists but cannot be read keeps nothing
  // in force: its other values are unknown. An empty handler throws again.
  using WriteFailureHandler = std::function<void(const SettingsWriteError&)>;
  void SetWriteFailureHandler(WriteFailureHandler handler) { onWriteFailure_ = std::move(handler); }

 private:
  // Applies edit to the text the file holds and replaces the file with it.
  void Edit(const std::function<std::string(std::string)>& edit);

  std::string path_;
  WriteFailureHandler onWriteFailure_;
  // What the file would hold, after a failed write under a handler.
  std::optional<std::string> unwritten_;
};

// The executable's path with its extension replaced by ".ini".
std::string SettingsPathFor(const std::string& executablePath);

}  // namespace sedma
