#include "app/windows/parts/colour_scale.h"

#include <QAbstractProxyModel>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/windows/parts/table_sort_filter_proxy.h"

namespace qb {
namespace {

// The steps of the scale from the smallest to the largest: more than an eye tells apart.
constexpr int kSteps = 64;
// How far the ends go from the base towards their hue.
constexpr double kStrongest = 0.6;
// The ends' hues: blue for the smallest, orange for the largest (told apart with any of the
// common colour blindnesses), each in a light tint for dark text and a deep one for light text.
const QColor kLowOnLight(70, 140, 230);
const QColor kHighOnLight(245, 140, 40);
const QColor kLowOnDark(30, 80, 170);
const QColor kHighOnDark(170, 80, 10);

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) +
         0.0722 * Linear(colour.blue());
}

QColor Mix(const QColor& from, const QColor& to, double amount) {
  const auto channel = [amount](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * amount));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

}  // namespace

bool IsValueColumn(const QAbstractItemModel& model, int column) {
  if (!model.headerData(column, Qt::Horizontal, kNumberColumnRole).toBool()) return false;
  // Numbers that say which unit, picture, line, place or column a row is.
  static const QString kNaming[] = {QStringLiteral("番号"), QStringLiteral("画像番号"),
                                    QStringLiteral("行"), QStringLiteral("位置"),
                                    QStringLiteral("列番号")};
  const QString name = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  return std::find(std::begin(kNaming), std::end(kNaming), name) == std::end(kNaming);
}

ColourScale::ColourScale(const QAbstractProxyModel& proxy, const QWidget& palette)
    : proxy_(proxy), palette_(palette) {}

void ColourScale::SetOn(bool on) {
  on_ = on;
  if (!on_) Forget();
}

void ColourScale::Forget() { columns_.clear(); }

bool ColourScale::ValueAt(int row, int column, std::int64_t& value) const {
  const QModelIndex cell = proxy_.sourceModel()->index(row, column);
  const QVariant key = cell.data(kSortKeyRole);
  if (key.isValid()) {
    value = key.toLongLong();
    return true;
  }
  bool number = false;
  value = cell.data(Qt::DisplayRole).toString().toLongLong(&number);
  return number;
}

const ColourScale::Column* ColourScale::ValuesOf(int column) const {
  const QAbstractItemModel* model = proxy_.sourceModel();
  if (!on_ || model == nullptr || column < 0 || column >= model->columnCount()) return nullptr;
  // One entry per column of the model as it is now: the marks of a change add a column.
  const auto count = static_cast<std::size_t>(model->columnCount());
  if (columns_.size() != count) columns_.assign(count, Column{});
  Column& values = columns_[static_cast<std::size_t>(column)];
  if (!values.read) {
    values.read = true;
    values.values = IsValueColumn(*model, column);
    if (values.values) {
      const int rows = proxy_.rowCount();
      values.sorted.reserve(static_cast<std::size_t>(rows));
      std::int64_t value = 0;
      for (int row = 0; row < rows; ++row) {
        if (ValueAt(proxy_.mapToSource(proxy_.index(row, 0)).row(), column, value))
          values.sorted.push_back(value);
      }
      std::sort(values.sorted.begin(), values.sorted.end());
      values.distinct = values.sorted;
      values.distinct.erase(std::unique(values.distinct.begin(), values.distinct.end()),
                            values.distinct.end());
    }
  }
  return values.values && !values.sorted.empty() ? &values : nullptr;
}

QVariant ColourScale::Background(int row, int column) const {
  const Column* values = ValuesOf(column);
  std::int64_t value = 0;
  if (values == nullptr || !ValueAt(row, column, value)) return QVariant();
  const std::vector<QColor>& colours = Colours();
  const auto place = std::lower_bound(values->distinct.begin(), values->distinct.end(), value) -
                     values->distinct.begin();
  const auto last = static_cast<std::ptrdiff_t>(values->distinct.size()) - 1;
  // One value alone stands in the middle.
  const std::ptrdiff_t step =
      last > 0 ? (std::min(place, last) * kSteps + last / 2) / last : kSteps / 2;
  return colours[static_cast<std::size_t>(step)];
}

QString ColourScale::Standing(int row, int column) const {
  const Column* values = ValuesOf(column);
  std::int64_t value = 0;
  if (values == nullptr || !ValueAt(row, column, value)) return QString();
  const bool largest = value >= values->distinct.back();
  const bool smallest = value <= values->distinct.front();
  if (largest && smallest) return QStringLiteral("最大・最小");
  if (largest) return QStringLiteral("最大");
  if (smallest) return QStringLiteral("最小");
  // Tied values share a rank: one more than the values above them.
  const auto above =
      values->sorted.end() - std::upper_bound(values->sorted.begin(), values->sorted.end(), value);
  return QStringLiteral("大きい方から %1 番目（%2 件中）")
      .arg(static_cast<qint64>(above) + 1)
      .arg(static_cast<qint64>(values->sorted.size()));
}

const std::vector<QColor>& ColourScale::Colours() const {
  const QPalette& palette = palette_.palette();
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  if (colours_.empty() || coloursText_ != text.rgb() || coloursBase_ != base.rgb()) {
    colours_.clear();
    for (int step = 0; step <= kSteps; ++step)
      colours_.push_back(ColourAt(static_cast<double>(step) / kSteps, text, base));
    coloursText_ = text.rgb();
    coloursBase_ = base.rgb();
  }
  return colours_;
}

QColor ReadableTint(const QColor& text, const QColor& base, const QColor& onLight,
                    const QColor& onDark, double amount) {
  const bool darkText = Luminance(text) < Luminance(base);
  QColor colour = Mix(base, darkText ? onLight : onDark, std::clamp(amount, 0.0, 1.0));
  // Lighter under dark text, darker under light text, until the text reads well on it (white or
  // black at the last).
  const QColor away = darkText ? QColor(Qt::white) : QColor(Qt::black);
  for (int tries = 0;
       tries < 20 && ColourScale::Contrast(colour, text) < ColourScale::kLeastContrast + 0.05;
       ++tries) {
    colour = Mix(colour, away, 0.2);
  }
  if (ColourScale::Contrast(colour, text) < ColourScale::kLeastContrast) colour = away;
  return colour;
}

QColor ColourScale::ColourAt(double place, const QColor& text, const QColor& base) {
  const bool low = place < 0.5;
  return ReadableTint(text, base, low ? kLowOnLight : kHighOnLight, low ? kLowOnDark : kHighOnDark,
                      std::min(std::abs(place - 0.5) * 2.0, 1.0) * kStrongest);
}

double ColourScale::Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace qb
