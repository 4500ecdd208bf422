// The screen reader's texts in the three languages, in UTF-8 here and
// converted to the device's code page when asked for.
#include "locale/screenreadertexts.h"

#include <array>

#include "locale/languagerows.h"

namespace sedma {
namespace {

// In the order of ScreenReaderText. The item's accelerator is free in the
// Settings menu of each language.
constexpr std::array<LanguageRow, static_cast<std::size_t>(ScreenReaderText::kCount)> kTexts = {{
    {"Č&tečka obrazovky", "Screen &reader", "Č&ítačka obrazovky"},
    {"Ctrl+S spustí hru, F10 otevře nabídku.", "Ctrl+S starts a game, F10 opens the menu.",
     "Ctrl+S spustí hru, F10 otvorí ponuku."},
}};

}  // namespace

std::string GetScreenReaderText(ScreenReaderText text, int languageBase) {
  return PickLanguage(kTexts.at(static_cast<std::size_t>(text)), languageBase);
}

}  // namespace sedma
