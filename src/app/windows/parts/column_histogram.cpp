/*
 * Draws a bar chart from ready-made bins and gives the same bins as text for tool tips and the
 * accessible description. Show stores the bins and names and ends in SetMarked, which refreshes
 * the description and asks for a repaint. Painting and tool tips both lay the bars out afresh
 * through PlotArea and BarRect, from the widget's size, its font and the bins, so that what is
 * drawn and what the mouse hits agree. No layout is kept between calls.
 */
#include "app/windows/parts/column_histogram.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

namespace qb {
namespace {

constexpr int kGap = 4;  // between the axes and their labels, in pixels at 100 %

}  // namespace

ColumnHistogram::ColumnHistogram(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("ヒストグラム"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setFocusPolicy(Qt::NoFocus);
}

void ColumnHistogram::Show(std::vector<HistogramBin> bins, const QString& axisName, int marked,
                           const QString& markName) {
  // The bins and names go in first: SetMarked checks the mark against the new bins and builds the
  // description from all three.
  bins_ = std::move(bins);
  axisName_ = axisName;
  markName_ = markName;
  SetMarked(marked);
}

void ColumnHistogram::SetMarked(int marked) {
  // An index outside the bins becomes -1, so marked_ is either -1 or a valid index into bins_.
  marked_ = marked >= 0 && marked < static_cast<int>(bins_.size()) ? marked : -1;
  setAccessibleDescription(Description());
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
  update();
}

QString ColumnHistogram::BinLine(std::size_t bin) const {
  return QStringLiteral("%1: %2 件").arg(BinText(bins_[bin])).arg(bins_[bin].count);
}

QString ColumnHistogram::Description() const {
  QStringList parts;
  for (std::size_t i = 0; i < bins_.size(); ++i) {
    QString part = BinLine(i);
    if (static_cast<int>(i) == marked_) part += QStringLiteral("（%1）").arg(markName_);
    parts.append(part);
  }
  return axisName_ + QStringLiteral(" の分布: ") + parts.join(QStringLiteral("、"));
}

QSize ColumnHistogram::sizeHint() const {
  const int line = fontMetrics().height();
  return {line * 22, line * 9};
}

QSize ColumnHistogram::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return {line * 12, line * 7};
}

// Gives 0 without bins or when each is empty; BarRect tests for that before it divides.
int ColumnHistogram::MostInABin() const {
  int most = 0;
  for (const HistogramBin& bin : bins_) most = std::max(most, bin.count);
  return most;
}

QRect ColumnHistogram::PlotArea() const {
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  const int left = metrics.horizontalAdvance(QString::number(std::max(MostInABin(), 1))) + 2 * kGap;
  // Above: the axis' name 件数 and the mark; below: the bins' values and the column's name.
  const QRect all =
      rect().adjusted(left, line + kGap + line, -kGap - line / 2, -(2 * line + 2 * kGap));
  // A widget too small for its margins gives a null rectangle, which paintEvent and event test
  // before they place bars.
  return all.isValid() ? all : QRect();
}

// Both edges of a bin come from the whole width, so rounding does not add up from bar to bar. With
// a plot from x = 40, 200 wide, and 3 bins, the edges are 40, 106, 173 and 240 and the bars cover
// 41–105, 107–172 and 174–239, which leaves a pixel free between neighbours. The fullest bin
// reaches plot.top(); an empty one has height 0. There must be at least one bin, since the count
// divides.
QRect ColumnHistogram::BarRect(const QRect& plot, int bin, int most) const {
  const auto count = static_cast<int>(bins_.size());
  const int x0 = plot.left() + plot.width() * bin / count;
  const int x1 = plot.left() + plot.width() * (bin + 1) / count;
  const int height = most > 0 ? plot.height() * bins_[bin].count / most : 0;
  return QRect(QPoint(x0 + 1, plot.bottom() - height + 1), QPoint(x1 - 1, plot.bottom()));
}

void ColumnHistogram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Base));
  const QRect plot = PlotArea();
  if (bins_.empty() || plot.isNull()) return;
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  const int most = MostInABin();
  const QColor text = colours.color(QPalette::Text);

  // The upright axis: 件数 above it, 0 and the most in a bin at its ends.
  painter.setPen(text);
  painter.drawText(QRect(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("件数"));
  // The label's box is centred on the plot's top edge, and moved down by the plot's height it is
  // centred on the base line for the 0.
  const QRect countLabels(0, plot.top() - line / 2, plot.left() - kGap, line);
  painter.drawText(countLabels, Qt::AlignRight | Qt::AlignVCenter, QString::number(most));
  painter.drawText(countLabels.translated(0, plot.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("0"));
  // A faint line at the top count, so that a bar's height reads against it.
  QColor guide = text;
  guide.setAlphaF(0.2F);
  painter.setPen(guide);
  painter.drawLine(plot.left(), plot.top(), plot.right(), plot.top());

  // The bars; the marked one hatched, with ▼ above it.
  const QColor bar = colours.color(QPalette::Highlight);
  for (int i = 0; i < static_cast<int>(bins_.size()); ++i) {
    const QRect shape = BarRect(plot, i, most);
    // Where a bin gets a single pixel, the free pixel between bars leaves a width of 0, and there
    // is nothing to fill or frame.
    if (bins_[i].count > 0 && shape.width() > 0) {
      painter.fillRect(shape, bar);
      if (i == marked_) {
        painter.fillRect(shape, QBrush(colours.color(QPalette::HighlightedText), Qt::BDiagPattern));
      }
      painter.setPen(colours.color(QPalette::Dark));
      // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, so the frame is
      // drawn one smaller to stay on the bar.
      painter.drawRect(shape.adjusted(0, 0, -1, -1));
    }
    // Outside the test for a count, so an empty marked bin still gets its ▼, just above the base
    // line. The text box is a line wider on each side, as a narrow bar would clip the sign.
    if (i == marked_) {
      painter.setPen(text);
      painter.drawText(
          QRect(shape.left() - line, shape.top() - line - 1, shape.width() + 2 * line, line),
          Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("▼"));
    }
  }

  // The axes.
  painter.setPen(text);
  painter.drawLine(plot.bottomLeft() + QPoint(0, 1), plot.bottomRight() + QPoint(0, 1));
  painter.drawLine(plot.topLeft(), plot.bottomLeft() + QPoint(0, 1));

  // The bins' values below, each under the left edge of its bar (a bin of one value under its
  // middle), and the end of the last bin at the right: every bin's, or every second's, fifth's
  // ..., as many as fit without touching, at even steps.
  const bool single = std::all_of(bins_.begin(), bins_.end(),
                                  [](const HistogramBin& bin) { return bin.low == bin.high; });
  std::vector<std::pair<int, QString>> labels;  // where each is centred, and its text
  for (int i = 0; i < static_cast<int>(bins_.size()); ++i) {
    const QRect shape = BarRect(plot, i, most);
    // One pixel left of the bar is the bin's own edge, because BarRect starts the bar one pixel
    // in.
    labels.emplace_back(single ? shape.center().x() : shape.left() - 1,
                        QString::number(bins_[i].low));
  }
  // Bins hold their high value, so the end of the scale is one past it: a last bin of 400–424
  // closes with 425.
  if (!single) labels.emplace_back(plot.right(), QString::number(bins_.back().high + 1));
  const int space = metrics.horizontalAdvance(u' ');
  int widest = 0;
  for (const auto& label : labels)
    widest = std::max(widest, metrics.horizontalAdvance(label.second));
  const double barWidth = static_cast<double>(plot.width()) / static_cast<double>(bins_.size());
  int step = 1;
  // The steps run 1, 2, 5, 10, 20 and so on. With bars 12 pixels wide, a widest label of 30 and a
  // space of 4, steps 1 and 2 give 12 and 24, less than 34, and step 5 gives 60 and is taken. The
  // second condition ends the search once just the first label would be drawn.
  while (step * barWidth < widest + space && step < static_cast<int>(labels.size())) {
    step = step == 1 ? 2 : (step == 2 ? 5 : step * 2);
  }
  const int labelTop = plot.bottom() + kGap;
  for (std::size_t i = 0; i < labels.size(); i += static_cast<std::size_t>(step)) {
    const int textWidth = metrics.horizontalAdvance(labels[i].second);
    // Keeps the first and last texts inside the widget; the inner max keeps the upper bound from
    // falling below 0, which std::clamp requires.
    const int left =
        std::clamp(labels[i].first - textWidth / 2, 0, std::max(0, width() - textWidth));
    painter.drawText(QRect(left, labelTop, textWidth, line), Qt::AlignCenter, labels[i].second);
  }
  // The column's name under the values, with what the mark stands for.
  QString axis = axisName_;
  if (marked_ >= 0 && !markName_.isEmpty()) axis += QStringLiteral("　▼ %1").arg(markName_);
  painter.drawText(QRect(0, labelTop + line + kGap, width(), line), Qt::AlignCenter, axis);
}

bool ColumnHistogram::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QRect plot = PlotArea();
    const int most = MostInABin();
    for (int i = 0; !plot.isNull() && i < static_cast<int>(bins_.size()); ++i) {
      QRect column = BarRect(plot, i, most);
      // The whole height of the plot above a bar counts as the bar, so low bars and empty bins can
      // be pointed at too.
      column.setTop(plot.top());
      if (column.contains(help->pos())) {
        // Given the column's rectangle, the tip goes away when the mouse leaves that column.
        QToolTip::showText(help->globalPos(), BinLine(static_cast<std::size_t>(i)), this, column);
        return true;
      }
    }
    QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace qb
