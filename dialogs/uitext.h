#pragma once
// The dialogs' texts: string table captions (CP1250) as Qt shows them, and the
// same captions without their accelerator mark, as a screen reader names them.
#include <string>

#include <QString>

namespace sedma {

QString UiText(const std::string& cp1250);

// The string table's text at offset in a language block, as Qt shows it.
QString TableText(int languageBase, int offset);

// A caption as the user reads it: each single "&" dropped, "&&" kept as "&".
QString WithoutAccelerator(const QString& caption);

// Back to device text, for what the dialogs speak of Qt's own strings.
std::string DeviceText(const QString& text);

}  // namespace sedma
