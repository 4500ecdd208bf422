// The View menu's texts in the three languages, in UTF-8 here and converted to
// the device's code page when asked for.
#include "locale/viewtexts.h"

#include <array>

#include "locale/stringtable.h"
#include "runtime/cp1250.h"

namespace sedma {
namespace {

struct TextRow {
  const char* czech;
  const char* english;
  const char* slovak;
};

// In the order of ViewText. The menu's accelerators differ from those of the
// menus beside it in each language.
constexpr std::array<TextRow, static_cast<std::size_t>(ViewText::kCount)> kTexts = {{
    {"&Zobrazení", "&View", "&Zobrazenie"},
    {"&Zvětšit", "Zoom &in", "&Zväčšiť"},
    {"Z&menšit", "Zoom &out", "Z&menšiť"},
    {"&Přizpůsobit oknu", "&Fit to window", "&Prispôsobiť oknu"},
    {"&Vysoký kontrast", "&High contrast", "&Vysoký kontrast"},
    {"Zvětšení", "Zoom", "Zväčšenie"},
    {"Přizpůsobeno oknu", "Fit to window", "Prispôsobené oknu"},
    {"Vysoký kontrast", "High contrast", "Vysoký kontrast"},
    {"Barvy plochy", "Desktop colours", "Farby plochy"},
}};

}  // namespace

std::string GetViewText(ViewText text, int languageBase) {
  const TextRow& row = kTexts.at(static_cast<std::size_t>(text));
  const char* utf8 = languageBase == kEnglishBase  ? row.english
                     : languageBase == kSlovakBase ? row.slovak
                                                   : row.czech;
  return Utf8ToCp1250(utf8);
}

std::string ZoomAnnouncement(int percent, int languageBase) {
  return GetViewText(ViewText::ZoomLevel, languageBase) + " " + std::to_string(percent) + " %";
}

}  // namespace sedma
