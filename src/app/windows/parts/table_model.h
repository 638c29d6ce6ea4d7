#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/document/unit_values.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "core/export/unit_table.h"

namespace qb {

// How the texts of a table's values are held: the game's code page 932 bytes (the units'
// values), or UTF-8 (the program's own rows, such as the findings of the data check).
enum class TableTexts { kCodePage932, kUtf8 };

// Every unit of a data set as a table: one row per unit of the unit list, in list order, one
// column per column of TableColumns(). A table of other rows takes its own columns and texts. The
// values are made once per data set (texts decoded, numbers formatted, the filter's folded texts
// once per distinct text the first time the filter asks, the Japanese sort keys once per distinct
// text of a column the first time it is sorted), so that painting, sorting and filtering only look
// values up. Sorting and filtering are a TableSortFilterProxy's, over the roles of TableRole.
class TableModel : public QAbstractTableModel, public FoldedTextSource {
  Q_OBJECT
 public:
  explicit TableModel(QObject* parent = nullptr);
  // Rows of `columns` (which outlive the model), their texts held as `texts` says.
  TableModel(const std::vector<TableColumn>& columns, TableTexts texts, QObject* parent = nullptr);
  // Rows of `columns` whose texts are code page 932, as the game's files hold them.
  TableModel(const std::vector<TableColumn>& columns, QObject* parent)
      : TableModel(columns, TableTexts::kCodePage932, parent) {}

  // Takes a new data set from `collect` (which hands every unit's values to its sink in list
  // order, one value for each column): the model is reset. `expectedUnits` only sizes the
  // storage.
  void Refill(const std::function<void(const UnitValuesSink&)>& collect, int expectedUnits = 0);

  int UnitCount() const { return units_; }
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

  QString FoldedCell(int row, int column) const override;
  bool RowContains(int row, QStringView needle) const override;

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
    mutable std::optional<QString> folded;  // FoldedText(shown), once the filter asked
  };

  const Cell& At(int unit, int column) const { return cells_[unit * columns_ + column]; }
  // Gives each text of a text column its place in Japanese order, the first time the column is
  // sorted: sorting it then compares numbers.
  void RankColumn(int column) const;
  const QString& RowKey(int unit) const;
  const QString& Folded(std::int32_t text) const;

  const std::vector<TableColumn>& columnList_;
  TableTexts textForm_ = TableTexts::kCodePage932;
  int columns_ = 0;
  int units_ = 0;
  std::vector<TableValueKind> kinds_;
  mutable std::vector<Cell> cells_;
  std::vector<Text> texts_;
  // Every value of a unit, folded, for the filter on all columns; made the first time it is used.
  mutable std::vector<QString> rowKeys_;
  std::vector<int> longest_;          // per column, the unit with the longest text
  mutable std::vector<bool> ranked_;  // per text column, whether its cells hold their ranks
  mutable std::vector<std::optional<QCollatorSortKey>> sortKeys_;  // per text, made once
  mutable std::optional<QCollator> collator_;
};

}  // namespace qb
