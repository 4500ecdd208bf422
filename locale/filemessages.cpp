/*
 * Turns a failed file operation's reason number, or what stood at a number item of the data file,
 * into a message in Czech, English or Slovak. The wording sits in constant rows of three
 * languages, and Pick takes one text out of a row as UTF-8. The messages build on each other:
 * WriteFailureText puts its opening before FileErrorText, which joins the path to FileReasonText,
 * so a new row in kReasons reaches all three. Paths go in byte for byte, without conversion.
 */
#include "locale/filemessages.h"

#include <cerrno>

#include "locale/languagerows.h"
#include "runtime/cp1250.h"
#include "runtime/filereason.h"

namespace sedma {
namespace {

struct ReasonRow {
  int reason;
  LanguageRow text;
};

// The search takes the first row whose number matches, so a second row with the same number would
// never be used.
constexpr ReasonRow kReasons[] = {
    {EACCES, {"přístup odepřen", "Permission denied", "prístup zamietnutý"}},
    {EPERM, {"operace není povolena", "Operation not permitted", "operácia nie je povolená"}},
    {EROFS, {"disk je jen pro čtení", "Read-only file system", "disk je len na čítanie"}},
    {ENOSPC, {"na disku není místo", "No space left on device", "na disku nie je miesto"}},
// Windows' C runtime has no number for a quota.
#ifdef EDQUOT
    {EDQUOT, {"překročena disková kvóta", "Disk quota exceeded", "prekročená disková kvóta"}},
#endif
    {EISDIR, {"je to složka, ne soubor", "Is a directory", "je to priečinok, nie súbor"}},
    {ENOENT, {"soubor nebo složka neexistuje", "No such file or directory", "súbor alebo priečinok neexistuje"}},
    {ENOTDIR, {"část cesty není složka", "Not a directory", "časť cesty nie je priečinok"}},
    {EIO, {"chyba čtení nebo zápisu na disk", "Input/output error", "chyba čítania alebo zápisu na disk"}},
    {ENAMETOOLONG, {"příliš dlouhý název", "File name too long", "príliš dlhý názov"}},
    {ELOOP, {"příliš mnoho odkazů za sebou", "Too many levels of symbolic links", "príliš veľa odkazov za sebou"}},
    {kNotAPlainFile, {"není to obyčejný soubor", "Not a regular file", "nie je to obyčajný súbor"}},
    {kLinkLeadsNowhere,
     {"odkaz vede na soubor, který neexistuje", "The link points to a file that does not exist",
      "odkaz vedie na súbor, ktorý neexistuje"}},
};

// Each text ends in a space because the path follows it directly.
constexpr LanguageRow kUnableToWrite = {"Nelze zapsat do souboru ", "Unable to write to ",
                                        "Nedá sa zapísať do súboru "};

// What stood at a number item of the data file; %d is the item's number.
constexpr LanguageRow kFileEndsAtItem = {"položka %d: soubor zde končí", "item %d: the file ends here",
                                         "položka %d: súbor tu končí"};
constexpr LanguageRow kEmptyItem = {"položka %d je prázdná", "item %d is empty", "položka %d je prázdna"};
constexpr LanguageRow kItemNotANumber = {"položka %d není číslo", "item %d is not a number", "položka %d nie je číslo"};

// PickLanguage gives CP1250, so the text is converted back; a letter that CP1250 lacks would not
// survive the round trip.
std::string Pick(const LanguageRow& row, int languageBase) { return Cp1250ToUtf8(PickLanguage(row, languageBase)); }

}  // namespace

std::string FileReasonText(int reason, int languageBase) {
  for (const ReasonRow& row : kReasons) {
    if (row.reason == reason) return Pick(row.text, languageBase);
  }
  // This is the overload without a language, not recursion; it words the numbers that have no row.
  return FileReasonText(reason);
}

std::string FileErrorText(const std::string& path, int reason, int languageBase) {
  return path + ": " + FileReasonText(reason, languageBase);
}

std::string DataItemErrorText(const DataItemError& error, int languageBase) {
  using Found = DataItemError::Found;
  const LanguageRow& row = error.WhatStood() == Found::FileEnd   ? kFileEndsAtItem
                           : error.WhatStood() == Found::Nothing ? kEmptyItem
                                                                 : kItemNotANumber;
  std::string found = Pick(row, languageBase);
  // Each of the three rows must contain "%d": without it find gives npos and replace throws
  // std::out_of_range. Item 12 with the English kEmptyItem gives "item 12 is empty".
  found.replace(found.find("%d"), 2, std::to_string(error.Item()));
  return error.Path() + ": " + found + " (" + error.what() + ")";
}

// For a.txt, EACCES and English the result is "Unable to write to a.txt: Permission denied".
std::string WriteFailureText(const std::string& path, int reason, int languageBase) {
  return Pick(kUnableToWrite, languageBase) + FileErrorText(path, reason, languageBase);
}

}  // namespace sedma
