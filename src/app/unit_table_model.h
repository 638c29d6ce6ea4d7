#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/unit_table_source.h"
#include "sheet/unit_table.h"

namespace qb {

// Every unit of a data set as a table: one row per unit of the unit list, one column per column
// of TableColumns(). The values are made once per data set (texts decoded, numbers formatted,
// Japanese sort keys and the filter's folded texts computed once per distinct text), so that
// painting, sorting and filtering only look values up. Rows are shown sorted and filtered.
class UnitTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Where the filter looks: one column (its index in TableColumns()), or all of them.
  static constexpr int kAllColumns = -1;
  // The list index of a row's unit.
  static constexpr int kUnitRole = Qt::UserRole + 1;

  enum class Order { kList, kAscending, kDescending };

  explicit UnitTableModel(QObject* parent = nullptr);

  // Takes a new data set from `collect` (which hands every unit's values to its sink in list
  // order) and shows it with the sort and the filter already chosen.
  // `expectedUnits` only sizes the storage.
  void Refill(const std::function<void(const UnitValuesSink&)>& collect, int expectedUnits = 0);

  // Sorts the shown rows by `column` (numbers as numbers, texts in Japanese order, flags off
  // before on); kList gives the list order back. Ties keep list order.
  void Sort(int column, Order order);
  int SortColumn() const { return sortColumn_; }
  Order SortOrder() const { return order_; }

  // Shows only the units whose value in `scope` contains `text` once both are normalised (NFKC)
  // and case-folded. In a number column ">=50", "<=10", "=5" and "10-20" select by value.
  void SetFilter(const QString& text, int scope);
  const QString& FilterText() const { return filterText_; }
  int FilterScope() const { return filterScope_; }

  int UnitCount() const { return units_; }
  int UnitAt(int row) const;  // -1 for a row that is not shown
  int RowOf(int unit) const;  // -1 for a unit that is filtered out
  // What the table shows for a unit's value ("○" for a set flag, nothing for a clear one).
  const QString& Shown(int unit, int column) const;
  // Whether two units hold the same value in `column`.
  bool SameValue(int unitA, int unitB, int column) const;
  // A unit's values as the export writes them.
  void Values(int unit, std::vector<TableValue>& values) const;
  bool IsNumberColumn(int column) const;
  // The unit with the longest text in `column` (-1 without units): what sizes the column.
  int LongestIn(int column) const;

  static int NameColumn();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Cell {
    std::int32_t key = 0;   // the number, the flag, or the text's place in Japanese order
    std::int32_t text = 0;  // index into texts_
  };
  struct Text {
    std::string bytes;  // code page 932 (the decimal digits of a number)
    QString shown;
    QString folded;  // NFKC, case-folded
  };

  const Cell& At(int unit, int column) const { return cells_[unit * columns_ + column]; }
  void Intern(const std::vector<TableValue>& values);
  // Gives each text of a text column its place in Japanese order, the first time the column is
  // sorted: sorting it then compares numbers.
  void RankColumn(int column);
  void MakeRowKeys() const;
  std::vector<int> Filtered() const;
  void ShowRows(std::vector<int> rows);

  int columns_ = 0;
  int units_ = 0;
  std::vector<TableValueKind> kinds_;
  std::vector<Cell> cells_;
  std::vector<Text> texts_;
  // Every value of a unit, folded, for the filter on all columns; made the first time it is used.
  mutable std::vector<QString> rowKeys_;
  std::vector<int> longest_;  // per column, the unit with the longest text
  std::vector<bool> ranked_;  // per text column, whether its cells hold their ranks
  std::vector<std::optional<QCollatorSortKey>> sortKeys_;  // per text, made once
  std::optional<QCollator> collator_;
  std::vector<int> sorted_;  // every unit in the chosen order
  std::vector<int> shown_;   // the units shown, row by row
  std::vector<int> rowOf_;   // each unit's row, or -1
  int sortColumn_ = -1;
  Order order_ = Order::kList;
  QString filterText_;
  int filterScope_ = 1;
};

}  // namespace qb
