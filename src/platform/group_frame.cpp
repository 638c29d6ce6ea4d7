/*
 * Draws a group box frame as two offset rectangles, then sets the title into a gap painted over
 * the top edge.
 */
#include "platform/group_frame.h"

#include <QFontMetrics>
#include <QPainter>

namespace qb {

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The frame's top edge runs through the middle of the title, as on the game's platform.
  const int top = metrics.height() / 2;
  // A one-pixel pen draws a rectangle one pixel larger than its size. In a widget 100 wide, the
  // dark one spans 0 to 98 and the light one 1 to 99, so both edges stay visible.
  const QRect outer = rect().adjusted(0, top, -2, -2);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  painter.setPen(dark);
  painter.drawRect(outer);
  painter.setPen(light);
  painter.drawRect(outer.translated(1, 1));
  if (title_.isEmpty()) return;

  const int indent = metrics.averageCharWidth();
  const QRect titleRect(indent, 0, metrics.horizontalAdvance(title_) + 2, metrics.height());
  painter.fillRect(titleRect, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(titleRect, Qt::AlignCenter, title_);
}

}  // namespace qb
