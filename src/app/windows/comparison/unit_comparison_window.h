#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/export/unit_table.h"

class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace qb {

class TableModel;
class UnitHeadView;

// "比較": two to eight units side by side, one column per unit under the unit's picture and
// name, and one row per value of the table, each group of the table's columns under a section
// row of its name. Rows whose values differ are shaded and marked "≠"; "違いのみ" hides the
// others. The count line below and Ctrl+C are the other tables'; a copy gives each row its
// group in a column of its own.
class UnitComparisonWindow : public QWidget {
  Q_OBJECT
 public:
  // The pictures come from `pictureFolder` (ending in a separator; empty for none).
  UnitComparisonWindow(QWidget* owner, const TableModel& table, const std::vector<int>& units,
                       QString pictureFolder = QString());

  // Shows `units` (list indexes) instead of the units shown so far.
  void Show(const TableModel& table, const std::vector<int>& units);

  // The comparison's columns before the units' own; the group's is hidden in the view (the
  // section rows say it) and kept in copies.
  static constexpr int kGroupColumn = 0;
  static constexpr int kValueColumn = 1;
  static constexpr int kMarkColumn = 2;
  static constexpr int kFirstUnitColumn = 3;

  QTableView* View() const { return view_; }
  QCheckBox* DifferencesOnly() const { return differencesOnly_; }
  QLabel* CountLabel() const { return count_; }
  // The selected rows shown as tab-separated text with a header line (Ctrl+C).
  QString SelectedRowsText() const;
  void CopySelectedRows() const;
  const QStandardItemModel& Model() const { return *model_; }
  // Whether the row of TableColumns()[column] holds differing values.
  bool Differs(int column) const { return differs_[static_cast<std::size_t>(column)]; }
  // The model's row of TableColumns()[column], and the column of a row (-1 for a section row).
  int RowOf(int column) const { return rowOf_[static_cast<std::size_t>(column)]; }
  int ColumnAt(int row) const { return columnAt_[static_cast<std::size_t>(row)]; }
  // The picture in the head of unit `unit` (0 for the first compared), null for none.
  QImage Picture(int unit) const;

 private:
  void ApplyDifferencesOnly();
  void UpdateCount();

  void SetWidths();
  // Each unit's picture from the picture folder by its 画像番号 (null where none loads).
  std::vector<QImage> Pictures(const std::vector<std::vector<TableValue>>& values) const;

  QString pictureFolder_;
  QStandardItemModel* model_;
  UnitHeadView* heads_;
  QTableView* view_;
  QCheckBox* differencesOnly_;
  QLabel* count_;
  std::vector<bool> differs_;
  std::vector<int> rowOf_;
  std::vector<int> columnAt_;
};

}  // namespace qb
