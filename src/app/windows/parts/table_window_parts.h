#pragma once

#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/export/unit_table.h"
#include "core/export/unit_table_format.h"

class QAbstractItemModel;
class QFont;
class QCheckBox;
class QModelIndex;
class QVariant;
class QObject;
class QMenu;
class QPoint;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace qb {

class ColourScale;
class ColumnStatisticsPanel;
class DataSetDocument;
class FrozenTableView;
class TableColumnsMenu;
class TableFilterBar;
class TableSortFilterProxy;
class TableModel;
struct TableWriteType;

// The columns of a table as the parts of its window show them: each one's name, its group in
// the menus of columns (empty for none) and whether it holds numbers (the filter then reads
// ">=50", "<=10", "=5" and "10-20" in it as a comparison); the first `frozen` columns always show
// and stay at the left while the table scrolls sideways; `filterFirst` is the column the filter
// looks in at first (TableSortFilterProxy::kAllColumns: every column).
struct TableDescription {
  struct Column {
    QString name;
    QString group;
    bool number = false;
  };
  std::vector<Column> columns;
  int frozen = 0;
  int filterFirst = -1;
  // Whether the model has one more column past `columns`: the marks of a change from a set
  // before (TableModel::ShowMarks), shown first and frozen while marks are shown. It is no
  // column of the data: the 列 menu, the filter, the kept state, 書き出し and Ctrl+C know only
  // `columns`, and so should whatever else reads a table's columns (IsDataColumn).
  bool marked = false;
  bool IsDataColumn(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < columns.size();
  }
};

// The description of a table of `columns` (the unit table's, the weapon list's, the findings'):
// the columns before the first group are frozen; `numbers` says which hold numbers.
TableDescription DescribeTable(const std::vector<TableColumn>& columns, int filterFirst,
                               const std::function<bool(int column)>& numbers = {});

// What a table window does when its parts are used, each optional: a click on a header and a
// sort chosen in a column's menu (by default the parts sort, keeping the selection), the menu of
// a header (by default the column's menu), the table's context menu (by default the current
// column's menu and コピー, after `addToTableMenu`), Ctrl+C (by default the selected rows copied).
struct TableWindowActions {
  std::function<void(int column)> clickHeader;
  std::function<void(int column, Qt::SortOrder order)> sortBy;
  std::function<void(QTableView* view, const QPoint& at)> headerMenu;
  std::function<void(const QPoint& globalAt)> tableMenu;
  std::function<void()> copy;
  // The filter typed or its scope changed (by default the parts filter, keeping the selection).
  std::function<void()> filter;
  // Items the window adds to the table's default context menu, after コピー.
  std::function<void(QMenu& menu)> addToTableMenu;
};

// The parts every table window is built from, over `proxy` and the model behind it: the filter
// bar with its count line, the columns' menu and its button 列, the button 書き出し (unless
// `withExport` is false), and the view over `proxy` whose frozen columns always show and stay at
// the left, rows selected whole (several at once), its headers sorting, its context menus (the
// frozen columns take the pointer's, the main view also the keyboard's: the menu key and
// Shift+F10), Ctrl+C, a tooltip with the whole text of a cell cut short, and the cells'
// backgrounds in one order (TableBackgroundRole).
struct TableWindowParts {
  TableWindowParts(QWidget& window, TableDescription description, TableSortFilterProxy& proxy,
                   const QString& viewName, const QString& accessibleName,
                   TableWindowActions actions = {}, bool withExport = true);
  ~TableWindowParts();

  // 色分け(&H), for a table with number columns that hold values: a check box that gives each
  // cell of those columns a background by where its value stands among the rows shown, and says
  // it in the cell's accessible description and tooltip (ColourScale). It goes in the bar
  // before 書き出し, and is kept in State().
  void AddColourScale();

  // The bar above the table: `before`, the filter, then 列, `buttons`, 色分け, 書き出し; the
  // table and its count line below, the tab order in that order. What the window adds below them
  // goes in the layout given.
  QVBoxLayout* LayOut(QWidget& window, std::initializer_list<QWidget*> buttons,
                      std::initializer_list<QWidget*> before = {}) const;
  // The menu of `column` (-1: the columns and groups only).
  std::unique_ptr<QMenu> ColumnMenu(QWidget* parent, int column) const;
  // The default context menu of the table: the current column's menu, コピー, then what the
  // window adds.
  std::unique_ptr<QMenu> TableMenu(QWidget* parent) const;
  // The sort of the proxy shown in both headers.
  void ShowSortIndicator() const;
  // Each column as wide as its longest text or its header and sort arrow, at most `widest`.
  void SetWidthsFromContent(int widest) const;
  // The selected rows as rows of the proxy's model, in the order shown; the current one (-1 for
  // none).
  std::vector<int> SelectedSourceRows() const;
  int CurrentSourceRow() const;
  // Every row shown as a row of the proxy's model, in the order shown.
  std::vector<int> ShownSourceRows() const;
  // The shown columns, ascending.
  std::vector<std::size_t> ShownColumns() const;

  // The selected rows as tab-separated text: a header line of the shown columns, then the rows
  // in the order shown; and that text put on the clipboard (nothing without a selected row).
  QString SelectedRowsText() const;
  void CopySelectedRows() const;

  // The sorts and the filter, each keeping the selected rows and the current one (its column
  // too) wherever they still show; an accessibility client's indexes are let go first.
  void ClickHeader(int column);
  void SortBy(int column, Qt::SortOrder order);
  void ApplyFilter();
  // 列へ移動 (Ctrl+G): asks for a column by its name; it becomes current in the current row,
  // scrolled into view, shown first when hidden.
  void JumpToColumn();
  // Runs `change` of the rows shown, keeping the selection as the sorts do.
  void KeepingSelection(const std::function<void()>& change);
  // Selects `rows` (of the proxy's model) that show, `current` the current row, in `column`
  // (-1: the current cell's column); none selected leaves `current` alone selected.
  void SelectSourceRows(const std::vector<int>& rows, int current, int column = -1);

  // The selection across a new fill of the model: the rows known by `rowIdentity` (the same
  // text for the same row of the game's files in both fills; rows of one identity are told
  // apart by their order). Save before the model is filled, Restore after.
  struct SavedSelection {
    std::vector<QString> selected;  // identity, then its occurrence
    QString current;
    int column = -1;
  };
  SavedSelection SaveSelection() const;
  // False when none of the rows saved is there any more.
  bool RestoreSelection(const SavedSelection& saved);
  std::function<QString(int sourceRow)> rowIdentity;

  // What the table keeps between closes and runs: its sort, its filter's text and scope, the
  // hidden columns and the widths, each column by its name. Restoring skips a column that is no
  // longer there.
  QJsonObject State() const;
  void RestoreState(const QJsonObject& state);

  // The count line: "21 件中 5 件", then "（選択 3 件）" while rows are selected, then what
  // `countSuffix` adds ("・変更 5・追加 1").
  void UpdateCount() const;
  QString CountText() const;
  std::function<QString()> countSuffix;
  // 書き出し through the save dialog, as one of `types`, of the tables of `documents`; once
  // written, "PATH に書き出しました" after the count for a few seconds.
  void WriteThroughDialog(const char* title, const char* fileName,
                          std::span<const TableWriteType> types,
                          std::span<const DataSetDocument* const> documents);
  // The same of `rows` (of `model`) with `columns` (ascending, of `shape`), as CSV or JSON,
  // from `document`.
  void WriteShownRows(const char* title, const char* fileName, const TableShape& shape,
                      const TableModel& model, std::span<const int> rows,
                      std::span<const std::size_t> columns, const DataSetDocument& document);

  // The filter set as if typed: `text` in the field, `scope` (a column, or
  // TableSortFilterProxy::kAllColumns) chosen, then filtered once.
  void SetFilter(const QString& text, int scope);

  // The table and 列の統計 beside it, as LayOut puts them in the window's layout (a window that
  // adds more below sets their stretch on this, not on the view); null before LayOut.
  QWidget* TableArea() const;
  // 列の統計 (a column's menu): the panel beside the table, in the splitter LayOut makes, of
  // `column`; it follows the current column and the filter until it is closed.
  // The first time the window grows by the panel's width where the screen has room, unless
  // `growWindow` is false (a kept state brings the panel back in a window of its kept size).
  void ShowStatistics(int column, bool growWindow = true);
  void CloseStatistics();
  bool StatisticsShown() const;
  // The histogram marks the bin of `markedRow` again (the unit on the sheet changed).
  void ShowStatisticsMark() const;
  // The row (of the proxy's model) whose bin the histogram marks, -1 for none: in ユニット一覧
  // the unit on the sheet.
  std::function<int()> markedRow;
  ColumnStatisticsPanel* statistics = nullptr;  // made the first time it is shown

  // Set while the parts move the current row: a window does not take it as the player's choice.
  bool moving = false;

  QWidget& window;
  TableDescription description;
  TableSortFilterProxy& proxy;
  TableFilterBar* filterBar = nullptr;
  TableColumnsMenu* columns = nullptr;
  FrozenTableView* view = nullptr;
  QPushButton* columnsButton = nullptr;
  QPushButton* exportButton = nullptr;
  QCheckBox* colourScaleBox = nullptr;  // with AddColourScale
  std::unique_ptr<ColourScale> colourScale;

 private:
  // What the parts' own connections hang on: they go with the parts.
  std::unique_ptr<QObject> context_;
  TableWindowActions actions_;
  QString written_;  // what SayWritten says, while it says it
  QTimer* writtenTimer_ = nullptr;
  mutable QSplitter* splitter_ = nullptr;  // the table and 列の統計, once laid out
};

// The font a cell's standing (kStandingRole: "最大", "最小") is drawn in beside its value, for a
// cell of `cellFont`.
QFont StandingFont(const QFont& cellFont);

// The background a cell is painted with below the selection: the first of its background roles
// (TableBackgroundRole) in their order, else its Qt::BackgroundRole; invalid for none.
QVariant CellBackground(const QModelIndex& index);

// The cells of `view` as the parts paint them: the backgrounds in their order (CellBackground),
// and a tooltip with the whole text of a cell cut short. For a table not built from the parts.
void SetUpTableCells(QTableView& view);

// The count line of a table: "21 件中 5 件", then "（選択 3 件）" with rows selected.
QString CountLine(int all, int shown, int selected);

// The item "コピー(&Y)" (Ctrl+C beside it) of a table's context menu.
void AddCopyItem(QMenu& menu, const std::function<void()>& copy, bool enabled);

}  // namespace qb
