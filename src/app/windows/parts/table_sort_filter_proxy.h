#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/document/folded_text.h"

namespace qb {

class ColourScale;

// What a table model gives the parts of a table window besides its shown texts.
enum TableRole {
  // The value a column sorts by: the number, the flag (0 or 1), or the text's place in the
  // language's order (texts the order holds equal share one). A qint64.
  kSortKeyRole = Qt::UserRole + 1,
  // The shown text normalised as the filter compares it (FoldedText).
  kFoldedTextRole,
  // Every cell of the row, folded, one after another with a separator nothing typed folds to:
  // what the filter on all columns looks in. The same for every column of a row.
  kRowFoldedTextRole,
};
// headerData(column, Qt::Horizontal, kNumberColumnRole): whether the column holds numbers, so
// that the filter reads ">=50", "<=10", "=5" and "10-20" in it as a comparison.
constexpr int kNumberColumnRole = Qt::UserRole + 10;
// Roles a table's model may answer for a cell's background; the parts paint the first of them a
// cell has, in this order, then Qt::BackgroundRole, and the selection over all of them.
enum TableBackgroundRole {
  kChangeMarkRole = Qt::UserRole + 20,  // what changed from the set before a change
  kColourScaleRole,                     // where a value stands among its column's
  kComparisonShadeRole,                 // a row of the comparison whose values differ
};
// headerData(column, Qt::Horizontal, kLongestRowRole): the row whose text is the longest in the
// column, which sizes it (-1: none); without it the parts measure a sample of the rows.
constexpr int kLongestRowRole = Qt::UserRole + 11;
// A cell's standing among the values beside it ("最大", "最小"): the parts draw it beside the
// value, smaller, and it is the cell's accessible description; the text stays the value alone.
constexpr int kStandingRole = Qt::UserRole + 12;

// What a model may give the filter without a value per cell (a keystroke asks every row):
// whether a cell's folded text (kFoldedTextRole) contains a folded text, and whether any cell of
// a row does (as kRowFoldedTextRole would tell).
class FoldedTextSource {
 public:
  virtual bool CellContains(int row, int column, QStringView needle) const = 0;
  virtual bool RowContains(int row, QStringView needle) const = 0;

 protected:
  ~FoldedTextSource() = default;
};

// The sort and the filter of a table window over a model that answers the roles above. Sorting
// by a column orders by its sort key, ties in the model's own order whichever the direction;
// column -1 is the model's order. The filter keeps the rows whose text in one column (or in any)
// contains the typed text once both are folded; in a number column a comparison or a range
// selects by value; "=" and a text keeps the rows with a cell that shows exactly that text, as it
// stands ("=" alone: an empty cell).
class TableSortFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  // Where the filter looks: one column, or all of them.
  static constexpr int kAllColumns = -1;

  explicit TableSortFilterProxy(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* model) override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // A header click on `column`: ascending, then descending, then the model's order again.
  void SortAfterClick(int column);

  void SetFilter(const QString& text, int scope);
  // Which columns hold numbers, in place of the model's kNumberColumnRole (empty: the model's).
  void SetNumberColumns(std::vector<bool> numbers) { numberColumns_ = std::move(numbers); }
  // Keeps only the rows whose source row passes `test` as well (a table's own choice beside the
  // typed filter, such as the levels of findings shown); an empty test passes every row.
  void SetRowTest(std::function<bool(int sourceRow)> test);
  // 色分け: the scale whose background (kColourScaleRole) and words (in the accessible
  // description and the tooltip, after the model's own) the cells give while it is on; null
  // for none.
  void SetColourScale(const ColourScale* scale) { colourScale_ = scale; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The columns past the first `columns` hold no data (a change's marks): the filter never
  // looks in them. -1: every column holds data.
  void SetDataColumns(int columns) { dataColumns_ = columns; }
  const QString& FilterText() const { return filterText_; }
  int FilterScope() const { return filterScope_; }

  // Lets every persistent index of the rows shown go, when an accessibility client is active,
  // before the rows are reordered or filtered: the views reset (the caller chooses the rows and
  // the current cell again). A client that has read a table holds one persistent index for
  // every cell it read, and Qt's hash of them puts the cells of one table into few buckets:
  // moving them one by one (a sort) or removing them one by one (the views drop the cells after
  // any change) then takes seconds, where a reset lets them all go at once.
  void LetPersistentIndexesGo();

  // The source row of a row shown (-1 for none), and the row shown of a source row (-1 when
  // filtered out).
  int SourceRow(int row) const;
  int RowOf(int sourceRow) const;

  // How many rows a model may have before a new filter resets the views instead of taking the
  // rows away and back.
  static constexpr int kResetPastRows = 50000;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  struct NumberTest {
    std::int64_t low;
    std::int64_t high;
  };
  // The sort keys of the sort column, read from the model once per sort.
  void ReadKeys(int column) const;
  void Refilter();

  QString filterText_;
  QString needle_;  // folded
  std::optional<NumberTest> numberTest_;
  std::optional<QString> exact_;  // the text after "=", compared as it stands
  int filterScope_ = 0;
  int dataColumns_ = -1;
  bool acceptNone_ = false;
  std::function<bool(int sourceRow)> rowTest_;
  std::vector<bool> numberColumns_;
  const FoldedTextSource* folded_ = nullptr;  // the source model's, where it gives them
  const ColourScale* colourScale_ = nullptr;
  mutable std::vector<std::int64_t> keys_;
  mutable int keysColumn_ = -1;
};

}  // namespace qb
