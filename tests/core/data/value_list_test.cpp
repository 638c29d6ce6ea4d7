/*
 * Checks how ValueList compares texts: ASCII letters without regard to case, double-byte
 * characters byte for byte.
 */
#include "core/data/value_list.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Tank and TANK are equal so compared, and the lower index wins. The whole text has to match, so
// Tan finds nothing.
TEST(ValueList, FindIgnoringAsciiCaseFindsTheFirstEntryEqualSoCompared) {
  ValueList list;
  list.Add("Tank");
  list.Add("");
  list.Add("TANK");      // Add never checks
  list.Add("\x83\x41");  // ア
  EXPECT_EQ(list.FindIgnoringAsciiCase("tank"), 0);
  EXPECT_EQ(list.FindIgnoringAsciiCase("TANK"), 0);
  EXPECT_EQ(list.FindIgnoringAsciiCase(""), 1);
  EXPECT_EQ(list.FindIgnoringAsciiCase("\x83\x61"), -1);  // ヂ: its trail byte is 'a', ア's is 'A'
  EXPECT_EQ(list.FindIgnoringAsciiCase("Tan"), -1);
  EXPECT_EQ(ValueList().FindIgnoringAsciiCase(""), -1);
}

// The first spelling stays: Sky remains when SKY is refused. An empty text is an entry like
// others.
TEST(ValueList, OfferAddsOnlyNewTexts) {
  ValueList list;
  EXPECT_TRUE(list.Offer(""));
  EXPECT_TRUE(list.Offer("Sky"));
  EXPECT_FALSE(list.Offer("SKY"));
  EXPECT_FALSE(list.Offer(""));
  EXPECT_TRUE(list.Offer("\x82\x72\x82\x8B\x82\x99"));  // full-width Ｓｋｙ
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"", "Sky", "\x82\x72\x82\x8B\x82\x99"}));
}

}  // namespace
}  // namespace qb
