#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

class QAbstractItemModel;
class QAbstractProxyModel;
class QWidget;

namespace qb {

// Whether `column` of `model` holds numbers that are values (耐久, 価格, 搭載数), not numbers
// that only say which one (番号, 画像番号, 行, 位置, 列番号).
bool IsValueColumn(const QAbstractItemModel& model, int column);

// A tint of a table's base `base` towards a hue, `amount` of the way (0 to 1): `onLight` under
// text darker than the base, `onDark` under lighter text; then lightened under dark text or
// darkened under light text until the text of colour `text` keeps a contrast of at least
// ColourScale::kLeastContrast on it. What a light tint is on Qt's own palette stays readable on
// a dark one.
QColor ReadableTint(const QColor& text, const QColor& base, const QColor& onLight,
                    const QColor& onDark, double amount);

// 色分け: where each value of a value column stands among the values of the rows that `proxy`
// shows, as a background and in words. The colour goes by the value's place among the column's
// distinct values, from the smallest (blue) through the middle (the table's own base) to the
// largest (orange), so that a few outliers do not wash every other value into one colour; the
// words give 最大, 最小 or the rank from the top, so nothing is told by colour alone. A column's
// values are read the first time one of its cells is asked for, and read again once the rows
// shown change (Forget).
class ColourScale {
 public:
  // `palette` gives the colours the text is drawn in on the table's base (the view).
  ColourScale(const QAbstractProxyModel& proxy, const QWidget& palette);

  void SetOn(bool on);
  bool On() const { return on_; }
  // The rows shown or the model changed.
  void Forget();

  // For the cell of source row `row` in `column`: its background (a QColor), invalid when the
  // scale is off or the column holds no values; and where it stands ("最大", "最小", or
  // "大きい方から 3 番目（120 件中）"), empty likewise.
  QVariant Background(int row, int column) const;
  QString Standing(int row, int column) const;

  // The background of place `place` (0 the smallest, 1 the largest) under text of colour `text`
  // on a table of base `base`: its contrast with the text is at least kLeastContrast.
  static QColor ColourAt(double place, const QColor& text, const QColor& base);
  // The contrast ratio of two colours as WCAG 2 defines it (1 to 21).
  static double Contrast(const QColor& a, const QColor& b);
  static constexpr double kLeastContrast = 4.5;

 private:
  struct Column {
    bool read = false;
    bool values = false;
    std::vector<std::int64_t> sorted;    // the rows shown, ascending
    std::vector<std::int64_t> distinct;  // the same, each value once
  };
  const Column* ValuesOf(int column) const;
  bool ValueAt(int row, int column, std::int64_t& value) const;
  const std::vector<QColor>& Colours() const;

  const QAbstractProxyModel& proxy_;
  const QWidget& palette_;
  bool on_ = false;
  mutable std::vector<Column> columns_;
  // The scale's steps for the palette they were made for.
  mutable std::vector<QColor> colours_;
  mutable QRgb coloursText_ = 0;
  mutable QRgb coloursBase_ = 0;
};

}  // namespace qb
