// The reasons a file was refused, in the player's language: the English ones
// are the words the program gives on every system, and Czech and Slovak have
// their own.
#include "locale/filemessages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "locale/stringtable.h"
#include "runtime/filereason.h"

namespace sedma {
namespace {

TEST(FileMessages, EveryReasonIsWordedInEachLanguage) {
  struct Case {
    int reason;
    const char* english;
    const char* czech;
  } cases[] = {
      {EACCES, "Permission denied", "přístup odepřen"},
      {EPERM, "Operation not permitted", "operace není povolena"},
      {EROFS, "Read-only file system", "disk je jen pro čtení"},
      {ENOSPC, "No space left on device", "na disku není místo"},
      {EISDIR, "Is a directory", "je to složka, ne soubor"},
      {ENOENT, "No such file or directory", "soubor nebo složka neexistuje"},
      {ENOTDIR, "Not a directory", "část cesty není složka"},
      {EIO, "Input/output error", "chyba čtení nebo zápisu na disk"},
      {ENAMETOOLONG, "File name too long", "příliš dlouhý název"},
      {ELOOP, "Too many levels of symbolic links", "příliš mnoho odkazů za sebou"},
      {kNotAPlainFile, "Not a regular file", "není to obyčejný soubor"},
      {kLinkLeadsNowhere, "The link points to a file that does not exist", "odkaz vede na soubor, který neexistuje"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileReasonText(c.reason, kEnglishBase), c.english) << c.reason;
    // The words of an error that no front end has translated yet.
    EXPECT_EQ(FileReasonText(c.reason), c.english) << c.reason;
    EXPECT_EQ(FileReasonText(c.reason, kCzechBase), c.czech) << c.reason;
    std::string slovak = FileReasonText(c.reason, kSlovakBase);
    EXPECT_NE(slovak, c.english) << c.reason;
    EXPECT_NE(slovak, c.czech) << c.reason;
  }
}

TEST(FileMessages, AFailedWriteNamesItsFileAndReason) {
  EXPECT_EQ(WriteFailureText("C:\\hry\\ram.dat", EACCES, kCzechBase),
            "Nelze zapsat do souboru C:\\hry\\ram.dat: přístup odepřen");
  EXPECT_EQ(WriteFailureText("/home/hana/ram.dat", ENOSPC, kEnglishBase),
            "Unable to write to /home/hana/ram.dat: No space left on device");
}

}  // namespace
}  // namespace sedma
