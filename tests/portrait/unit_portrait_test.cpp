/*
 * Follows a unit's portrait from a bitmap file on disk to the pixels of a painted frame. The tests
 * write files under a temporary folder, load one by folder and number, then draw it into an image
 * and read that image's pixels. A load comes before the draw it affects, and a failed one must
 * leave the frame black. Tests of placing and naming use bitmaps from Qt's own writer. The format
 * tests build theirs byte by byte, together with the colours they should show, and compare the
 * whole picture.
 */
#include "portrait/unit_portrait.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/little_endian.h"

namespace qb {
namespace {

// The picture frame with the dialog font's 6 x 12 base units.
constexpr int kFrameWidth = 285;
// The odd width makes rounding visible: a picture 100 wide leaves 185 columns, so its left margin
// is 92 and its right one 93.
constexpr int kFrameHeight = 218;
// A pixel read from a Format_RGB32 image has alpha 0xff, so these constants carry it too and can
// be compared as whole values.
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kPaper = 0xffffffffu;  // what the target holds before a draw
constexpr QRgb kRed = 0xffc82820u;
constexpr QRgb kBlue = 0xff2040d0u;

QImage Solid(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(colour);
  return image;
}

QByteArray BmpBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format has to be named, as a buffer has no file extension to take it from.
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  return bytes;
}

// Draws the portrait into a frame-sized target prefilled with white.
QImage Render(const UnitPortrait& portrait, QRect client = {0, 0, kFrameWidth, kFrameHeight},
              QSize target = {kFrameWidth, kFrameHeight}) {
  // White differs from the black background, so a pixel the portrait left untouched can be told
  // from one it painted black.
  QImage frame = Solid(target.width(), target.height(), kPaper);
  QPainter painter(&frame);
  portrait.DrawPortrait(painter, client);
  // The painter must let go of the image before the image is returned.
  painter.end();
  return frame;
}

bool AllBlack(const QImage& frame) {
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (frame.pixel(x, y) != kBlack) return false;
    }
  }
  return true;
}

class UnitPortraitFolder : public testing::Test {
 protected:
  // The folder as the settings hold it: with its trailing separator.
  QString Folder() const { return dir_.path() + "/unit/"; }

  // Writes a file below the temporary folder, creating the folders on its way and replacing a file
  // of the same name. The QFile closes on return, so the bytes are on disk before a load reads
  // them.
  void Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = dir_.path() + "/" + relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // Each test has its own fixture and so its own folder, which is deleted with its files when the
  // fixture goes.
  QTemporaryDir dir_;
  UnitPortrait portrait_;
};

TEST_F(UnitPortraitFolder, FrameIsBlackBeforeAnyLoad) {
  EXPECT_FALSE(portrait_.Loaded());
  EXPECT_TRUE(AllBlack(Render(portrait_)));
}

TEST_F(UnitPortraitFolder, SmallPictureIsCentredOnBlack) {
  Write("unit/101.bmp", BmpBytes(Solid(100, 60, kRed)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 101));
  const QImage frame = Render(portrait_);
  // The margins are (285 - 100) / 2 = 92 and (218 - 60) / 2 = 79, so the picture fills columns 92
  // to 191 and rows 79 to 138. The pixels checked lie on either side of those edges.
  EXPECT_EQ(frame.pixel(91, 79), kBlack);
  EXPECT_EQ(frame.pixel(92, 78), kBlack);
  EXPECT_EQ(frame.pixel(92, 79), kRed);
  EXPECT_EQ(frame.pixel(191, 138), kRed);
  EXPECT_EQ(frame.pixel(192, 138), kBlack);
  EXPECT_EQ(frame.pixel(191, 139), kBlack);
  EXPECT_EQ(frame.pixel(284, 217), kBlack);
}

// Each pixel's colour tells where in the picture it sits.
QRgb CoordinateColour(int x, int y) { return qRgb(x & 0xff, y & 0xff, (x >> 8) | (y >> 8) << 4); }

TEST_F(UnitPortraitFolder, LargePictureIsCutAroundItsCentreUnscaled) {
  QImage picture(300, 240, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, CoordinateColour(x, y));
  }
  Write("unit/7.bmp", BmpBytes(picture));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 7));
  const QImage frame = Render(portrait_);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      // The picture is 15 columns and 22 rows too large, and half of each, rounded down, is cut at
      // the left and top: frame pixel (0, 0) shows picture pixel (7, 11). Columns 10 and 266 share
      // the red value 10, but blue is 0 in one and 1 in the other, so a shift by 256 would show
      // too.
      ASSERT_EQ(frame.pixel(x, y), CoordinateColour(x + 7, y + 11)) << x << "," << y;
    }
  }
}

TEST_F(UnitPortraitFolder, DrawsInsideTheClientRectangleOnly) {
  Write("unit/101.bmp", BmpBytes(Solid(100, 60, kRed)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 101));
  const QImage target =
      Render(portrait_, QRect(10, 20, kFrameWidth, kFrameHeight), QSize(320, 260));
  // The client area covers columns 10 to 294 and rows 20 to 237. Outside it the target keeps its
  // white; inside, the picture's margins count from the client's corner and not from the target's.
  EXPECT_EQ(target.pixel(9, 20), kPaper);
  EXPECT_EQ(target.pixel(10, 19), kPaper);
  EXPECT_EQ(target.pixel(10, 20), kBlack);
  EXPECT_EQ(target.pixel(10 + 284, 20 + 217), kBlack);
  EXPECT_EQ(target.pixel(10 + 285, 20 + 217), kPaper);
  EXPECT_EQ(target.pixel(10 + 91, 20 + 79), kBlack);
  EXPECT_EQ(target.pixel(10 + 92, 20 + 79), kRed);
  EXPECT_EQ(target.pixel(10 + 191, 20 + 138), kRed);
}

TEST_F(UnitPortraitFolder, NegativeNumberNamesAFileWithMinusSign) {
  Write("unit/-1.bmp", BmpBytes(Solid(10, 10, kRed)));
  EXPECT_TRUE(portrait_.LoadPortrait(Folder(), -1));
  EXPECT_TRUE(portrait_.Loaded());
  // Zero is a number like the others, not a sign for having no picture.
  Write("unit/0.bmp", BmpBytes(Solid(10, 10, kBlue)));
  EXPECT_TRUE(portrait_.LoadPortrait(Folder(), 0));
  EXPECT_EQ(portrait_.Picture().pixel(0, 0), kBlue);
}

TEST_F(UnitPortraitFolder, MissingPictureBlacksTheFrameButKeepsTheEarlierOne) {
  Write("unit/101.bmp", BmpBytes(Solid(100, 60, kRed)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 101));
  // A failed load clears the loaded state, which decides what is drawn, but not the held picture.
  // Loaded() and Picture() can therefore disagree, and a non-null Picture() does not mean that the
  // last load worked.
  EXPECT_FALSE(portrait_.LoadPortrait(Folder(), 102));
  EXPECT_FALSE(portrait_.Loaded());
  EXPECT_TRUE(AllBlack(Render(portrait_)));
  ASSERT_FALSE(portrait_.Picture().isNull());
  EXPECT_EQ(portrait_.Picture().size(), QSize(100, 60));
  EXPECT_EQ(portrait_.Picture().pixel(0, 0), kRed);

  // The next unit with a picture replaces the held one.
  Write("unit/103.bmp", BmpBytes(Solid(20, 20, kBlue)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 103));
  EXPECT_EQ(portrait_.Picture().size(), QSize(20, 20));
  // A 20 x 20 picture starts at (132, 99), so this pixel lies inside it.
  EXPECT_EQ(Render(portrait_).pixel(142, 109), kBlue);
}

TEST_F(UnitPortraitFolder, FolderWithoutSeparatorGluesTheNumberToItsLastName) {
  Write("unit/101.bmp", BmpBytes(Solid(10, 10, kRed)));
  const QString bare = dir_.path() + "/unit";
  // The path is folder, number and extension joined as they are. Without the separator this asks
  // for unit101.bmp beside the folder, and the existing unit/101.bmp is not found.
  EXPECT_FALSE(portrait_.LoadPortrait(bare, 101));

  Write("unit101.bmp", BmpBytes(Solid(10, 10, kBlue)));
  ASSERT_TRUE(portrait_.LoadPortrait(bare, 101));
  EXPECT_EQ(portrait_.Picture().pixel(0, 0), kBlue);
}

TEST_F(UnitPortraitFolder, FolderThatDoesNotExistIsAMissingFile) {
  EXPECT_FALSE(portrait_.LoadPortrait(dir_.path() + "/nowhere/", 101));
  EXPECT_TRUE(AllBlack(Render(portrait_)));
}

TEST_F(UnitPortraitFolder, JapaneseFolderName) {
  Write("ユニット画像/5.bmp", BmpBytes(Solid(10, 10, kRed)));
  EXPECT_TRUE(portrait_.LoadPortrait(dir_.path() + "/ユニット画像/", 5));
}

TEST_F(UnitPortraitFolder, NameInOtherLetterCaseIsFoundWhenTheExactOneIsAbsent) {
  Write("unit/101.BMP", BmpBytes(Solid(10, 10, kRed)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 101));
  EXPECT_EQ(portrait_.Picture().pixel(0, 0), kRed);

  // With both spellings present the exact one wins. Where the file system ignores letter case this
  // write replaces the first file, and blue is still the right answer.
  Write("unit/101.bmp", BmpBytes(Solid(10, 10, kBlue)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 101));
  EXPECT_EQ(portrait_.Picture().pixel(0, 0), kBlue);
}

// Files that are not a whole BMP: the load fails quietly and the frame is black, even right
// after a good picture.
struct BadFileCase {
  // Becomes part of the test's name, so it must be unique in the list and made of letters, digits
  // and underscores.
  const char* name;
  // A plain function pointer, so the bytes are made only when the test asks for them; the lambdas
  // in the list convert to it because they capture nothing.
  QByteArray (*bytes)();
};

class UnitPortraitBadFile : public UnitPortraitFolder,
                            public testing::WithParamInterface<BadFileCase> {};

QByteArray Cut(const QByteArray& bytes, qsizetype length) { return bytes.left(length); }

// Declared ahead because the case list names it, while its body needs helpers defined further
// down.
QByteArray RunLengthLastBytesMissing();

TEST_P(UnitPortraitBadFile, FailsAndLeavesTheFrameBlack) {
  // A good picture is loaded first, so a black frame afterwards comes from the failed load and not
  // from the portrait's initial state.
  Write("unit/100.bmp", BmpBytes(Solid(100, 60, kRed)));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 100));
  Write("unit/101.bmp", GetParam().bytes());
  EXPECT_FALSE(portrait_.LoadPortrait(Folder(), 101));
  EXPECT_FALSE(portrait_.Loaded());
  EXPECT_TRUE(AllBlack(Render(portrait_)));
}

// A valid picture of another format: it must be refused although a reader that detects the format
// from the content could open it.
QByteArray PngBytes() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Solid(10, 10, kRed).save(&buffer, "PNG");
  return bytes;
}

// The cuts follow the layout of a 24-bit bitmap: 14 bytes of file header, 54 with the info header,
// then 300 bytes for each row of 100 pixels. 54 + 300 * 3 thus keeps three of the 60 rows. A
// decoder that returns what it managed to read would fail these cases, down to the single missing
// byte.
INSTANTIATE_TEST_SUITE_P(
    Files, UnitPortraitBadFile,
    testing::Values(
        BadFileCase{"Empty", [] { return QByteArray(); }},
        BadFileCase{"Text", [] { return QByteArray("101,unit,\x81\x9B\r\n"); }},
        BadFileCase{"FileHeaderOnly", [] { return Cut(BmpBytes(Solid(100, 60, kRed)), 14); }},
        BadFileCase{"HeadersOnly", [] { return Cut(BmpBytes(Solid(100, 60, kRed)), 54); }},
        BadFileCase{"FirstRowsOnly",
                    [] { return Cut(BmpBytes(Solid(100, 60, kRed)), 54 + 300 * 3); }},
        BadFileCase{"LastByteMissing",
                    [] {
                      const QByteArray whole = BmpBytes(Solid(100, 60, kRed));
                      return Cut(whole, whole.size() - 1);
                    }},
        BadFileCase{"RunLengthLastBytesMissing", RunLengthLastBytesMissing},
        BadFileCase{"PngNamedBmp", PngBytes}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// --- BMP variants -----------------------------------------------------------------------------
// Each picture is 4 x 2 pixels, built byte by byte, so that the decoder is checked against the
// format rather than against Qt's own writer.

using bytes::Put16;
using bytes::Put32;

constexpr int kWidth = 4;
constexpr int kHeight = 2;

// The cases below fill this by position, so the order of the fields matters to them.
struct BmpLayout {
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  std::uint32_t infoSize = 40;    // 12, 40 or 108
  bool topDown = false;
  std::vector<std::uint32_t> masks;  // red, green, blue[, alpha] for bit fields
};

// File header, info header, masks and palette, then `pixels`.
std::string BmpFile(const BmpLayout& layout, const std::vector<QRgb>& palette,
                    const std::string& pixels) {
  // Gathers all that lies between the file header and the pixels, so that its size gives the pixel
  // offset. For a full 8-bit table this is 40 + 256 * 4 = 1064 bytes, which puts the pixels at
  // 1078.
  std::string info;
  // A negative height marks rows stored from the top down; the later cast keeps its bit pattern,
  // so -2 is written as 0xfffffffe.
  const int height = layout.topDown ? -kHeight : kHeight;
  if (layout.infoSize == 12) {
    Put32(info, 12);
    Put16(info, kWidth);
    Put16(info, static_cast<std::uint32_t>(height));
    Put16(info, 1);
    Put16(info, layout.bitsPerPixel);
  } else {
    Put32(info, layout.infoSize);
    Put32(info, kWidth);
    Put32(info, static_cast<std::uint32_t>(height));
    Put16(info, 1);
    Put16(info, layout.bitsPerPixel);
    Put32(info, layout.compression);
    Put32(info, static_cast<std::uint32_t>(pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    // This count is what allows a table shorter than the depth's full range. The 12-byte header
    // has no such field, so it is used with a full table only.
    Put32(info, static_cast<std::uint32_t>(palette.size()));
    Put32(info, 0);
    if (layout.infoSize == 108) {
      // The 108-byte header has four fixed mask slots inside it, so missing masks are written as
      // zero. The 48 zero bytes appended below bring it to its full length.
      std::vector<std::uint32_t> masks = layout.masks;
      masks.resize(4, 0);
      for (std::uint32_t mask : masks) Put32(info, mask);
      Put32(info, 0x73524742);  // 'sRGB'
      info.append(36 + 12, '\0');
    } else {
      // Here the masks follow the 40-byte header instead of being part of it: three of them move
      // the pixels from offset 54 to 66.
      for (std::uint32_t mask : layout.masks) Put32(info, mask);
    }
  }
  for (QRgb colour : palette) {
    // Table entries are stored blue first, with a fourth filler byte except under the 12-byte
    // header.
    info += static_cast<char>(qBlue(colour));
    info += static_cast<char>(qGreen(colour));
    info += static_cast<char>(qRed(colour));
    if (layout.infoSize != 12) info += '\0';
  }
  std::string file = "BM";
  const std::uint32_t pixelsAt = 14 + static_cast<std::uint32_t>(info.size());
  Put32(file, pixelsAt + static_cast<std::uint32_t>(pixels.size()));
  Put32(file, 0);
  Put32(file, pixelsAt);
  return file + info + pixels;
}

// Rows in file order (bottom-up unless top-down), each padded to four bytes.
template <typename PutPixel>
std::string Rows(bool topDown, int bitsPerPixel, PutPixel putPixel) {
  std::string out;
  for (int row = 0; row < kHeight; ++row) {
    const int y = topDown ? row : kHeight - 1 - row;
    std::string line;
    std::uint32_t bits = 0;
    int count = 0;
    for (int x = 0; x < kWidth; ++x) {
      // From 8 bits up putPixel appends whole bytes straight to the row; below that it yields one
      // index, which is packed here.
      if (bitsPerPixel >= 8) {
        putPixel(line, x, y);
        continue;
      }
      std::string one;
      putPixel(one, x, y);
      // The leftmost pixel ends up in the highest bits: the 4-bit indices 0, 0, 5, 10 become the
      // bytes 0x00 and 0x5a.
      bits = bits << bitsPerPixel | static_cast<std::uint8_t>(one[0]);
      count += bitsPerPixel;
      if (count == 8) {
        line += static_cast<char>(bits);
        bits = 0;
        count = 0;
      }
    }
    // Four 1-bit pixels fill only half a byte and are moved to its upper end, so the stripe 0, 1,
    // 0, 1 is stored as 0x50.
    if (count > 0) line += static_cast<char>(bits << (8 - count));
    while (line.size() % 4 != 0) line += '\0';
    out += line;
  }
  return out;
}

// Run-length stream: runs of equal indices in encoded mode, end of line, end of bitmap.
template <typename IndexAt>
std::string RunLength(int bitsPerPixel, IndexAt indexAt) {
  std::string out;
  for (int row = 0; row < kHeight; ++row) {
    // The rows go out from the bottom up, as the layouts used with this stream are never top-down.
    const int y = kHeight - 1 - row;
    for (int x = 0; x < kWidth;) {
      const int index = indexAt(x, y);
      int run = 1;
      while (x + run < kWidth && indexAt(x + run, y) == index) ++run;
      out += static_cast<char>(run);
      // In the 4-bit form the byte holds two indices used in turn, so an even run repeats the
      // index in both halves: 5 gives 0x55.
      out += static_cast<char>(bitsPerPixel == 4 ? index << 4 | index : index);
      x += run;
    }
    // The length is given because a literal that starts with a zero byte would otherwise make an
    // empty string. In 8 bits row 0 becomes 2 0, 1 100, 1 200, 0 0.
    out += std::string("\0\0", 2);
  }
  return out + std::string("\0\1", 2);
}

struct Variant {
  std::string bytes;
  std::vector<QRgb> expected;  // row by row from the top
};

// The channel values are multiples of 8, so the three low bits dropped by the 5-bit formats are
// zero and no information is lost in encoding.
const std::vector<QRgb> kColours = {qRgb(248, 0, 0),   qRgb(0, 248, 0),   qRgb(0, 0, 248),
                                    qRgb(248, 248, 0), qRgb(0, 248, 248), qRgb(248, 0, 248),
                                    qRgb(128, 64, 32), qRgb(16, 32, 200)};

// Colour of pixel (x, y) in the direct-colour variants: all eight differ.
QRgb DirectColour(int x, int y) { return kColours[static_cast<std::size_t>(y * kWidth + x)]; }

// A colour table of `tableSize` entries (every index the depth holds when 0); a pixel that names
// a colour beyond the table shows black.
Variant Indexed(int bitsPerPixel, std::uint32_t compression, std::uint32_t infoSize = 40,
                int tableSize = 0) {
  // Indices far apart in the palette, so that a wrong nibble or bit order shows.
  const int paletteSize = 1 << bitsPerPixel;
  // Unused entries get a colour that no pixel expects, so an index decoded wrongly to one of them
  // fails the comparison.
  std::vector<QRgb> palette(static_cast<std::size_t>(paletteSize), qRgb(1, 2, 3));
  std::vector<int> used = bitsPerPixel == 1   ? std::vector<int>{0, 1}
                          : bitsPerPixel == 4 ? std::vector<int>{0, 5, 10, 15}
                                              : std::vector<int>{0, 100, 200, 255};
  for (std::size_t i = 0; i < used.size(); ++i) {
    palette[static_cast<std::size_t>(used[i])] = kColours[i];
  }
  // Row 0: a a b c (a run of two for the run-length forms); row 1: d c b a, or 1-bit stripes.
  auto indexAt = [&](int x, int y) {
    if (bitsPerPixel == 1) return (x + y) % 2;
    static constexpr int kPattern[kHeight][kWidth] = {{0, 0, 1, 2}, {3, 2, 1, 0}};
    return used[static_cast<std::size_t>(kPattern[y][x])];
  };
  std::vector<QRgb> table = palette;
  // Only the table written to the file is shortened; the pixels keep their indices. With 101
  // entries, 0 and 100 still have a colour while 200 and 255 do not.
  if (tableSize > 0) table.resize(static_cast<std::size_t>(tableSize));
  const BmpLayout layout{bitsPerPixel, compression, infoSize, false, {}};
  const std::string pixels =
      compression == 0
          ? Rows(false, bitsPerPixel,
                 [&](std::string& out, int x, int y) { out += static_cast<char>(indexAt(x, y)); })
          : RunLength(bitsPerPixel, indexAt);
  Variant variant{BmpFile(layout, table, pixels), {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto index = static_cast<std::size_t>(indexAt(x, y));
      // Looks the colour up in the table as written, so the same line serves full and short
      // tables.
      variant.expected.push_back(index < table.size() ? table[index] : kBlack);
    }
  }
  return variant;
}

// Builds a picture whose pixels hold their colours themselves. encode packs one colour into an
// integer, and the expected colours stay the unpacked ones, so any loss in packing has to fit the
// case's tolerance.
Variant Direct(BmpLayout layout, std::uint32_t (*encode)(QRgb)) {
  const int bytesPerPixel = layout.bitsPerPixel / 8;
  const std::string pixels =
      Rows(layout.topDown, layout.bitsPerPixel, [&](std::string& out, int x, int y) {
        const std::uint32_t value = encode(DirectColour(x, y));
        // Low byte first, so a value from Bgr lands in the file as blue, green, red. At 32 bits
        // without alpha the fourth byte is zero, and the pixel must show all the same.
        for (int i = 0; i < bytesPerPixel; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
      });
  Variant variant{BmpFile(layout, {}, pixels), {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) variant.expected.push_back(DirectColour(x, y));
  }
  return variant;
}

QByteArray RunLengthLastBytesMissing() {
  // The two bytes dropped are the end-of-bitmap mark. Every pixel is still there, yet the load has
  // to fail.
  const std::string whole = Indexed(8, 1).bytes;
  return QByteArray::fromStdString(whole.substr(0, whole.size() - 2));
}

std::uint32_t Bgr(QRgb c) { return qBlue(c) | qGreen(c) << 8 | qRed(c) << 16; }
std::uint32_t Rgb555(QRgb c) {
  // Five bits a channel: red 248 becomes 31, stored as 31 << 10 = 0x7c00.
  return qBlue(c) >> 3 | (qGreen(c) >> 3) << 5 | (qRed(c) >> 3) << 10;
}
std::uint32_t Rgb565(QRgb c) {
  // Green keeps six bits here, which moves red up by one place compared with Rgb555.
  return qBlue(c) >> 3 | (qGreen(c) >> 2) << 5 | (qRed(c) >> 3) << 11;
}
// Alpha varies from pixel to pixel, down to fully transparent: the frame shows the colours alone.
std::uint32_t BgrWithAlpha(QRgb c) { return Bgr(c) | static_cast<std::uint32_t>(qRed(c)) << 24; }

struct VariantCase {
  const char* name;
  Variant (*make)();
  // Seven suffices: 248 is stored as 31, which a decoder may widen to 255 or to 248. Formats with
  // 8-bit channels or a table must match exactly.
  int tolerance;  // 5- and 6-bit channels widen to 8 bits by the decoder's own rule
};

class UnitPortraitVariant : public UnitPortraitFolder,
                            public testing::WithParamInterface<VariantCase> {};

bool Near(QRgb a, QRgb b, int tolerance) {
  return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
         qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAlpha(a) == 255;
}

TEST_P(UnitPortraitVariant, IsDecodedAndDrawnPixelForPixel) {
  const Variant variant = GetParam().make();
  Write("unit/101.bmp", QByteArray::fromStdString(variant.bytes));
  ASSERT_TRUE(portrait_.LoadPortrait(Folder(), 101));
  ASSERT_EQ(portrait_.Picture().size(), QSize(kWidth, kHeight));
  // Qt draws an indexed picture without checking its indices against the colour table: the
  // held one has a colour for each index its depth holds, whatever the file's table lacked.
  const QImage& held = portrait_.Picture();
  if (held.colorCount() > 0) {
    // A 101-entry table must therefore be held as 256 colours at 8 bits.
    EXPECT_EQ(held.colorCount(), 1 << held.depth());
  }
  const QImage frame = Render(portrait_);
  // With a 4 x 2 picture the margins are 281 / 2 = 140 and 216 / 2 = 108.
  constexpr int kLeft = (kFrameWidth - kWidth) / 2;
  constexpr int kTop = (kFrameHeight - kHeight) / 2;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb want = variant.expected[static_cast<std::size_t>(y * kWidth + x)];
      EXPECT_TRUE(Near(frame.pixel(kLeft + x, kTop + y), want, GetParam().tolerance))
          << x << "," << y << ": " << std::hex << frame.pixel(kLeft + x, kTop + y) << " want "
          << want;
    }
  }
  // The neighbours just left of the first pixel and right of the last one stay black, so the
  // picture was neither widened nor drawn twice.
  EXPECT_EQ(frame.pixel(kLeft - 1, kTop), kBlack);
  EXPECT_EQ(frame.pixel(kLeft + kWidth, kTop + kHeight - 1), kBlack);
}

// Covers the index depths plain, run-length coded and with short tables, then the direct-colour
// layouts. The numbers passed to Indexed are depth, compression, header size and table length.
INSTANTIATE_TEST_SUITE_P(
    Formats, UnitPortraitVariant,
    testing::Values(
        VariantCase{"Mono", [] { return Indexed(1, 0); }, 0},
        VariantCase{"Palette4", [] { return Indexed(4, 0); }, 0},
        VariantCase{"Palette4RunLength", [] { return Indexed(4, 2); }, 0},
        VariantCase{"Palette8", [] { return Indexed(8, 0); }, 0},
        VariantCase{"Palette8RunLength", [] { return Indexed(8, 1); }, 0},
        VariantCase{"Palette8CoreHeader", [] { return Indexed(8, 0, 12); }, 0},
        // Tables shorter than the indices the pixels use: 200 and 255, 10 and 15, 1.
        VariantCase{"Palette8ShortTable", [] { return Indexed(8, 0, 40, 101); }, 0},
        VariantCase{"Palette8RunLengthShortTable", [] { return Indexed(8, 1, 40, 101); }, 0},
        VariantCase{"Palette4ShortTable", [] { return Indexed(4, 0, 40, 6); }, 0},
        VariantCase{"MonoShortTable", [] { return Indexed(1, 0, 40, 1); }, 0},
        VariantCase{"Rgb555",
                    [] {
                      return Direct({16, 0, 40, false, {}}, Rgb555);
                    },
                    7},
        VariantCase{"Rgb565BitFields",
                    [] {
                      return Direct({16, 3, 40, false, {0xf800, 0x07e0, 0x001f}}, Rgb565);
                    },
                    7},
        VariantCase{"Rgb24",
                    [] {
                      return Direct({24, 0, 40, false, {}}, Bgr);
                    },
                    0},
        VariantCase{"Rgb24TopDown",
                    [] {
                      return Direct({24, 0, 40, true, {}}, Bgr);
                    },
                    0},
        VariantCase{"Rgb32",
                    [] {
                      return Direct({32, 0, 40, false, {}}, Bgr);
                    },
                    0},
        VariantCase{"Argb32V4Header",
                    [] {
                      return Direct(
                          {32, 3, 108, false, {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000}},
                          BgrWithAlpha);
                    },
                    0}),
    [](const testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qb
