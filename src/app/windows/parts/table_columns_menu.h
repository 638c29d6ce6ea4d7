#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

class QMenu;
class QTableView;

namespace qb {

// What the menus of a table's columns offer: the sort by a column (昇順, 降順, 元の順), hiding that
// column, showing every column, each column of no group to show or hide, and each group of
// columns, shown or hidden whole or column by column. The first `fixed` columns always show (they
// stay at the left).
class TableColumnsMenu : public QObject {
  Q_OBJECT
 public:
  struct Column {
    QString name;
    QString group;  // empty for a column of no group
  };
  // Sorts the table by a column, or in its model's order for -1.
  using SortBy = std::function<void(int column, Qt::SortOrder order)>;

  // `view`'s model is a QSortFilterProxyModel with one column for each of `columns`.
  TableColumnsMenu(QTableView& view, std::vector<Column> columns, int fixed, SortBy sortBy);

  int FixedColumns() const { return fixed_; }
  bool IsShown(int column) const;
  void SetShown(int column, bool shown);
  void SetGroupShown(const QString& group, bool shown);
  void ShowAll();
  // The shown columns, ascending.
  std::vector<std::size_t> ShownColumns() const;

  // The items of the menu of `column` (-1: only the columns and groups, as the menu of the
  // button "列" has them).
  void AddItems(QMenu& menu, int column);
  // Items of a column's own put after hiding it, such as 列の統計.
  std::function<void(QMenu& menu, int column)> columnItems;

 private:
  QTableView& view_;
  std::vector<Column> columns_;
  std::vector<QString> groups_;  // in the order of their first column
  SortBy sortBy_;
  int fixed_ = 0;
};

}  // namespace qb
