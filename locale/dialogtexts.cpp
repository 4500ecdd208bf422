// The dialogs' state words in the three languages, in UTF-8 here and converted
// to the device's code page when asked for.
#include "locale/dialogtexts.h"

#include <array>

#include "locale/languagerows.h"

namespace sedma {
namespace {

// In the order of DialogText.
constexpr std::array<LanguageRow, static_cast<std::size_t>(DialogText::kCount)> kTexts = {{
    {"zaškrtnuto", "checked", "začiarknuté"},
    {"nezaškrtnuto", "not checked", "nezačiarknuté"},
}};

}  // namespace

std::string GetDialogText(DialogText text, int languageBase) {
  return PickLanguage(kTexts.at(static_cast<std::size_t>(text)), languageBase);
}

}  // namespace sedma
