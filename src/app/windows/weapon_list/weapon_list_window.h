#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/weapon_list/weapon_list_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace qb {

class DataSetDocument;
class FrozenTableView;
class TableMarksBar;
struct TableWindowParts;

// "武器一覧": every weapon line of a document's weapon file in one sortable, filterable table,
// and under it the units that carry the current weapon. A top-level window of `owner` (the main
// window), as the unit table is; it says which unit the player chose among the carriers
// (UnitChosen).
class WeaponListWindow : public QWidget {
  Q_OBJECT
 public:
  // `rows`, when given, are the rows of `weapons` made beforehand (WeaponListModel::Rows).
  WeaponListWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                   std::shared_ptr<const WeaponList> weapons,
                   std::shared_ptr<TableModel::Store> rows = nullptr);
  ~WeaponListWindow() override;

  // Shows `weapons` of `document` instead, keeping the sort, the filter and the shown columns;
  // the selected lines and the current one stay, known by their keys and which line of those
  // keys each is (otherwise the line of the same index is current, the first when there are
  // fewer).
  void ShowDocument(std::shared_ptr<const DataSetDocument> document,
                    std::shared_ptr<const WeaponList> weapons,
                    std::shared_ptr<TableModel::Store> rows = nullptr);
  const DataSetDocument& Document() const { return *document_; }

  // Makes weapon line `lineIndex` (an index into the list's lines, in file order) current and
  // shows its carriers; a filter that hides it is cleared. False for no such line.
  bool ShowWeaponLine(int lineIndex);
  // The current weapon line (an index into the list's lines), -1 for none.
  int CurrentLine() const;

  // A header click on `column`: ascending, then descending, then file order again.
  void ClickHeader(int column);
  // Column -1 is file order.
  void SortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
  void SetColumnShown(int column, bool shown);
  bool IsColumnShown(int column) const;

  // The menu of a column's header: the sort, hiding this column, every group and column.
  std::unique_ptr<QMenu> ColumnMenu(int column);
  // The table's context menu: the current column's menu, then copying.
  std::unique_ptr<QMenu> TableMenu();

  // The selected rows as tab-separated text with a header line, the shown columns only.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  // "書き出し": the save dialog, then the shown rows and columns in the format chosen.
  void WriteShownTable();

  // The shown columns, ascending; the lines shown, in their order.
  std::vector<std::size_t> ShownColumns() const;
  std::vector<int> ShownLines() const;

  const WeaponListModel& Model() const { return model_; }
  TableSortFilterProxy& Shown() { return proxy_; }
  const WeaponCarriersModel& Carriers() const { return carriers_; }
  // The line of a row shown (-1 for none), and the row of a line (-1 when filtered out).
  int LineAt(int row) const { return proxy_.SourceRow(row); }
  int RowOf(int line) const { return proxy_.RowOf(line); }
  FrozenTableView* MainView() const { return view_; }
  TableWindowParts& Parts() const { return *parts_; }
  // The marks of the weapon lines changed or added since a set before.
  TableMarksBar& MarksBar() const { return *marksBar_; }
  QTableView* CarriersView() const { return carriersView_; }
  QLabel* CarriersLabel() const { return carriersLabel_; }
  QLineEdit* FilterEdit() const;
  QComboBox* ScopeBox() const;
  QLabel* CountLabel() const;
  QPushButton* ColumnsButton() const;
  QPushButton* ExportButton() const;

 signals:
  // The player chose unit-list entry `unit` among the carriers.
  void UnitChosen(std::int32_t unit);

 private:
  void SelectLine(int line);
  void ShowCarriers();
  void SetCarrierWidths();
  void UpdateSortIndicator();

  std::shared_ptr<const DataSetDocument> document_;
  WeaponListModel model_;
  TableSortFilterProxy proxy_;
  WeaponCarriersModel carriers_;
  std::unique_ptr<TableWindowParts> parts_;
  TableMarksBar* marksBar_ = nullptr;
  FrozenTableView* view_ = nullptr;
  QTableView* carriersView_ = nullptr;
  QLabel* carriersLabel_ = nullptr;
  int carriersOf_ = -2;     // the line whose carriers show
  bool following_ = false;  // set while the program moves a current row
  bool widthsSet_ = false;
};

}  // namespace qb
