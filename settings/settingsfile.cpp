// The settings file on disk: every read loads the whole file, every write loads
// it, edits one value and puts a complete new file in its place by renaming, so
// that a crash or a full disk never leaves half a file behind.
#include "settings/settingsfile.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "runtime/filereason.h"
#include "runtime/utf8path.h"
#include "runtime/wholefile.h"
#include "settings/profiletext.h"

namespace sedma {
namespace {

// A value as the file holds it now (or as a failed write left it in force):
// a file that cannot be read is as good as missing.
std::optional<std::string> ReadValue(const std::string& path, const std::optional<std::string>& unwritten,
                                     std::string_view section, std::string_view key) {
  if (unwritten) return ReadProfileValue(*unwritten, section, key);
  int error = 0;
  std::optional<std::string> text = ReadWholeFile(path, error);
  if (!text) return std::nullopt;
  return ReadProfileValue(*text, section, key);
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::string& path, int reason)
    : std::runtime_error("Unable to write to " + path + ": " + FileReasonText(reason)), path_(path), reason_(reason) {}

bool SettingsFile::Exists() const { return PlainFilePresent(path_); }

std::string SettingsFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  std::optional<std::string> value = ReadValue(path_, unwritten_, section, key);
  return value ? std::move(*value) : std::string(fallback);
}

int SettingsFile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
  std::optional<std::string> value = ReadValue(path_, unwritten_, section, key);
  if (!value) return fallback;
  return ParseProfileInt(*value).value_or(fallback);
}

bool SettingsFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInt(section, key, fallback ? 1 : 0) != 0;
}

void SettingsFile::Edit(const std::function<std::string(std::string)>& edit) {
  std::optional<std::string> text = unwritten_;
  const bool fromFile = !text;
  int error = 0;
  if (!text) text = ReadWholeFile(path_, error);
  // Only a missing file starts empty: one that exists but cannot be read must
  // not be replaced by a file holding one value.
  int reason = error;
  std::string refusedPlace = path_;
  if (text || error == ENOENT) {
    std::string edited = edit(text.value_or(std::string()));
    // The file holds these bytes already: a durable replacement would only
    // cost time (every start writes its values back).
    if (fromFile && text && edited == *text) return;
    std::string refusedAt;
    reason = ReplaceWholeFile(path_, edited, &refusedAt);
    refusedPlace = RefusedPlace(path_, refusedAt);
    if (reason == 0) {
      unwritten_.reset();
      return;
    }
    if (onWriteFailure_) unwritten_ = std::move(edited);
  }
  SettingsWriteError failure(refusedPlace, reason);
  if (!onWriteFailure_) throw failure;
  onWriteFailure_(failure);
}

void SettingsFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Edit([&](std::string text) { return WriteProfileValue(text, section, key, value); });
}

void SettingsFile::WriteStrings(const std::vector<Entry>& entries) {
  Edit([&](std::string text) {
    for (const Entry& entry : entries) text = WriteProfileValue(text, entry.section, entry.key, entry.value);
    return text;
  });
}

void SettingsFile::WriteInt(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string SettingsPathFor(const std::string& executablePath) {
  std::filesystem::path path = PathOf(executablePath);
  path.replace_extension(".ini");
  return TextOf(path);
}

}  // namespace sedma
