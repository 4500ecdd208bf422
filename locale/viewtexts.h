#pragma once
// The captions of the View menu and the words its switches and its history
// of what was said say, in Czech, English and Slovak: texts of the program's own, beside the device's string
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
  RepeatLast,   // the items of the history of what was said
  HistoryBack,
  HistoryForward,
  HistoryOldest,    // said at the oldest text kept
  HistoryNewest,    // said at the newest
  HistoryEmpty,     // said while nothing has been said yet
  HistoryKeysHelp,  // the terminal's line after the game's list of keys
  kCount
};

// The CP1250 text in the language of `languageBase` (1000 Czech, 2000
// English, 3000 Slovak); any other base gives the Czech text.
std::string GetViewText(ViewText text, int languageBase);

// What a zoom step says: the word and the size in percent of the fit.
std::string ZoomAnnouncement(int percent, int languageBase);

}  // namespace sedma
