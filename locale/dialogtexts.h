#pragma once
// The words the dialogs say of their controls' states in Czech, English and
// Slovak, for a player who hears the dialogs through the program's voice:
// texts of the program's own, beside the device's string table.
#include <string>

namespace sedma {

enum class DialogText {
  Checked,     // a check box that is checked
  NotChecked,  // and one that is not
  kCount
};

// The CP1250 text in the language of `languageBase`; any other base gives
// the Czech text.
std::string GetDialogText(DialogText text, int languageBase);

}  // namespace sedma
