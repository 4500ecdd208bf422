/*
 * Reads items from contents given as strings, as text with ReadString and as numbers with
 * ReadNumber. Both move one shared position through the contents, and a comma outside quotes ends
 * an item. Past the end ReadString keeps giving empty items, while ReadNumber throws a RunError
 * that quotes the item.
 */
#include <gtest/gtest.h>

#include "runtime/datafile.h"
#include "runtime/errors.h"

namespace sedma::test {
namespace {

using Items = std::vector<std::string>;

Items ReadStrings(const std::string& contents, int count) {
  DataFile file(contents);
  Items items;
  for (int i = 0; i < count; ++i) items.push_back(file.ReadString());
  return items;
}

TEST(ReadString, Items) {
  // A comma inside quotes is dropped without ending the item, so "x,y" reads xy. The literal is
  // split after \x1a because the hex escape would otherwise take in the c and d.
  const struct {
    const char* contents;
    Items items;
  } cases[] = {
      {"abc,def", {"abc", "def", ""}},
      {"ab\r\ncd,ef", {"abcd", "ef", ""}},
      {"a, b ,c", {"a", " b ", "c"}},
      {"\"x,y\",z", {"xy", "z", ""}},
      {"\"x\"\r\ny,", {"x", "y", ""}},
      {"abc", {"abc", "", ""}},
      {"ab\x1a"
       "cd,ef",
       {"ab", "", ""}},  // Ctrl+Z ends the file
      {"\"open", {"open", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadStrings(c.contents, 3), c.items) << c.contents;
}

TEST(ReadNumber, ItemsWithCommaAsDecimalSeparator) {
  // A carriage return ends a number but a line feed alone does not: 12, CR, LF, 34 gives two
  // numbers, 12, LF, 34 gives 1234.
  const struct {
    const char* contents;
    std::vector<double> numbers;
  } cases[] = {
      {"1.5,2", {1.5, 2}}, {"12\r\n34", {12, 34}},    {"1 000,", {1000}},
      {"12\n34", {1234}},  {"-3\r\n\t+4 ,", {-3, 4}}, {"2e2,", {200}},
  };
  for (const auto& c : cases) {
    DataFile file(c.contents);
    for (double expected : c.numbers) EXPECT_EQ(file.ReadNumber(','), expected) << c.contents;
  }
}

TEST(ReadNumber, BadItemsAreConversionErrors) {
  const struct {
    const char* contents;
    // A dot in the item becomes a comma before the conversion, which then expects this separator:
    // with '.', 1.5 fails as '1,5'.
    char separator;
    const char* message;
  } cases[] = {
      {"", ',', "'' is not a valid floating point value"},
      {",,", ',', "'' is not a valid floating point value"},
      {"1.5,", '.', "'1,5' is not a valid floating point value"},
      {"abc,", ',', "'abc' is not a valid floating point value"},
      {"1e999,", ',', "'1e999' is not a valid floating point value"},
      // The data file's own letters (code page 1250), in UTF-8 as every error.
      {"\xef"
       "a\x9a,",
       ',', "'ďaš' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    DataFile file(c.contents);
    try {
      file.ReadNumber(c.separator);
      ADD_FAILURE() << "no error for " << c.contents;
    } catch (const RunError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Whole numbers read the same with either separator.
  DataFile file("42\r\n");
  EXPECT_EQ(file.ReadNumber('.'), 42);
}

TEST(ReadNumber, CarriageReturnAfterTheNumberIsConsumed) {
  // The string read must start at abc, with nothing of the line end in front of it.
  DataFile file("7\r\nabc,");
  EXPECT_EQ(file.ReadNumber(','), 7);
  EXPECT_EQ(file.ReadString(), "abc");
}

}  // namespace
}  // namespace sedma::test
