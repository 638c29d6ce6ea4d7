#pragma once

#include <QFrame>
#include <functional>

namespace qb {

// A sunken frame whose inside is drawn by the window on every paint. The paint area (the
// contents rectangle) is exactly the control's rectangle from the template; the 1-pixel sunken
// edge lies around it.
class PictureFrame : public QFrame {
  Q_OBJECT
 public:
  // Called with a painter translated so that the paint area starts at (0, 0) and clipped to it,
  // and with that area's rectangle.
  using PaintHandler = std::function<void(QPainter& painter, const QRect& client)>;

  explicit PictureFrame(QWidget* parent = nullptr);

  static constexpr int kEdge = 1;

  void SetPaintHandler(PaintHandler handler);
  // The paint area in the frame's own coordinates.
  QRect ClientRect() const { return contentsRect(); }
  // Places the frame so that its paint area is exactly `client` (in the parent's coordinates).
  void SetClientGeometry(const QRect& client);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaintHandler paintHandler_;
};

}  // namespace qb
