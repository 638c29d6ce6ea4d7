#include "platform/edit_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qb {
namespace {

// QLineEdit keeps 2 pixels between its contents rectangle and the text on either side, on top
// of the text margins; negative margins hand that room back to the text.
constexpr int kLineEditInnerMargin = 2;

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(kBorder - kLineEditInnerMargin, kBorder, kBorder - kLineEditInnerMargin, kBorder);
  UpdateColours();
}

int EditBox::TextWidthAvailable() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  // One pixel stays free for the cursor after the text.
  return contents.width() - margins.left() - margins.right() - 2 * kLineEditInnerMargin - 1;
}

void EditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void EditBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange) {
    UpdateColours();
  }
}

void EditBox::UpdateColours() {
  // A box that cannot be typed into shows the window's colour behind its text, as the game's
  // platform shows a read-only edit.
  const QPalette standard;
  QPalette colours = palette();
  colours.setColor(QPalette::Base, isReadOnly() || !isEnabled() ? standard.color(QPalette::Window)
                                                                : standard.color(QPalette::Base));
  setPalette(colours);
}

}  // namespace qb
