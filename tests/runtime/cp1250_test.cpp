#include <gtest/gtest.h>

#include "runtime/cp1250.h"

namespace sedma::test {
namespace {

// The code page leaves some bytes, such as 0x81, without a character; they too must come back
// unchanged.
TEST(Cp1250, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Cp1250, CzechAndSlovakLetters) {
  EXPECT_EQ(Utf8ToCp1250("čšžťďňľôäĺŕěřů"), "\xE8\x9A\x9E\x9D\xEF\xF2\xBE\xF4\xE4\xE5\xE0\xEC\xF8\xF9");
  EXPECT_EQ(Cp1250ToUtf8("\x80\x8A"), "€Š");
  EXPECT_EQ(Utf8ToCp1250("日x"), "?x");  // not in the code page
  EXPECT_EQ(Utf8ToCp1250("\xC3"), "?");  // a broken sequence
}

}  // namespace
}  // namespace sedma::test
