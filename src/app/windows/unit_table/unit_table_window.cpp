/*
 * Shows the units of a document as a sortable, filterable table and keeps its current row in step
 * with the unit on the sheet. ShowDocument fills the model with given, shared or freshly read
 * values, and the proxy over it decides which rows show and in what order. Units are model row
 * numbers, so selections are saved and restored as units, not as proxy rows, which change with
 * each sort or filter. A row the player moves to leaves through UnitChosen, and a unit chosen
 * elsewhere comes in through FollowUnit. The flag following_ is raised while the code itself moves
 * the current row, so that such a move is not reported as a choice.
 */
#include "app/windows/unit_table/unit_table_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "app/document/unit_values.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/shown_table_text.h"
#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/parts/table_rows_text.h"
#include "app/windows/parts/table_window_parts.h"
#include "core/export/diff_marks.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

// The most units 比較 puts side by side.
constexpr int kMostCompared = 8;

constexpr const char* kCaption = "ユニット一覧";
constexpr const char* kWriteTitle = "一覧の書き出し";
constexpr const char* kWriteName = "ユニット一覧.csv";
constexpr int kWidestColumn = 260;

// The table's values of the document last shown in a unit table, kept while that document is on
// show, so that the table opened again (or another table of the same set) shares them instead of
// reading every unit again. They hold no part of the document: File > Open and F5 bring another,
// and its first table makes its own.
struct SharedValues {
  // Weak, so that this cache does not keep a closed document alive. Once the document is gone,
  // lock() gives null, which matches no document on show.
  std::weak_ptr<const DataSetDocument> document;
  std::shared_ptr<TableModel::Store> values;
};
SharedValues& LastValues() {
  static SharedValues last;
  return last;
}

// A unit's changes are its unit-list entry's; a column of the table is the item of its values,
// the columns past them ("列 N") showing in none.
TableMarkPlaces UnitPlaces() {
  // Counted once and captured by value in both lambdas below. With 100 columns, 99 would map to
  // itself and 100 to -1.
  const auto columns = static_cast<int>(TableColumns().size());
  TableMarkPlaces places;
  places.subject = DiffSubject::kUnit;
  places.rowsOf = [](const DiffMarks& marks, int row) { return marks.UnitRows(row); };
  places.columnOf = [columns](int item) { return item >= 0 && item < columns ? item : -1; };
  places.itemOf = [columns](int column) { return column >= 0 && column < columns ? column : -1; };
  return places;
}

}  // namespace

UnitTableWindow::UnitTableWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                 std::int32_t currentUnit)
    : UnitTableWindow(owner, std::move(document), currentUnit, nullptr) {}

UnitTableWindow::UnitTableWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                 std::int32_t currentUnit,
                                 std::shared_ptr<TableModel::Store> values)
    : QWidget(owner, Qt::Window), model_(this), proxy_(this) {
  // Goes with description.marked below: the model may have one column more than TableColumns(),
  // and the description tells the parts so.
  model_.AllowMarkColumn();
  proxy_.setSourceModel(&model_);
  SetUpOwnedWindow(*this, kCaption);

  // These replace the parts' default actions, because sorting and filtering here must also raise
  // following_ and restore the selection around currentUnit_.
  TableWindowActions actions;
  actions.clickHeader = [this](int column) { ClickHeader(column); };
  actions.sortBy = [this](int column, Qt::SortOrder order) { SortBy(column, order); };
  actions.headerMenu = [this](QTableView* table, const QPoint& at) { ShowHeaderMenu(table, at); };
  actions.tableMenu = [this](const QPoint& at) { ShowTableMenu(at); };
  actions.copy = [this] { CopySelectedRows(); };
  actions.filter = [this] { ApplyFilter(); };
  TableDescription description = DescribeTable(TableColumns(), TableModel::NameColumn());
  description.marked = true;
  parts_ = std::make_unique<TableWindowParts>(*this, std::move(description), proxy_,
                                              QStringLiteral("unitTable"),
                                              QStringLiteral("ユニット一覧表"), std::move(actions));
  // Shortcuts to members of the parts. They are set before the connections and ShowDocument below,
  // which use them.
  view_ = parts_->view;
  filterBar_ = parts_->filterBar;
  columns_ = parts_->columns;
  columnsButton_ = parts_->columnsButton;
  exportButton_ = parts_->exportButton;
  compareButton_ = new QPushButton(QStringLiteral("比較(&C)..."), this);
  compareButton_->setAccessibleName(QStringLiteral("比較"));
  parts_->AddColourScale();
  QVBoxLayout* layout = parts_->LayOut(*this, {compareButton_});
  marksBar_ = new TableMarksBar(*this, *parts_, model_, UnitPlaces(), true);
  marksBar_->LayOut(*layout, 1, exportButton_);
  // A change of the marks can alter the rows and columns shown, so it runs like a filter: the
  // selection is noted as units, persistent indexes are let go, and the units are selected again
  // afterwards.
  marksBar_->keepingSelection = [this](const std::function<void()>& change) {
    KeepingSelection([&] {
      proxy_.LetPersistentIndexesGo();
      change();
    });
  };
  // The histogram of 列の統計 marks the bin of the unit on the sheet.
  parts_->markedRow = [this] { return static_cast<int>(currentUnit_); };
  // Past eight rows chosen 比較 turns gray: the count line says why.
  parts_->countSuffix = [this] {
    // Nine selected rows add the note, eight do not. With no row or one row the button is gray
    // too, but no note appears.
    return marksBar_->CountSuffix() +
           (view_->selectionModel()->selectedRows().size() > kMostCompared
                ? QStringLiteral("・比較できるのは 2～8 件です")
                : QString());
  };

  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentRowChanged(current); });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &UnitTableWindow::UpdateButtons);
  connect(compareButton_, &QPushButton::clicked, this, &UnitTableWindow::CompareRequested);
  connect(exportButton_, &QPushButton::clicked, this, &UnitTableWindow::WriteShownTable);

  resize(900, 560);
  // Comes last because it selects rows and updates the count and the buttons, which needs the
  // view, the marks bar and the connections above. Null values make it look in the shared ones
  // first.
  ShowDocument(std::move(document), currentUnit, std::move(values));
}

// Needs no window, so the values can be made before the table is. The row count is the catalogue's
// number of units, the same bound ShowDocument uses to drop units that are not in a new document.
std::shared_ptr<TableModel::Store> UnitTableWindow::Values(const DataSetDocument& document) {
  return TableModel::MakeValues(
      TableColumns(), TableTexts::kCodePage932,
      [&document](const UnitValuesSink& sink) { CollectUnitValues(document, sink); },
      static_cast<int>(document.Data().Catalog().units.size()));
}

// Defined here, where TableWindowParts is a complete type, as deleting parts_ requires.
UnitTableWindow::~UnitTableWindow() = default;

QTableView* UnitTableWindow::FrozenView() const { return view_->Frozen(); }

// Runs `change` and then selects the same units again. The selection is read first, since the
// proxy's rows may mean other units afterwards. Units that no longer show drop out of the
// selection, and the current cell returns to the sheet's unit in the column it had.
template <class Change>
void UnitTableWindow::KeepingSelection(Change change) {
  const std::vector<int> selected = SelectedUnits();
  const int column = view_->currentIndex().column();
  following_ = true;
  change();
  SelectUnits(selected, currentUnit_, column);
  following_ = false;
  UpdateCount();
  UpdateButtons();
}

void UnitTableWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                   std::int32_t currentUnit) {
  ShowDocument(std::move(document), currentUnit, nullptr);
}

// The values come from the first source that fits: those passed in, which must belong to
// `document`, then the shared ones if they were made from this same document, then a new reading
// of every unit.
void UnitTableWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                   std::int32_t currentUnit,
                                   std::shared_ptr<TableModel::Store> values) {
  // The units chosen stay chosen in the new document where it has them, so long as the sheet's
  // unit is one of them; otherwise the sheet's unit alone is.
  std::vector<int> kept;
  // Has to be read before the model gets new values. The first call has no document yet and so
  // nothing to keep.
  if (document_ != nullptr) kept = SelectedUnits();
  const auto units = static_cast<int>(document->Data().Catalog().units.size());
  // Units are matched by number alone. With 3, 7 and 40 selected and 30 units in the new document,
  // 3 and 7 remain; if the sheet's unit is 7 both stay selected, if it is 5 the list is emptied
  // and 5 alone is selected.
  std::erase_if(kept, [units](int unit) { return unit >= units; });
  if (std::find(kept.begin(), kept.end(), currentUnit) == kept.end()) kept.clear();
  // Set before SelectUnits, whose selection change reaches UpdateButtons, which reads document_.
  document_ = std::move(document);
  currentUnit_ = currentUnit;
  following_ = true;
  SharedValues& last = LastValues();
  if (values != nullptr) {
    model_.Share(std::move(values));
    // Read back from the model because `values` has been moved from.
    last = {document_, model_.Values()};
  } else if (last.values != nullptr && last.document.lock() == document_) {
    model_.Share(last.values);
  } else {
    model_.Share(Values(*document_));
    last = {document_, model_.Values()};
  }
  SelectUnits(kept, currentUnit_);
  following_ = false;
  // Done once, for the first document that has units, so that widths the player sets later survive
  // another document.
  if (!widthsSet_ && model_.UnitCount() > 0) SetInitialWidths();
  UpdateSortIndicator();
  UpdateCount();
  UpdateButtons();
}

// Selects the rows of `units` that show; when none of them does, the row of `current` instead. If
// that is hidden too, the selection ends up empty and the current cell is left alone.
void UnitTableWindow::SelectUnits(const std::vector<int>& units, int current, int column) {
  QItemSelectionModel* selection = view_->selectionModel();
  const int lastColumn = proxy_.columnCount() - 1;
  QItemSelection rows;
  const auto add = [&](int unit) {
    const int row = RowOf(unit);
    if (row >= 0) rows.select(proxy_.index(row, 0), proxy_.index(row, lastColumn));
  };
  for (const int unit : units) add(unit);
  if (rows.isEmpty()) add(current);
  // Applied as one selection rather than row by row, so the buttons are not updated for each
  // intermediate state.
  selection->select(rows, QItemSelectionModel::ClearAndSelect);
  const int currentRow = RowOf(current);
  if (currentRow >= 0) {
    // A column gone (the marks of a change) leaves the current cell's.
    if (column < 0 || column >= proxy_.columnCount())
      column = std::max(view_->currentIndex().column(), 0);
    // NoUpdate moves the current cell without touching the selection just made.
    selection->setCurrentIndex(proxy_.index(currentRow, column), QItemSelectionModel::NoUpdate);
    view_->scrollTo(proxy_.index(currentRow, column));
  }
}

void UnitTableWindow::FollowUnit(std::int32_t unit) {
  // Kept even when the filter hides the unit, so that a later filter change can bring its row back
  // as the current one.
  currentUnit_ = unit;
  parts_->ShowStatisticsMark();
  const int row = RowOf(unit);
  // When the unit was chosen in this table its row is already current. Returning here leaves a
  // selection of several rows as it is, where the call below would reduce it to one.
  if (row < 0 || view_->currentIndex().row() == row) return;
  following_ = true;
  const int column = std::max(view_->currentIndex().column(), 0);
  view_->selectionModel()->setCurrentIndex(
      proxy_.index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(proxy_.index(row, column));
  following_ = false;
}

void UnitTableWindow::OnCurrentRowChanged(const QModelIndex& current) {
  if (following_ || !current.isValid()) return;
  const int unit = UnitAt(current.row());
  if (unit < 0 || unit == currentUnit_) return;
  // Set before the signal, so that whatever the receiver calls back finds the new unit already in
  // place.
  currentUnit_ = unit;
  parts_->ShowStatisticsMark();
  emit UnitChosen(unit);
}

void UnitTableWindow::ApplyFilter() {
  KeepingSelection([&] {
    proxy_.LetPersistentIndexesGo();
    filterBar_->Apply(proxy_);
  });
}

void UnitTableWindow::ClickHeader(int column) {
  Resort([&] { proxy_.SortAfterClick(column); });
}

void UnitTableWindow::SortBy(int column, Qt::SortOrder order) {
  Resort([&] { proxy_.sort(column, order); });
}

// The selection and the current cell stay with their units: the proxy moves them, or, where it
// lets them go for an accessibility client, they are chosen again.
void UnitTableWindow::Resort(const std::function<void()>& sort) {
  if (QAccessible::isActive()) {
    KeepingSelection([&] {
      proxy_.LetPersistentIndexesGo();
      sort();
    });
  } else {
    // The proxy carries the selection along here, so nothing is chosen again; the flag only keeps
    // row changes during the sort from counting as a choice.
    following_ = true;
    sort();
    following_ = false;
  }
  UpdateSortIndicator();
  if (view_->currentIndex().isValid()) view_->scrollTo(view_->currentIndex());
}

void UnitTableWindow::UpdateSortIndicator() { parts_->ShowSortIndicator(); }

void UnitTableWindow::UpdateCount() { parts_->UpdateCount(); }

// Runs on each selection change as well as after a fill or filter, and needs document_ to be set.
// The signal is sent even if the answer is the same as before.
void UnitTableWindow::UpdateButtons() {
  const bool compare = CanCompare();
  compareButton_->setEnabled(compare);
  exportButton_->setEnabled(document_->HasFile());
  emit CompareAvailabilityChanged(compare);
}

void UnitTableWindow::SetInitialWidths() {
  widthsSet_ = true;
  parts_->SetWidthsFromContent(kWidestColumn);
}

bool UnitTableWindow::IsColumnShown(int column) const { return columns_->IsShown(column); }

void UnitTableWindow::SetColumnShown(int column, bool shown) { columns_->SetShown(column, shown); }

void UnitTableWindow::SetGroupShown(const QString& group, bool shown) {
  columns_->SetGroupShown(group, shown);
}

std::vector<std::size_t> UnitTableWindow::ShownColumns() const { return columns_->ShownColumns(); }

std::vector<int> UnitTableWindow::ShownUnits() const { return parts_->ShownSourceRows(); }

std::vector<int> UnitTableWindow::SelectedUnits() const { return parts_->SelectedSourceRows(); }

bool UnitTableWindow::CanCompare() const {
  // Counts whole selected rows: 2 to 8 allow a comparison, 1 or 9 do not.
  const qsizetype selected = view_->selectionModel()->selectedRows().size();
  return selected >= 2 && selected <= kMostCompared;
}

std::unique_ptr<QMenu> UnitTableWindow::ColumnMenu(int column) {
  return parts_->ColumnMenu(this, column);
}

std::unique_ptr<QMenu> UnitTableWindow::TableMenu() {
  // Without a current cell, -1 asks for the menu of columns and groups only.
  auto menu = ColumnMenu(view_->currentIndex().isValid() ? view_->currentIndex().column() : -1);
  menu->addSeparator();
  AddCopyItem(
      *menu, [this] { CopySelectedRows(); }, !view_->selectionModel()->selectedRows().isEmpty());
  QAction* compare =
      menu->addAction(QStringLiteral("比較(&C)..."), this, &UnitTableWindow::CompareRequested);
  compare->setEnabled(CanCompare());
  const QModelIndex current = view_->currentIndex();
  // Receivers add their items during this call. The menu still belongs to this function, and the
  // row is turned into a unit because the proxy's row numbers mean nothing outside the table.
  if (current.isValid()) emit CellMenuOpening(menu.get(), UnitAt(current.row()), current.column());
  return menu;
}

void UnitTableWindow::ShowHeaderMenu(QTableView* view, const QPoint& position) {
  // `view` may be the main or the frozen table, so its own header must translate the position.
  // Past the last column the index is -1, which gives the menu without a column's items.
  const int column = view->horizontalHeader()->logicalIndexAt(position);
  const std::unique_ptr<QMenu> menu = ColumnMenu(column);
  menu->exec(view->horizontalHeader()->mapToGlobal(position));
}

void UnitTableWindow::ShowTableMenu(const QPoint& position) {
  const std::unique_ptr<QMenu> menu = TableMenu();
  // The position is already global. exec() returns once the menu has closed, and only then is the
  // menu deleted.
  menu->exec(position);
}

QString UnitTableWindow::SelectedRowsText() const {
  const std::vector<int> units = SelectedUnits();
  return RowsAsText(model_, units, ShownColumns());
}

void UnitTableWindow::CopySelectedRows() {
  // Without a selected row the clipboard keeps what it held.
  if (SelectedUnits().empty()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

void UnitTableWindow::WriteShownTable() {
  // Writes the rows the filter leaves, in the order shown, with the columns not hidden; the
  // selection plays no part.
  parts_->WriteShownRows(kWriteTitle, kWriteName, UnitTableShape(), model_, ShownUnits(),
                         ShownColumns(), *document_);
}

}  // namespace qb
