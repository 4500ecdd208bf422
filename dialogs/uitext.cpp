// Conversions between the string table's code page and Qt's strings.
#include "dialogs/uitext.h"

#include "locale/stringtable.h"
#include "runtime/cp1250.h"

namespace sedma {

QString UiText(const std::string& cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

QString TableText(int languageBase, int offset) { return UiText(GetString(languageBase, offset)); }

QString WithoutAccelerator(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "&&" adds one "&" and skips its twin, so "A&&B" gives "A&B". A single "&" adds nothing, even
    // at the end: "&OK" gives "OK".
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        plain += u'&';
        ++i;
      }
      continue;
    }
    plain += caption[i];
  }
  return plain;
}

// The reverse of UiText, going through UTF-8 because toStdString returns that encoding.
std::string DeviceText(const QString& text) { return Utf8ToCp1250(text.toStdString()); }

}  // namespace sedma
