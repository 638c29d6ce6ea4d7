/*
 * Checks that ClassMask turns each listed eight-character pattern into its class name and other
 * text into "error", and that ClassIndex finds the name's place in ClassNames() again. Where iconv
 * is available, the names are also compared byte for byte with a CP932 conversion of their UTF-8
 * texts.
 */
#include "core/sheet/class_mask.h"

#include <gtest/gtest.h>

#include <string>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define QB_HAVE_ICONV 1
#endif

namespace qb {
namespace {

TEST(ClassMask, EachPatternNamesItsClassAndAnythingElseIsError) {
  struct Case {
    const char* pattern;
    int index;  // -1: "error"
  } cases[] = {
      {"00000000", 0},   {"11100000", 1},   {"01100000", 2}, {"00100000", 3},   {"00011110", 4},
      {"00001110", 5},   {"00000110", 6},   {"00000010", 7}, {"00000001", 8},   {"10000000", -1},
      {"00000010 ", -1}, {" 00000010", -1}, {"0000001", -1}, {"000000010", -1}, {"", -1},
      {"error", -1},     {"1110000O", -1},
  };
  for (const Case& c : cases) {
    const std::string_view name = ClassMask(c.pattern);
    if (c.index < 0) {
      EXPECT_EQ(name, "error") << c.pattern;
      EXPECT_EQ(ClassIndex(name), -1) << c.pattern;
    } else {
      EXPECT_EQ(name, ClassNames()[c.index]) << c.pattern;
      EXPECT_EQ(ClassIndex(name), c.index) << c.pattern;
    }
  }
}

TEST(ClassMask, IndexSearchIgnoresAsciiCaseOnly) {
  EXPECT_EQ(ClassIndex("vtol"), 2);
  EXPECT_EQ(ClassIndex("VTOL"), 2);
  EXPECT_EQ(ClassIndex("\x82\x75\x82\x73\x82\x6E\x82\x6B"), -1);  // full-width ＶＴＯＬ
  EXPECT_EQ(ClassIndex("VTOL "), -1);
  EXPECT_EQ(ClassIndex(""), -1);
}

#ifdef QB_HAVE_ICONV
std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  // The notes returned here and below equal no class name, so a missing converter or a failed
  // conversion fails the comparison instead of passing unnoticed.
  if (cd == reinterpret_cast<iconv_t>(-1)) return "(no CP932 converter)";
  std::string in = utf8;
  std::string out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return "(not convertible)";
  // iconv counts outLeft down as it writes. "ヘリ" is 6 UTF-8 bytes, so out starts at 16; 4 bytes
  // are written, 12 are left over, and the text is cut to 4.
  out.resize(out.size() - outLeft);
  return out;
}

TEST(ClassMask, NamesAreTheCodePage932BytesOfTheirTexts) {
  const char* utf8[] = {"なし", "艦載機", "VTOL", "ヘリ",  "重車両",
                        "車両", "軽車両", "歩兵", "ホバー"};
  for (std::size_t i = 0; i < ClassNames().size(); ++i) {
    EXPECT_EQ(std::string(ClassNames()[i]), ToCp932(utf8[i])) << utf8[i];
  }
}
#endif

}  // namespace
}  // namespace qb
