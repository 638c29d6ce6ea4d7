#include "app/windows/comparison/unit_head_view.h"

#include <QPainter>
#include <algorithm>

namespace qb {
namespace {

// Between the picture and the head's edges.
constexpr int kMargin = 3;

}  // namespace

UnitHeadView::UnitHeadView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

void UnitHeadView::SetPictures(int first, std::vector<QImage> pictures) {
  first_ = first;
  pictures_.clear();
  for (QImage& picture : pictures) pictures_.push_back({std::move(picture), QPixmap()});
  // The heads' height follows whether any has a picture: the header measures itself again.
  if (count() > 0) headerDataChanged(Qt::Horizontal, 0, count() - 1);
  updateGeometry();
  viewport()->update();
}

const UnitHeadView::Held* UnitHeadView::HeldAt(int section) const {
  const int at = section - first_;
  if (at < 0 || at >= static_cast<int>(pictures_.size())) return nullptr;
  const Held& held = pictures_[static_cast<std::size_t>(at)];
  return held.picture.isNull() ? nullptr : &held;
}

QImage UnitHeadView::Picture(int section) const {
  const Held* held = HeldAt(section);
  return held != nullptr ? held->picture : QImage();
}

bool UnitHeadView::AnyPicture() const {
  return std::any_of(pictures_.begin(), pictures_.end(),
                     [](const Held& held) { return !held.picture.isNull(); });
}

QSize UnitHeadView::sectionSizeFromContents(int logicalIndex) const {
  QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  if (AnyPicture()) size.setHeight(size.height() + kPictureHeight + kMargin);
  return size;
}

void UnitHeadView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  QHeaderView::paintSection(painter, rect, logicalIndex);
  painter->restore();
  const Held* held = HeldAt(logicalIndex);
  if (held == nullptr) return;
  const QRect room(rect.left() + kMargin, rect.top() + kMargin,
                   std::max(rect.width() - 2 * kMargin, 1), kPictureHeight);
  const QSize full = held->picture.size();
  const QSize fitted = full.width() <= room.width() && full.height() <= room.height()
                           ? full
                           : full.scaled(room.size(), Qt::KeepAspectRatio);
  if (fitted.isEmpty()) return;
  if (held->scaled.size() != fitted) {
    held->scaled = QPixmap::fromImage(
        held->picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  const QPoint at(room.left() + (room.width() - fitted.width()) / 2,
                  room.top() + (room.height() - fitted.height()) / 2);
  painter->drawPixmap(at, held->scaled);
}

}  // namespace qb
