#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

class QPainter;
class QRect;

namespace qb {

// The picture of the unit on show. Loading reads the file once; drawing only paints the held
// picture again, so a repaint never touches the file.
class UnitPortrait {
 public:
  // Loads "<folder><number>.bmp" (folder used as it stands: no separator is added). On failure
  // the flag drops to 0 and the earlier picture is kept, but not drawn.
  bool LoadPortrait(const QString& folder, std::int32_t number);

  // Fills `client` with black, then copies the held picture, centred or cut around its centre on
  // each axis, unscaled.
  void DrawPortrait(QPainter& painter, const QRect& client) const;

  bool Loaded() const { return loaded_; }
  const QImage& Picture() const { return picture_; }

 private:
  QImage picture_;
  bool loaded_ = false;  // set exactly when the last load succeeded
};

}  // namespace qb
