#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QStandardItemModel;
class QTableView;

namespace qb {

class TableModel;

// "比較": two to eight units side by side, one column per unit and one row per value of the
// table, grouped as the table's columns are. Rows whose values differ are coloured and marked
// "≠"; "違いのみ" hides the others.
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
  const QStandardItemModel& Model() const { return *model_; }
  // Whether the row of TableColumns()[column] holds differing values.
  bool Differs(int column) const { return differs_[static_cast<std::size_t>(column)]; }

 private:
  void ApplyDifferencesOnly();

  QStandardItemModel* model_;
  QTableView* view_;
  QCheckBox* differencesOnly_;
  std::vector<bool> differs_;
};

}  // namespace qb
