#pragma once
// The texts that meet a screen reader's user, in Czech, English and Slovak:
// the Settings menu's switch that leaves the dialogs to the screen reader,
// and the screen's description, said when it first gets the focus.
#include <string>

namespace sedma {

enum class ScreenReaderText {
  ScreenReaderItem,   // the Settings menu's switch
  ScreenDescription,  // the keys that start a game and open the menu
  kCount
};

// The CP1250 text in the language of `languageBase`; any other base gives
// the Czech text.
std::string GetScreenReaderText(ScreenReaderText text, int languageBase);

}  // namespace sedma
