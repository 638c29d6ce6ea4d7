#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "app/windows/parts/column_statistics.h"

class QComboBox;
class QLabel;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

class ColumnHistogram;
struct TableWindowParts;

// 列の統計: the panel beside a table (in its window's splitter) with the statistics of one column
// over the rows the filter shows: 件数 and 値の種類, for a number column that holds values also
// 最小, 最大, 平均, 中央値, 合計, 0 の件数 and a histogram; 値の内訳, each value with its count and
// share, which chosen filters the table to exactly that value (chosen again, the filter before
// comes back; while it is the filter the statistics stay those of the rows before it); and
// グループ別, a number column's figures grouped by another column, a group chosen filtering to it.
// Ctrl+C copies all of it as tab-separated text; Esc and the close button close it.
class ColumnStatisticsPanel : public QWidget {
  Q_OBJECT
 public:
  ColumnStatisticsPanel(TableWindowParts& parts, QWidget* parent);

  // Shows the statistics of `column` (of the parts' model).
  void ShowColumn(int column);
  int Column() const { return column_; }
  // Computes again over the rows shown now (the filter changed, or the unit on the sheet).
  void Recompute();
  // Recomputes once the events running now are done: a filter takes its rows away and back.
  void RecomputeSoon();
  // The histogram marks the bin of the row marked now (TableWindowParts::markedRow).
  void ShowMark();
  // The value chosen stays the filter, but no longer stands for the rows before it: the
  // statistics cover the rows shown.
  void ForgetChoice() { choice_.reset(); }

  const ColumnStatistics& Statistics() const { return statistics_; }
  const std::vector<GroupFigures>& Groups() const { return groups_; }
  // The column grouped by (-1 for none), and a choice of it.
  int GroupColumn() const;
  void SetGroupColumn(int column);
  // Chooses the value of 値の内訳's row `index` (as Enter or a double click does), or the group
  // of グループ別's row `index`.
  void ChooseValue(int index);
  void ChooseGroup(int index);
  // What Ctrl+C copies.
  QString Text() const;
  void Copy() const;

  QLabel* Figure(const QString& name) const;
  QTreeWidget* ValueList() const { return values_; }
  QTreeWidget* GroupList() const { return groupList_; }
  QComboBox* GroupBox() const { return groupBy_; }
  ColumnHistogram* Histogram() const { return histogram_; }
  QToolButton* CloseButton() const { return close_; }

 signals:
  void CloseRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The filter this panel set (a value or a group chosen), and the filter and rows before it.
  struct Choice {
    int column = -1;
    QString text;
  };
  bool IsNumberColumn(int column) const;
  bool HasFigures(int column) const;
  // The rows the statistics cover: those shown, or while the panel's own choice is the filter,
  // those shown before it.
  std::vector<int> CoveredRows();
  bool ChoiceIsTheFilter() const;
  void Choose(int column, const QString& value);
  void ShowFigures();
  void ShowValues();
  void ShowGroups(const std::vector<int>& rows);
  void ShowHistogram();
  int MarkedBin() const;
  QString ColumnName(int column) const;

  TableWindowParts& parts_;
  int column_ = -1;
  ColumnStatistics statistics_;
  std::vector<GroupFigures> groups_;
  std::optional<Choice> choice_;
  QString filterBefore_;
  int scopeBefore_ = 0;
  std::vector<int> rowsBefore_;

  QLabel* title_ = nullptr;
  QToolButton* close_ = nullptr;
  std::vector<std::pair<QLabel*, QLabel*>> figures_;  // name and value, in the order shown
  ColumnHistogram* histogram_ = nullptr;
  QLabel* valuesLabel_ = nullptr;
  QTreeWidget* values_ = nullptr;
  QWidget* groupsBox_ = nullptr;
  QComboBox* groupBy_ = nullptr;
  QTreeWidget* groupList_ = nullptr;
  QTimer* soon_ = nullptr;
};

}  // namespace qb
