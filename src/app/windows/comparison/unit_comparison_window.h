#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace qb {

class TableModel;

// "比較": two to eight units side by side, one column per unit and one row per value of the
// table, grouped as the table's columns are. Rows whose values differ are shaded and marked
// "≠"; "違いのみ" hides the others. The count line below and Ctrl+C are the other tables'.
class UnitComparisonWindow : public QWidget {
  Q_OBJECT
 public:
  UnitComparisonWindow(QWidget* owner, const TableModel& table, const std::vector<int>& units);

  // Shows `units` (list indexes) instead of the units shown so far.
  void Show(const TableModel& table, const std::vector<int>& units);

  // The comparison's columns before the units' own.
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

 private:
  void ApplyDifferencesOnly();
  void UpdateCount();

  QStandardItemModel* model_;
  QTableView* view_;
  QCheckBox* differencesOnly_;
  QLabel* count_;
  std::vector<bool> differs_;
};

}  // namespace qb
