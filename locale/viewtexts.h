#pragma once
// The captions of the View menu and the words its switches say, in Czech,
// English and Slovak: texts of the program's own, beside the device's string
// table, chosen by the interface's language base.
#include <string>

namespace sedma {

enum class ViewText {
  ViewMenu,  // the menu's title
  ZoomIn,    // the items
  ZoomOut,
  ZoomFit,
  HighContrast,
  ZoomLevel,    // said after a zoom step: the word before the percentage
  FitSpoken,    // said after the return to the fit
  ContrastOn,   // said when the high contrast is switched on
  ContrastOff,  // and off
  kCount
};

// The CP1250 text in the language of `languageBase` (1000 Czech, 2000
// English, 3000 Slovak); any other base gives the Czech text.
std::string GetViewText(ViewText text, int languageBase);

// What a zoom step says: the word and the size in percent of the fit.
std::string ZoomAnnouncement(int percent, int languageBase);

}  // namespace sedma
