/*
 * Feeds ParseIntegerText a table of texts and checks that each gives either a whole 32-bit number
 * or nothing.
 */
#include "platform/integer_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace qb {
namespace {

// Blanks around the number, a sign and leading zeros are allowed, but leftover characters void the
// whole text. 2147483647 is read while 2147483648 gives nothing, neither wrapped nor clamped.
TEST(ParseIntegerText, ReadsWhatAPullAccepts) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"-5", -5},
      {" 12 ", 12},
      {"\t12", 12},
      {"+7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"\x82\x50\x82\x51", std::nullopt},  // full-width １２
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIntegerText(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace qb
