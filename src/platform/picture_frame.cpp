#include "platform/picture_frame.h"

#include <QPainter>

namespace qb {

PictureFrame::PictureFrame(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kEdge);
  setFocusPolicy(Qt::NoFocus);
  // The whole inside is painted every time; nothing behind it needs to be drawn first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureFrame::SetPaintHandler(PaintHandler handler) {
  paintHandler_ = std::move(handler);
  update();
}

void PictureFrame::SetClientGeometry(const QRect& client) {
  setGeometry(client.adjusted(-kEdge, -kEdge, kEdge, kEdge));
}

void PictureFrame::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRect client = ClientRect();
    painter.setClipRect(client);
    if (paintHandler_) {
      painter.translate(client.topLeft());
      paintHandler_(painter, QRect(QPoint(0, 0), client.size()));
    } else {
      painter.fillRect(client, Qt::black);
    }
  }
  QFrame::paintEvent(event);  // the edge
}

}  // namespace qb
