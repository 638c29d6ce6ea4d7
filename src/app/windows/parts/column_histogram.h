#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/windows/parts/column_statistics.h"

namespace qb {

// The histogram of a number column in 列の統計: a bar for each bin, its count on the upright axis
// (件数), the bins' values below along the column's name; one bin may be marked (the unit on the
// sheet) with a hatched bar and "▼" above it, so that the mark is not told by colour alone.
// Painted with the palette's colours at any scale; its accessible description gives every bin as
// text ("100–149: 3 件").
class ColumnHistogram : public QWidget {
  Q_OBJECT
 public:
  explicit ColumnHistogram(QWidget* parent = nullptr);

  // `marked`: the bin marked (-1 for none), `markName` what the mark stands for.
  void Show(std::vector<HistogramBin> bins, const QString& axisName, int marked = -1,
            const QString& markName = QString());
  // Another bin marked (-1 for none), the bins as they are.
  void SetMarked(int marked);
  const std::vector<HistogramBin>& Bins() const { return bins_; }
  int Marked() const { return marked_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The bins as text, as the accessible description gives them; one bin's line.
  QString Description() const;
  QString BinLine(std::size_t bin) const;
  // Where the bars stand: the plot's rectangle inside the axes' labels.
  QRect PlotArea() const;
  QRect BarRect(const QRect& plot, int bin, int most) const;
  int MostInABin() const;

  std::vector<HistogramBin> bins_;
  QString axisName_;
  int marked_ = -1;
  QString markName_;
};

}  // namespace qb
