/*
 * Shows a document's units as a table that can be filtered, sorted, copied and written out, and
 * keeps its current row in step with one unit of the owner. The model holds the values, the proxy
 * filters and orders them, and the view shows proxy rows; selections are therefore kept as unit
 * indexes, turned into rows by RowOf and back by UnitAt. FollowUnit takes a unit in, UnitChosen
 * gives one out, and following_ is set around the window's own changes so that they are not
 * announced as choices.
 */
#include "app/table/unit_table_window.h"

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

#include "app/owned_window.h"
#include "app/table/table_write.h"
#include "app/table/unit_table_file.h"
#include "app/table/unit_table_source.h"
#include "platform/codec.h"
#include "app/table/frozen_table_view.h"
#include "app/table/table_columns_menu.h"
#include "app/table/table_filter_bar.h"
#include "app/table/table_rows_text.h"
#include "core/sheet/data_set_document.h"

namespace qb {
namespace {

constexpr const char* kCaption = "ユニット一覧";
constexpr const char* kWriteTitle = "一覧の書き出し";
constexpr const char* kWriteName = "ユニット一覧.csv";
constexpr int kWidestColumn = 260;

}  // namespace

UnitTableWindow::UnitTableWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                 std::int32_t currentUnit)
    : QWidget(owner, Qt::Window), model_(this), proxy_(this) {
  proxy_.setSourceModel(&model_);
  proxy_.SetFilter(QString(), UnitTableModel::NameColumn());
  SetUpOwnedWindow(*this, kCaption);

  // Both lists follow the order of TableColumns, so a position in them is also the column number
  // that the filter bar and the columns menu work with.
  QStringList names;
  std::vector<TableColumnsMenu::Column> columns;
  for (const TableColumn& column : TableColumns()) {
    names.append(Utf8Text(column.name));
    columns.push_back({names.back(), Utf8Text(column.group)});
  }
  filterBar_ = new TableFilterBar(*this, names, UnitTableModel::NameColumn());

  columnsButton_ = new QPushButton(QStringLiteral("列(&O)"), this);
  columnsButton_->setAccessibleName(QStringLiteral("列"));
  columnsMenu_ = new QMenu(columnsButton_);
  columnsButton_->setMenu(columnsMenu_);
  // columns_ is set further down; this runs only when the menu opens, by which time it exists.
  connect(columnsMenu_, &QMenu::aboutToShow, this, [this] {
    columnsMenu_->clear();
    columns_->AddItems(*columnsMenu_, -1);
  });
  compareButton_ = new QPushButton(QStringLiteral("比較(&C)..."), this);
  compareButton_->setAccessibleName(QStringLiteral("比較"));
  exportButton_ = new QPushButton(QStringLiteral("書き出し(&E)..."), this);
  exportButton_->setAccessibleName(QStringLiteral("書き出し"));

  // The columns before the first group (番号, 名前) always show and stay at the left.
  view_ = new FrozenTableView(TableColumnsMenu::FixedColumnsOf(columns), this);
  // The menu takes over the list by move, so FixedColumnsOf has to read it before this, when the
  // view is made.
  columns_ =
      new TableColumnsMenu(*view_, std::move(columns),
                           [this](int column, Qt::SortOrder order) { SortBy(column, order); });
  view_->setObjectName(QStringLiteral("unitTable"));
  SetUpRowTable(*view_, QStringLiteral("ユニット一覧表"));
  view_->Frozen()->setAccessibleName(QStringLiteral("ユニット一覧表の固定列"));
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // setModel gives the view a new selection model, so the connections to selectionModel() below
  // have to come after it.
  view_->setModel(&proxy_);
  for (QTableView* table : {static_cast<QTableView*>(view_), view_->Frozen()}) {
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, &UnitTableWindow::ClickHeader);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, table](const QPoint& at) { ShowHeaderMenu(table, at); });
  }
  // The frozen columns take only the pointer's menu; the main view also the keyboard's.
  view_->Frozen()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, while ShowTableMenu opens the menu at a global
  // one.
  connect(view_->Frozen(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    ShowTableMenu(view_->Frozen()->viewport()->mapToGlobal(at));
  });
  view_->contextMenuHook = [this](const QPoint& at) { ShowTableMenu(at); };
  view_->keyHook = [this](QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
      CopySelectedRows();
      return true;
    }
    return false;
  };

  auto* bar = new QHBoxLayout;
  filterBar_->AddTo(*bar);
  bar->addSpacing(12);
  bar->addWidget(columnsButton_);
  bar->addWidget(compareButton_);
  bar->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  layout->addWidget(filterBar_->Count());
  // Each call starts from the widget that the one before ended with; in another order the chain
  // would break.
  setTabOrder(FilterEdit(), ScopeBox());
  setTabOrder(ScopeBox(), columnsButton_);
  setTabOrder(columnsButton_, compareButton_);
  setTabOrder(compareButton_, exportButton_);
  setTabOrder(exportButton_, view_);

  connect(filterBar_, &TableFilterBar::Changed, this, &UnitTableWindow::ApplyFilter);
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentRowChanged(current); });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &UnitTableWindow::UpdateButtons);
  connect(compareButton_, &QPushButton::clicked, this, &UnitTableWindow::CompareRequested);
  connect(exportButton_, &QPushButton::clicked, this, &UnitTableWindow::WriteShownTable);

  resize(900, 560);
  // Comes last because it fills the view and updates the count and the buttons made above. The
  // compare signal it emits here reaches no outside listener yet, so an owner has to ask
  // CanCompare for the first state.
  ShowDocument(std::move(document), currentUnit);
}

UnitTableWindow::~UnitTableWindow() = default;

QTableView* UnitTableWindow::FrozenView() const { return view_->Frozen(); }

template <class Change>
void UnitTableWindow::KeepingSelection(Change change) {
  // Rows are about to change their numbers, so the selection is noted as units first. With units 4
  // and 9 selected and a filter that hides 4, only 9 is selected again; with both hidden, the
  // current unit is, if it has a row.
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
  document_ = std::move(document);
  currentUnit_ = currentUnit;
  // Replacing the rows and choosing the current one again must not emit UnitChosen, since the
  // caller named the unit itself.
  following_ = true;
  model_.Refill([this](const UnitValuesSink& sink) { CollectUnitValues(*document_, sink); },
                static_cast<int>(document_->Data().Catalog().units.size()));
  SelectUnits({}, currentUnit_);
  following_ = false;
  // Done once, for the first document with units, so that widths the user has set survive a
  // reload.
  if (!widthsSet_ && model_.UnitCount() > 0) SetInitialWidths();
  UpdateSortIndicator();
  UpdateCount();
  UpdateButtons();
}

void UnitTableWindow::SelectUnits(const std::vector<int>& units, int current, int column) {
  QItemSelectionModel* selection = view_->selectionModel();
  // selectedRows reports only rows selected in every column, so each range runs from column 0 to
  // the last.
  const int lastColumn = proxy_.columnCount() - 1;
  QItemSelection rows;
  const auto add = [&](int unit) {
    const int row = RowOf(unit);
    if (row >= 0) rows.select(proxy_.index(row, 0), proxy_.index(row, lastColumn));
  };
  for (const int unit : units) add(unit);
  if (rows.isEmpty()) add(current);
  selection->select(rows, QItemSelectionModel::ClearAndSelect);
  const int currentRow = RowOf(current);
  if (currentRow >= 0) {
    if (column < 0) column = std::max(view_->currentIndex().column(), 0);
    // NoUpdate moves only the current cell; a selecting flag here could disturb the rows selected
    // just above.
    selection->setCurrentIndex(proxy_.index(currentRow, column), QItemSelectionModel::NoUpdate);
    view_->scrollTo(proxy_.index(currentRow, column));
  }
}

void UnitTableWindow::FollowUnit(std::int32_t unit) {
  // Stored before the early return: a unit hidden by the filter has no row now, but once the
  // filter lets it through, KeepingSelection makes it current again. When its row is already
  // current, a selection of several rows stays as it is.
  currentUnit_ = unit;
  const int row = RowOf(unit);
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
  // Set before the signal, so that a slot that calls back into the window already meets the new
  // unit.
  currentUnit_ = unit;
  emit UnitChosen(unit);
}

void UnitTableWindow::ApplyFilter() {
  KeepingSelection([&] {
    // The indexes need not be carried through the filter change, because KeepingSelection chooses
    // the units again afterwards.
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
    // The proxy carries the selection and the current cell along here, so only the signal has to
    // be held back. Sorting neither adds nor removes rows, so the count and the buttons stay
    // valid.
    following_ = true;
    sort();
    following_ = false;
  }
  UpdateSortIndicator();
  if (view_->currentIndex().isValid()) view_->scrollTo(view_->currentIndex());
}

void UnitTableWindow::UpdateSortIndicator() {
  const int column = proxy_.sortColumn();
  const Qt::SortOrder order = proxy_.sortOrder();
  // A clicked header moves its own arrow, and only its own, so both headers are set from the sort
  // the proxy really has.
  for (QTableView* table : {static_cast<QTableView*>(view_), view_->Frozen()}) {
    table->horizontalHeader()->setSortIndicator(column, order);
  }
}

void UnitTableWindow::UpdateCount() { filterBar_->ShowCount(proxy_); }

void UnitTableWindow::UpdateButtons() {
  const bool compare = CanCompare();
  compareButton_->setEnabled(compare);
  exportButton_->setEnabled(document_->HasFile());
  emit CompareAvailabilityChanged(compare);
}

void UnitTableWindow::SetInitialWidths() {
  widthsSet_ = true;
  // With a '0' 7 pixels wide the padding is 22. A longest text of 250 gives 272 and is cut to
  // kWidestColumn, 260; one of 40 gives 62 and yields to a header of 70 + 20, which makes 90.
  const QFontMetrics metrics(view_->font());
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  const QFontMetrics headerMetrics(view_->horizontalHeader()->font());
  for (int c = 0; c < model_.columnCount(); ++c) {
    // The longest text of the column stands for its widest.
    const int longest = model_.LongestIn(c);
    const int content = longest >= 0 ? metrics.horizontalAdvance(model_.Shown(longest, c)) : 0;
    const QString name = model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int header = headerMetrics.horizontalAdvance(name) + 20;  // and the sort arrow
    view_->setColumnWidth(c, std::min(std::max(content + padding, header), kWidestColumn));
  }
}

bool UnitTableWindow::IsColumnShown(int column) const { return columns_->IsShown(column); }

void UnitTableWindow::SetColumnShown(int column, bool shown) { columns_->SetShown(column, shown); }

void UnitTableWindow::SetGroupShown(const QString& group, bool shown) {
  columns_->SetGroupShown(group, shown);
}

std::vector<std::size_t> UnitTableWindow::ShownColumns() const { return columns_->ShownColumns(); }

std::vector<int> UnitTableWindow::ShownUnits() const {
  std::vector<int> units;
  units.reserve(static_cast<std::size_t>(proxy_.rowCount()));
  for (int row = 0; row < proxy_.rowCount(); ++row) units.push_back(UnitAt(row));
  return units;
}

std::vector<int> UnitTableWindow::SelectedUnits() const {
  std::vector<int> rows;
  // selectedRows promises no order, so the rows are sorted to make the copied text follow the
  // table from top to bottom.
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  std::vector<int> units;
  for (const int row : rows) units.push_back(UnitAt(row));
  return units;
}

bool UnitTableWindow::CanCompare() const {
  const qsizetype selected = view_->selectionModel()->selectedRows().size();
  // One selected row gives false, 2 and 8 give true, and 9 gives false.
  return selected >= 2 && selected <= 8;
}

std::unique_ptr<QMenu> UnitTableWindow::ColumnMenu(int column) {
  auto menu = std::make_unique<QMenu>(this);
  columns_->AddItems(*menu, column);
  return menu;
}

std::unique_ptr<QMenu> UnitTableWindow::TableMenu() {
  // Without a current cell, -1 asks for the items without a particular column, as the columns
  // button does.
  auto menu = ColumnMenu(view_->currentIndex().isValid() ? view_->currentIndex().column() : -1);
  menu->addSeparator();
  QAction* copy =
      menu->addAction(QStringLiteral("コピー(&Y)"), this, &UnitTableWindow::CopySelectedRows);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);  // Ctrl+C itself is the table's key
  copy->setEnabled(!view_->selectionModel()->selectedRows().isEmpty());
  QAction* compare =
      menu->addAction(QStringLiteral("比較(&C)..."), this, &UnitTableWindow::CompareRequested);
  compare->setEnabled(CanCompare());
  return menu;
}

void UnitTableWindow::ShowHeaderMenu(QTableView* view, const QPoint& position) {
  // The result is a model column even if sections have been moved, and -1 to the right of the last
  // section.
  const int column = view->horizontalHeader()->logicalIndexAt(position);
  const std::unique_ptr<QMenu> menu = ColumnMenu(column);
  menu->exec(view->horizontalHeader()->mapToGlobal(position));
}

void UnitTableWindow::ShowTableMenu(const QPoint& position) {
  const std::unique_ptr<QMenu> menu = TableMenu();
  menu->exec(position);
}

QString UnitTableWindow::SelectedRowsText() const {
  const std::vector<int> units = SelectedUnits();
  return RowsAsText(model_, units, ShownColumns());
}

void UnitTableWindow::CopySelectedRows() {
  if (SelectedUnits().empty()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

void UnitTableWindow::WriteShownTable() {
  if (!document_->HasFile()) return;
  const std::vector<int> units = ShownUnits();
  const std::vector<std::size_t> columns = ShownColumns();
  // Units and columns are fixed before the dialog opens. The lambda refers to these locals, so the
  // types must not be used after this method returns.
  const std::vector<TableWriteType> types = CsvAndJson([&](TableFormat format) {
    return ShownTableText(format, model_, units, columns, document_->Sources());
  });
  const DataSetDocument* const documents[] = {document_.get()};
  WriteTableThroughDialog(this, QString::fromUtf8(kWriteTitle), QString::fromUtf8(kWriteName),
                          types, documents);
}

}  // namespace qb
