#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document/unit_values.h"
#include "app/windows/parts/table_change_marks.h"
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

  // The values of a fill, with what sorting and filtering made of them so far: another model of
  // the same columns may show the same ones (Share), so that a table of a data set already shown
  // is made without reading the set again.
  struct Cell {
    std::int32_t key = 0;   // the number, the flag, or the text's place in Japanese order
    std::int32_t text = 0;  // index into texts
  };
  struct Text {
    std::string bytes;  // code page 932 (the decimal digits of a number)
    QString shown;
    std::optional<QString> folded;  // FoldedText(shown), once the filter asked
  };
  struct Store {
    int units = 0;
    std::vector<TableValueKind> kinds;
    std::vector<Cell> cells;
    std::vector<Text> texts;
    // Every value of a unit, folded, for the filter on all columns; made the first time it is
    // used.
    std::vector<QString> rowKeys;
    std::vector<int> longest;                               // per column, the longest text's unit
    std::vector<bool> ranked;                               // per text column, whether ranked
    std::vector<std::optional<QCollatorSortKey>> sortKeys;  // per text, made once
    std::optional<QCollator> collator;
  };
  std::shared_ptr<Store> Values() const { return store_; }
  // The values Refill would make for a model of `columns` and `texts`, made apart from any model:
  // on any thread, so long as what `collect` reads is not changed meanwhile.
  static std::shared_ptr<Store> MakeValues(
      const std::vector<TableColumn>& columns, TableTexts texts,
      const std::function<void(const UnitValuesSink&)>& collect, int expectedUnits = 0);
  // Shows `values` (of a model of the same columns): the model is reset.
  void Share(std::shared_ptr<Store> values);

  int UnitCount() const { return store_->units; }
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

  // The marks of a change from a set before, in a column past the data's (its header 変更; see
  // TableDescription::marked) that is there only while marks are shown: allowed once, before a
  // view shows the model.
  void AllowMarkColumn() { markAllowed_ = true; }
  int MarkColumn() const { return markColumn_ ? columns_ : -1; }
  // Shows `marks` (null: none), the mark column coming or going with them; the cells are
  // painted again.
  void ShowMarks(std::shared_ptr<const TableChangeMarks> marks);
  const TableChangeMarks* Marks() const { return marks_.get(); }

  bool CellContains(int row, int column, QStringView needle) const override;
  bool RowContains(int row, QStringView needle) const override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const Cell& At(int unit, int column) const { return store_->cells[unit * columns_ + column]; }
  // Gives each text of a text column its place in Japanese order, the first time the column is
  // sorted: sorting it then compares numbers.
  void RankColumn(int column) const;
  const QString& RowKey(int unit) const;
  const QString& Folded(std::int32_t text) const;
  QVariant MarkData(int unit, int role) const;

  const std::vector<TableColumn>& columnList_;
  TableTexts textForm_ = TableTexts::kCodePage932;
  int columns_ = 0;
  std::shared_ptr<Store> store_;
  bool markAllowed_ = false;
  bool markColumn_ = false;
  std::shared_ptr<const TableChangeMarks> marks_;
};

}  // namespace qb
