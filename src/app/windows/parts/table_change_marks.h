#pragma once

#include <QBrush>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/export/data_set_diff.h"

namespace qb {

class DiffMarks;

// The differences of the set on show from a set before a change, as the host holds them for
// every window that shows them: made once for each pair, with the one tick 武器の値を含める
// (the units' values from "warm.dat" counted as changes).
struct HeldDifferences {
  std::shared_ptr<const DataSetDiff> diff;
  std::shared_ptr<const DiffMarks> marks;  // of `diff`
  bool withWeaponValues = true;
  explicit operator bool() const { return diff != nullptr && marks != nullptr; }
};

// Where a table's rows and columns stand in the differences: the rows of the differences of one
// row of the table, and the column of the table that shows an item of a row (DiffRow::item; -1
// for none, "列 N") and back (-1 for a column that shows no item).
struct TableMarkPlaces {
  DiffSubject subject = DiffSubject::kUnit;
  std::function<std::span<const std::int32_t>(const DiffMarks& marks, int row)> rowsOf;
  std::function<int(int item)> columnOf;
  std::function<int(int column)> itemOf;
};

// A text of the differences as a window shows it: decoded from code page 932, its control
// characters written out as the data check writes them.
QString ShownDiffText(std::string_view bytes);
// A value of the differences as text: the number, ○ or × for a flag, the text.
QString ShownDiffValue(const DiffValue& value, const std::function<QString(std::int32_t)>& text);

// The marks of the changes in one table of the set on show: which cells changed and what they
// were, and for each row what the mark column says (追加, 移動 (位置 3 → 7), 変更, 他の列).
// Made once for each differences and tick shown, over the rows the table has.
class TableChangeMarks {
 public:
  TableChangeMarks(HeldDifferences held, const TableMarkPlaces& places, int rows);

  // Whether a row is added, moved or changed (in a value shown with the tick as it is).
  bool Marked(int row) const;
  // The change of a cell's value; null for none.
  const DiffRow* Change(int row, int column) const;
  // What a changed cell's tooltip and accessible description say: "変更前: 40", and where the
  // line spells the value otherwise than the cell shows it, both texts.
  QString CellNote(int row, int column, const QString& shown) const;
  // The mark column of a row: its text, what its tooltip says beyond it (the changes of the
  // columns the table does not show), and its place in a sort by marks (0 for none).
  QString MarkText(int row) const;
  QString MarkNote(int row) const;
  int MarkKey(int row) const;
  // "・変更 5・追加 1・移動 1・削除 1" for the count line.
  QString CountsText() const;
  // The removed units or weapons: rows of the differences no row of the table stands for.
  int RemovedCount() const;
  const HeldDifferences& Held() const { return held_; }
  int Rows() const { return static_cast<int>(states_.size()); }

 private:
  enum Mark : std::uint8_t {
    kChanged = 1,  // in a column the table shows
    kHidden = 2,   // in one it does not
    kMoved = 4,
    kAdded = 8,
  };
  bool Shown(const DiffRow& row) const;
  const QString& Text(std::int32_t text) const;

  HeldDifferences held_;
  TableMarkPlaces places_;
  std::vector<std::uint8_t> states_;    // per row, the marks it has
  mutable std::vector<QString> texts_;  // decoded, per text of the differences, once asked
};

// The background of a changed cell: the palette's highlight laid thinly over its base, so that
// the text's colour stays readable over it in light and dark palettes alike.
QBrush ChangeMarkBrush();

}  // namespace qb
