/*
 * Writes the input out as a picture file, then loads and draws it through UnitPortrait, so that
 * reading and painting both meet arbitrary bytes.
 */
#include "fuzz/portrait_fuzz_target.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>

#include "portrait/unit_portrait.h"

namespace qb::fuzz {

void PortraitTarget(const std::uint8_t* data, std::size_t size) {
  // One folder serves the whole process; each run overwrites the same file.
  static QTemporaryDir folder;
  {
    // The inner scope closes the file, and so flushes it, before LoadPortrait reads it.
    QFile file(folder.filePath("7.bmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  UnitPortrait portrait;
  portrait.LoadPortrait(QDir::toNativeSeparators(folder.path()) + QDir::separator(), 7);
  QImage frame(285, 218, QImage::Format_RGB32);
  QPainter painter(&frame);
  portrait.DrawPortrait(painter, frame.rect());
}

}  // namespace qb::fuzz
