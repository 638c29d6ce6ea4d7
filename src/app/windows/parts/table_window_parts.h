#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/export/unit_table.h"
#include "core/export/unit_table_format.h"

class QMenu;
class QPoint;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace qb {

class DataSetDocument;
class FrozenTableView;
class TableColumnsMenu;
class TableFilterBar;
class TableSortFilterProxy;
class TableModel;

// What a table window does when its parts are used: a click on a header, a sort chosen in a
// column's menu, the menu of a header (the view and where), the table's context menu (where),
// Ctrl+C.
struct TableWindowActions {
  std::function<void(int column)> clickHeader;
  std::function<void(int column, Qt::SortOrder order)> sortBy;
  std::function<void(QTableView* view, const QPoint& at)> headerMenu;
  std::function<void(const QPoint& globalAt)> tableMenu;
  std::function<void()> copy;
};

// The parts every table window over a model of `TableColumn`s is built from: the filter bar
// with its count line, the columns' menu and its button 列, the button 書き出し, and the view over
// `proxy` whose columns before the first group always show and stay at the left, rows selected
// whole (several at once), its headers sorting, its context menus (the frozen columns take the
// pointer's, the main view also the keyboard's) and Ctrl+C.
struct TableWindowParts {
  TableWindowParts(QWidget& window, const std::vector<TableColumn>& columns, int filterFirst,
                   TableSortFilterProxy& proxy, const QString& viewName,
                   const QString& accessibleName, TableWindowActions actions);

  // The bar above the table: the filter, then 列, `buttons`, 書き出し; the table and its count
  // line below, the tab order in that order. What the window adds below them goes in the
  // layout given.
  QVBoxLayout* LayOut(QWidget& window, std::initializer_list<QPushButton*> buttons) const;
  // The menu of `column` (-1: the columns and groups only).
  std::unique_ptr<QMenu> ColumnMenu(QWidget* parent, int column) const;
  // The sort of the proxy shown in both headers.
  void ShowSortIndicator() const;
  // Each column as wide as its longest text or its header and sort arrow, at most `widest`.
  void SetWidthsFromContent(const TableModel& model, int widest) const;
  // The selected rows as rows of the proxy's model, in the order shown.
  std::vector<int> SelectedSourceRows() const;
  // Every row shown as a row of the proxy's model, in the order shown.
  std::vector<int> ShownSourceRows() const;

  TableSortFilterProxy& proxy;
  TableFilterBar* filterBar = nullptr;
  TableColumnsMenu* columns = nullptr;
  FrozenTableView* view = nullptr;
  QPushButton* columnsButton = nullptr;
  QPushButton* exportButton = nullptr;
};

// The item "コピー(&Y)" (Ctrl+C beside it) of a table's context menu.
void AddCopyItem(QMenu& menu, const std::function<void()>& copy, bool enabled);

// 書き出し of a table window: `rows` (of `model`) with `columns` (ascending, of `shape`), as CSV
// or JSON, through the save dialog, from `document`.
void WriteShownRows(QWidget* parent, const char* title, const char* fileName,
                    const TableShape& shape, const TableModel& model, std::span<const int> rows,
                    std::span<const std::size_t> columns, const DataSetDocument& document);

}  // namespace qb
