#pragma once

#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <vector>

namespace qb {

// The heads of the comparison's columns: a unit's picture above its name, scaled down to fit
// the head and keeping its proportions (never scaled up). The heads without a picture show
// their name at the same height.
class UnitHeadView : public QHeaderView {
 public:
  explicit UnitHeadView(QWidget* parent);

  // The pictures of the sections from `first` on, one for each (a null picture: none).
  void SetPictures(int first, std::vector<QImage> pictures);
  // The picture of a section; a null picture for none.
  QImage Picture(int section) const;

  // The room a picture has above the name.
  static constexpr int kPictureHeight = 64;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  struct Held {
    QImage picture;
    mutable QPixmap scaled;  // for the last size drawn
  };
  const Held* HeldAt(int section) const;
  bool AnyPicture() const;

  int first_ = 0;
  std::vector<Held> pictures_;
};

}  // namespace qb
