// The View menu's texts in the three languages, in UTF-8 here and converted to
// the device's code page when asked for.
#include "locale/viewtexts.h"

#include <array>

#include "locale/languagerows.h"

namespace sedma {
namespace {

// In the order of ViewText. The menu's accelerators differ from those of the
// menus beside it in each language.
constexpr std::array<LanguageRow, static_cast<std::size_t>(ViewText::kCount)> kTexts = {{
    {"&Zobrazení", "&View", "&Zobrazenie"},
    {"&Zvětšit", "Zoom &in", "&Zväčšiť"},
    {"Z&menšit", "Zoom &out", "Z&menšiť"},
    {"&Přizpůsobit oknu", "&Fit to window", "&Prispôsobiť oknu"},
    {"&Vysoký kontrast", "&High contrast", "&Vysoký kontrast"},
    {"Zvětšení", "Zoom", "Zväčšenie"},
    {"Přizpůsobeno oknu", "Fit to window", "Prispôsobené oknu"},
    {"Vysoký kontrast", "High contrast", "Vysoký kontrast"},
    {"Barvy plochy", "Desktop colours", "Farby plochy"},
    {"Z&opakovat poslední text", "&Repeat the last text", "Z&opakovať posledný text"},
    {"Př&edchozí text", "&Previous text", "Pr&edchádzajúci text"},
    {"&Další text", "&Next text", "Ď&alší text"},
    {"Začátek historie", "Start of the history", "Začiatok histórie"},
    {"Konec historie", "End of the history", "Koniec histórie"},
    {"Zatím nic nezaznělo", "Nothing said yet", "Zatiaľ nič nezaznelo"},
    {"Ctrl+R zopakuje poslední text, Ctrl+Page Up a Ctrl+Page Down řeknou text před ním a za ním.",
     "Ctrl+R repeats the last text, Ctrl+Page Up and Ctrl+Page Down say the text before and after it.",
     "Ctrl+R zopakuje posledný text, Ctrl+Page Up a Ctrl+Page Down povedia text pred ním a za ním."},
}};

}  // namespace

std::string GetViewText(ViewText text, int languageBase) {
  return PickLanguage(kTexts.at(static_cast<std::size_t>(text)), languageBase);
}

std::string ZoomAnnouncement(int percent, int languageBase) {
  return GetViewText(ViewText::ZoomLevel, languageBase) + " " + std::to_string(percent) + " %";
}

}  // namespace sedma
