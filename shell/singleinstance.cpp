// What the one window per settings file does alike on every platform: the
// copy's name and the check of an activation token.
#include "shell/singleinstance.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace sedma {

std::string InstanceKey(const std::string& settingsFile) {
  // A socket path is short, so hashed; the same hash names the mutex too.
  return QCryptographicHash::hash(QByteArray::fromStdString(settingsFile), QCryptographicHash::Sha1)
      .toHex()
      .left(16)
      .toStdString();
}

std::string ActivationTokenOf(const std::string& text) {
  if (text.empty() || text.size() > kLongestActivationToken) return {};
  for (char c : text) {
    if (c < 0x21 || c > 0x7e) return {};
  }
  return text;
}

}  // namespace sedma
