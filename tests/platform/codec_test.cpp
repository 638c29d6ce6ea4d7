#include "platform/codec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>

#include "support/core/fixtures.h"

namespace qb {
namespace {

struct Cp932Case {
  const char* bytes;
  const char* utf8;
};

// The Windows variant of Shift JIS, where it differs from plain Shift JIS, and the half-width
// katakana the game's labels use.
const Cp932Case kCases[] = {
    {"weapon.dat", "weapon.dat"},
    {"\x83\x41", "ア"},
    {"\xB6\xB3\xDD\xC4", "ｶｳﾝﾄ"},
    {"\x81\x9B", "○"},
    {"\x81\x60", "～"},  // U+FF5E, not U+301C
    {"\x87\x40", "①"},
    {"\x95\xBA\x8A\xED", "兵器"},
};

TEST(Codec, DecodesAndEncodesCodePage932) {
  for (const Cp932Case& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(FromCp932(c.bytes), QString::fromUtf8(c.utf8));
    EXPECT_EQ(ToCp932(QString::fromUtf8(c.utf8)), std::string(c.bytes));
  }
}

TEST(Codec, InvalidBytesShowAsReplacementCharacter) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"abc\x81", u"abc\uFFFD"},  // a lead byte cut off at the end
      {"\xFF", u"\uFFFD"},        // no character at all
      {"\x80\xA0", u"\uFFFD\uFFFD"},
      {"\x81\x20x", u"\uFFFD x"},             // a lead byte without its trail byte
      {"\x85\x40\x83\x41", u"\uFFFD\u30A2"},  // an unassigned pair, then ア
      {std::string("\0\xB6", 2), std::u16string(u"\u0000\uFF76", 2)},
      {"\x1A\x1C\x7F", u"\u001A\u001C\u007F"},  // control characters stay themselves
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromCp932(c.bytes), QString::fromStdU16String(c.expected)) << c.bytes;
  }
  EXPECT_TRUE(FromCp932("").isEmpty());
}

TEST(Codec, CharactersWithoutACodeBecomeQuestionMarks) {
  EXPECT_EQ(ToCp932(QStringLiteral("a\u00E9\u30A2")), std::string("a?\x83\x41"));
  EXPECT_EQ(ToCp932(QString::fromUtf8("\xF0\x9F\x98\x80!")),
            std::string("?!"));  // one ? per character
  EXPECT_EQ(ToCp932(QStringLiteral("\u001A\u001C\u007F")), std::string("\x1A\x1C\x7F"));
}

TEST(Codec, PathsKeepJapaneseNames) {
  const test::TempDir folder;
  const QString name = FromPath(folder.Path()) + QStringLiteral("/兵器データ.dat");
  {
    std::ofstream out(ToPath(name), std::ios::binary);
    out << "x";
  }
  EXPECT_TRUE(QFile::exists(name));
  EXPECT_EQ(FromPath(ToPath(name)), name);
  EXPECT_TRUE(
      FromPath(folder.Path()).endsWith(QStringLiteral("リアルタイム版大戦略パーフェクト1.0")));
}

}  // namespace
}  // namespace qb
