/*
 * Puts data set files on disk through TempDir and returns their paths as Qt strings with native
 * separators, the form in which the program holds them.
 */
#include "support/gui/data_set_writer.h"

#include <QDir>
#include <QImage>

#include "platform/codec.h"

namespace qb::test {

std::string Cp932(const char* utf8) { return ToCp932(QString::fromUtf8(utf8)); }

QString DataSetFolder::Folder() const {
  return QDir::toNativeSeparators(FromPath(dir_.Path())) + QDir::separator();
}

QString DataSetFolder::Write(std::string_view relative, std::string_view bytes) const {
  return QDir::toNativeSeparators(FromPath(dir_.Write(relative, bytes)));
}

QString DataSetFolder::WritePicture(std::string_view relative, int width, int height,
                                    Qt::GlobalColor colour) const {
  // Writing an empty file first creates the folders, which QImage::save would not do.
  const QString path = Write(relative, "");
  QImage picture(width, height, QImage::Format_RGB888);
  picture.fill(colour);
  picture.save(path, "BMP");
  return path;
}

}  // namespace qb::test
