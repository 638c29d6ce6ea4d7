#include "portrait/unit_portrait.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QRect>

#include "core/data/game_path.h"
#include "core/data/utf8_path.h"
#include "core/sheet/portrait_placement.h"
#include "platform/codec.h"

namespace qb {
namespace {

// The picture's file as it exists: the exact name, or the same name in other ASCII letter case
// (pictures copied from the game's disc often arrive as "101.BMP").
QString ResolvePicturePath(const QString& folder, std::int32_t number) {
  // The folder is used as it stands: without a trailing separator the number is glued to its
  // last name, as the game's own path building does.
  const std::filesystem::path wanted =
      ToPath(folder + QString::fromStdString(PictureFileName(number)));
  std::filesystem::path parent = wanted.parent_path();
  if (parent.empty()) parent = ".";
  return FromPath(FindGameFile(parent, Utf8FromPath(wanted.filename())));
}

std::uint32_t U16(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t U32(const QByteArray& bytes, qsizetype at) {
  return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

// Qt's reader fills the rows a cut-short file lacks and reports success; the game's platform
// refuses such a file. So a file shorter than its pixel data, as its own header states it, is
// no picture. Anything this check cannot judge is left to the decoder.
bool CutShort(const QByteArray& bytes) {
  constexpr qsizetype kFileHeader = 14;
  if (bytes.size() < kFileHeader + 4) return false;
  const std::int64_t pixelsAt = U32(bytes, 10);
  const std::uint32_t infoSize = U32(bytes, kFileHeader);
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::int64_t pixelBytes = 0;
  if (infoSize == 12) {
    if (bytes.size() < kFileHeader + 12) return true;
    width = U16(bytes, 18);
    height = U16(bytes, 20);
    bitsPerPixel = U16(bytes, 24);
  } else if (infoSize >= 40) {
    if (bytes.size() < kFileHeader + 40) return true;
    width = static_cast<std::int32_t>(U32(bytes, 18));
    height = static_cast<std::int32_t>(U32(bytes, 22));
    bitsPerPixel = U16(bytes, 28);
    compression = U32(bytes, 30);
    pixelBytes = U32(bytes, 34);
  } else {
    return false;
  }
  constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  if (compression == kRle8 || compression == kRle4) {
    // A run-length stream's end shows only in the stream; its stated size is the best measure.
  } else if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
    if (width < 0) return false;
    const std::int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    const std::int64_t rows = height < 0 ? -height : height;
    // No file holds more than this; it also keeps the product below from overflowing.
    if (stride > 0 && rows > (std::int64_t{1} << 40) / stride) return true;
    pixelBytes = stride * rows;
  } else {
    return false;
  }
  return bytes.size() < pixelsAt + pixelBytes;
}

// Qt's painting looks each pixel of an indexed picture up in its colour table with no bound
// check, so a file whose pixels name colours its table lacks would have every draw read past the
// table: garbage colours, or a crash. The held picture gives every index its depth can hold a
// colour, black for those the file does not give, so drawing it never reads past its data.
void CompleteColourTable(QImage& picture) {
  const QImage::Format format = picture.format();
  if (format != QImage::Format_Indexed8 && format != QImage::Format_Mono &&
      format != QImage::Format_MonoLSB) {
    return;
  }
  const int full = 1 << picture.depth();
  if (picture.colorCount() >= full) return;
  QList<QRgb> table = picture.colorTable();
  table.reserve(full);
  while (table.size() < full) table.append(qRgb(0, 0, 0));
  picture.setColorTable(table);
}

QImage ReadBmp(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  file.close();
  if (CutShort(bytes)) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  // A picture file is a BMP whatever its bytes look like: never decode it as another format.
  reader.setAutoDetectImageFormat(false);
  QImage picture = reader.read();
  CompleteColourTable(picture);
  if (picture.hasAlphaChannel()) {
    // The frame shows a picture's colours as stored, the way a plain copy of a 32-bit bitmap
    // shows them on the screen: an alpha channel does not make any of it see-through.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) line[x] |= 0xff000000u;
    }
    picture.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return picture;
}

}  // namespace

bool UnitPortrait::LoadPortrait(const QString& folder, std::int32_t number) {
  QImage picture = ReadBmp(ResolvePicturePath(folder, number));
  if (picture.isNull()) {
    loaded_ = false;
    return false;
  }
  picture_ = std::move(picture);
  loaded_ = true;
  return true;
}

void UnitPortrait::DrawPortrait(QPainter& painter, const QRect& client) const {
  painter.fillRect(client, Qt::black);
  if (!loaded_) return;
  const PortraitPlacement place =
      PlacePortrait(client.width(), client.height(), picture_.width(), picture_.height());
  painter.drawImage(client.topLeft() + QPoint(place.dstX, place.dstY), picture_,
                    QRect(place.srcX, place.srcY, place.width, place.height));
}

}  // namespace qb
