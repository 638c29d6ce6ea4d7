/*
 * Shows the units of a data set in a table that can be sorted, filtered, copied and exported, with
 * the first columns fixed at the left. The model holds the values and the row order; the window
 * remembers the current unit by its list index, which stays valid when rows move or disappear.
 * Code that changes rows or moves the current cell sets following_ meanwhile, so that
 * OnCurrentRowChanged emits UnitChosen only for moves made in the table itself. Copying and
 * exporting both take the columns now shown, copying for the selected units and exporting for all
 * rows the filter leaves.
 */
#include "app/unit_table_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

#include "app/owned_window.h"
#include "app/unit_table_file.h"
#include "app/unit_table_source.h"
#include "platform/codec.h"
#include "platform/file_save_dialog.h"
#include "platform/frozen_table_view.h"
#include "platform/message_box.h"
#include "sheet/data_set_document.h"

namespace qb {
namespace {

constexpr const char* kCaption = "ユニット一覧";
constexpr const char* kWriteTitle = "一覧の書き出し";
constexpr const char* kWriteName = "ユニット一覧.csv";
constexpr int kWidestColumn = 260;

// The columns before the first group (番号, 名前) always show and stay at the left.
int FrozenColumns() {
  int count = 0;
  for (const TableColumn& column : TableColumns()) {
    // Stops at the first grouped column, so an ungrouped one further right is not frozen.
    if (!column.group.empty()) break;
    ++count;
  }
  return count;
}

bool IsFrozen(int column) { return column >= 0 && column < FrozenColumns(); }

// The groups in the order of their first column.
QStringList Groups() {
  QStringList groups;
  for (const TableColumn& column : TableColumns()) {
    const QString group = Utf8Text(column.group);
    // Columns of one group need not be neighbours; ungrouped columns add nothing, which keeps them
    // out of the menus built from this list.
    if (!group.isEmpty() && !groups.contains(group)) groups.append(group);
  }
  return groups;
}

// A cell of the copied text: a tab or a line end inside it would split the spreadsheet's cells.
QString CopiedCell(QString text) {
  for (QChar& c : text) {
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  }
  return text;
}

}  // namespace

UnitTableWindow::UnitTableWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                 std::int32_t currentUnit)
    : QWidget(owner, Qt::Window), model_(this) {
  SetUpOwnedWindow(*this, kCaption);

  auto* filterLabel = new QLabel(QStringLiteral("絞り込み(&F):"), this);
  filter_ = new QLineEdit(this);
  filter_->setAccessibleName(QStringLiteral("絞り込み"));
  filter_->setClearButtonEnabled(true);
  filterLabel->setBuddy(filter_);
  auto* scopeLabel = new QLabel(QStringLiteral("検索対象(&T):"), this);
  scope_ = new QComboBox(this);
  scope_->setAccessibleName(QStringLiteral("検索対象"));
  scopeLabel->setBuddy(scope_);
  // Each item carries its column index as data, because the position in the list differs from it.
  // With the name at column 1, the items stand for columns 1, all (-1), 0, 2, 3 and so on. The
  // name comes first and is thus the initial choice, which matches the model's initial scope.
  scope_->addItem(Utf8Text(TableColumns()[UnitTableModel::NameColumn()].name),
                  UnitTableModel::NameColumn());
  scope_->addItem(QStringLiteral("すべての列"), UnitTableModel::kAllColumns);
  for (std::size_t c = 0; c < TableColumns().size(); ++c) {
    if (static_cast<int>(c) == UnitTableModel::NameColumn()) continue;
    scope_->addItem(Utf8Text(TableColumns()[c].name), static_cast<int>(c));
  }
  scope_->setMaxVisibleItems(20);

  columnsButton_ = new QPushButton(QStringLiteral("列(&O)"), this);
  columnsButton_->setAccessibleName(QStringLiteral("列"));
  columnsMenu_ = new QMenu(columnsButton_);
  columnsButton_->setMenu(columnsMenu_);
  // Rebuilt at each opening, so that the check marks follow columns hidden elsewhere. -1 leaves
  // out the items that need a particular column.
  connect(columnsMenu_, &QMenu::aboutToShow, this, [this] {
    columnsMenu_->clear();
    AddColumnItems(*columnsMenu_, -1);
  });
  compareButton_ = new QPushButton(QStringLiteral("比較(&C)..."), this);
  compareButton_->setAccessibleName(QStringLiteral("比較"));
  exportButton_ = new QPushButton(QStringLiteral("書き出し(&E)..."), this);
  exportButton_->setAccessibleName(QStringLiteral("書き出し"));

  view_ = new FrozenTableView(FrozenColumns(), this);
  view_->setObjectName(QStringLiteral("unitTable"));
  SetUpRowTable(*view_, QStringLiteral("ユニット一覧表"));
  view_->Frozen()->setAccessibleName(QStringLiteral("ユニット一覧表の固定列"));
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Has to precede the connections to selectionModel() below: setting a model gives the view a new
  // selection model.
  view_->setModel(&model_);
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

  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("count"));
  count_->setAccessibleDescription(QStringLiteral("件数"));

  auto* bar = new QHBoxLayout;
  bar->addWidget(filterLabel);
  bar->addWidget(filter_, 1);
  bar->addWidget(scopeLabel);
  bar->addWidget(scope_);
  bar->addSpacing(12);
  bar->addWidget(columnsButton_);
  bar->addWidget(compareButton_);
  bar->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  layout->addWidget(count_);
  setTabOrder(filter_, scope_);
  setTabOrder(scope_, columnsButton_);
  setTabOrder(columnsButton_, compareButton_);
  setTabOrder(compareButton_, exportButton_);
  setTabOrder(exportButton_, view_);

  // Connected only after the combo box is filled. Adding its first item changes the current index,
  // and ApplyFilter would then run before the view and the document are there.
  connect(filter_, &QLineEdit::textChanged, this, &UnitTableWindow::ApplyFilter);
  connect(scope_, &QComboBox::currentIndexChanged, this, &UnitTableWindow::ApplyFilter);
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentRowChanged(current); });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &UnitTableWindow::UpdateButtons);
  connect(compareButton_, &QPushButton::clicked, this, &UnitTableWindow::CompareRequested);
  connect(exportButton_, &QPushButton::clicked, this, &UnitTableWindow::WriteShownTable);

  resize(900, 560);
  // Comes last: it uses the view, the labels and the buttons, and until then document_ is null,
  // which UpdateButtons could not read.
  ShowDocument(std::move(document), currentUnit);
}

UnitTableWindow::~UnitTableWindow() = default;

QTableView* UnitTableWindow::FrozenView() const { return view_->Frozen(); }

// Runs a change of the rows and restores the selection by unit, since the same row numbers may
// mean other units afterwards. With units 4 and 9 selected, a filter that hides 9 leaves 4
// selected; one that hides both selects the current unit instead, if it is shown. Hidden units are
// not remembered, so a wider filter does not select them again.
template <class Change>
void UnitTableWindow::KeepingSelection(Change change) {
  const std::vector<int> selected = SelectedUnits();
  following_ = true;
  change();
  SelectUnits(selected, currentUnit_);
  following_ = false;
  UpdateCount();
  UpdateButtons();
}

// `document` must not be null. Sort, filter and hidden columns carry over from the former
// document; the widths are set once, for the first document that has units, and then left alone.
void UnitTableWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                   std::int32_t currentUnit) {
  document_ = std::move(document);
  currentUnit_ = currentUnit;
  following_ = true;
  model_.Refill([this](const UnitValuesSink& sink) { CollectUnitValues(*document_, sink); },
                static_cast<int>(document_->Data().Catalog().units.size()));
  // The old selection is not carried over, because its list indexes may mean other units in the
  // new document.
  SelectUnits({}, currentUnit_);
  following_ = false;
  if (!widthsSet_ && model_.UnitCount() > 0) SetInitialWidths();
  UpdateSortIndicator();
  UpdateCount();
  UpdateButtons();
}

// Selects those of `units` that are shown, or `current` when none is, in a single step instead of
// one change per unit. If `current` is hidden too, the selection ends up empty.
void UnitTableWindow::SelectUnits(const std::vector<int>& units, int current) {
  QItemSelectionModel* selection = view_->selectionModel();
  const int lastColumn = model_.columnCount() - 1;
  QItemSelection rows;
  const auto add = [&](int unit) {
    const int row = model_.RowOf(unit);
    // The whole width is selected because selectedRows(), on which copying and comparing rest,
    // counts only rows selected in every column.
    if (row >= 0) rows.select(model_.index(row, 0), model_.index(row, lastColumn));
  };
  for (const int unit : units) add(unit);
  if (rows.isEmpty()) add(current);
  selection->select(rows, QItemSelectionModel::ClearAndSelect);
  const int currentRow = model_.RowOf(current);
  if (currentRow >= 0) {
    const int column = std::max(view_->currentIndex().column(), 0);
    // NoUpdate moves the current cell without touching the selection just made; keeping its column
    // avoids a jump sideways.
    selection->setCurrentIndex(model_.index(currentRow, column), QItemSelectionModel::NoUpdate);
    view_->scrollTo(model_.index(currentRow, column));
  }
}

// Remembers the unit even when the filter hides it, so that a later filter change can come back to
// it. If its row is already current nothing moves, which leaves a selection of several rows
// intact.
void UnitTableWindow::FollowUnit(std::int32_t unit) {
  currentUnit_ = unit;
  const int row = model_.RowOf(unit);
  if (row < 0 || view_->currentIndex().row() == row) return;
  following_ = true;
  const int column = std::max(view_->currentIndex().column(), 0);
  view_->selectionModel()->setCurrentIndex(
      model_.index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(model_.index(row, column));
  following_ = false;
}

// The unit is stored before the signal goes out, so a listener that answers with FollowUnit for
// the same unit finds its row already current and changes nothing.
void UnitTableWindow::OnCurrentRowChanged(const QModelIndex& current) {
  if (following_ || !current.isValid()) return;
  const int unit = model_.UnitAt(current.row());
  if (unit < 0 || unit == currentUnit_) return;
  currentUnit_ = unit;
  emit UnitChosen(unit);
}

void UnitTableWindow::ApplyFilter() {
  const int scope = scope_->currentData().toInt();
  KeepingSelection([&] { model_.SetFilter(filter_->text(), scope); });
}

// Three clicks on one header give ascending, descending and list order. The last resets the sort
// column to -1, so a fourth click starts with ascending again.
void UnitTableWindow::ClickHeader(int column) {
  if (column != model_.SortColumn()) {
    SortBy(column, UnitTableModel::Order::kAscending);
  } else if (model_.SortOrder() == UnitTableModel::Order::kAscending) {
    SortBy(column, UnitTableModel::Order::kDescending);
  } else {
    SortBy(-1, UnitTableModel::Order::kList);
  }
}

// Needs no KeepingSelection: the filter, and with it the number of rows, stays the same, so the
// model moves the persistent indexes and the selection travels with its units. The current row may
// land out of sight, hence the scrolling.
void UnitTableWindow::SortBy(int column, UnitTableModel::Order order) {
  following_ = true;
  model_.Sort(column, order);
  following_ = false;
  UpdateSortIndicator();
  if (view_->currentIndex().isValid()) view_->scrollTo(view_->currentIndex());
}

// Sets both headers from the model, since a click reaches only one of them. In list order the
// column is -1 and neither shows an arrow.
void UnitTableWindow::UpdateSortIndicator() {
  const int column = model_.SortColumn();
  const Qt::SortOrder order = model_.SortOrder() == UnitTableModel::Order::kDescending
                                  ? Qt::DescendingOrder
                                  : Qt::AscendingOrder;
  for (QTableView* table : {static_cast<QTableView*>(view_), view_->Frozen()}) {
    table->horizontalHeader()->setSortIndicator(column, order);
  }
}

void UnitTableWindow::UpdateCount() {
  count_->setText(QStringLiteral("%1 件中 %2 件").arg(model_.UnitCount()).arg(model_.rowCount()));
}

// document_ must be set. The signal goes out at each call, even when the answer is the same as
// before.
void UnitTableWindow::UpdateButtons() {
  const bool compare = CanCompare();
  compareButton_->setEnabled(compare);
  exportButton_->setEnabled(document_->HasFile());
  emit CompareAvailabilityChanged(compare);
}

// Takes the wider of content and header, up to the limit. With digits 7 pixels wide the padding is
// 2 * 7 + 8 = 22: a text of 50 needs 72, a header of 60 needs 80, so the column gets 80. A text of
// 300 would need 322 and gets 260.
void UnitTableWindow::SetInitialWidths() {
  widthsSet_ = true;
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

bool UnitTableWindow::IsColumnShown(int column) const { return !view_->isColumnHidden(column); }

void UnitTableWindow::SetColumnShown(int column, bool shown) {
  // Frozen columns are refused here, so no menu item can hide them, whichever way it calls.
  if (column < 0 || column >= model_.columnCount() || IsFrozen(column)) return;
  view_->setColumnHidden(column, !shown);
}

void UnitTableWindow::SetGroupShown(const QString& group, bool shown) {
  for (std::size_t c = 0; c < TableColumns().size(); ++c) {
    if (Utf8Text(TableColumns()[c].group) == group) SetColumnShown(static_cast<int>(c), shown);
  }
}

std::vector<std::size_t> UnitTableWindow::ShownColumns() const {
  std::vector<std::size_t> columns;
  for (int c = 0; c < model_.columnCount(); ++c) {
    if (IsColumnShown(c)) columns.push_back(static_cast<std::size_t>(c));
  }
  return columns;
}

// Follows the rows on screen, so the export has the same units in the same order as the table.
std::vector<int> UnitTableWindow::ShownUnits() const {
  std::vector<int> units;
  units.reserve(static_cast<std::size_t>(model_.rowCount()));
  for (int row = 0; row < model_.rowCount(); ++row) units.push_back(model_.UnitAt(row));
  return units;
}

std::vector<int> UnitTableWindow::SelectedUnits() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // The selection model promises no order by row; sorting gives the units from top to bottom.
  std::sort(rows.begin(), rows.end());
  std::vector<int> units;
  for (const int row : rows) units.push_back(model_.UnitAt(row));
  return units;
}

// The button, the menu item and the availability signal share this test, so they agree on two to
// eight rows.
bool UnitTableWindow::CanCompare() const {
  const qsizetype selected = view_->selectionModel()->selectedRows().size();
  return selected >= 2 && selected <= 8;
}

// Fills the menus of the button, the headers and the table. A `column` of -1 leaves out sorting
// and hiding, which need a column.
void UnitTableWindow::AddColumnItems(QMenu& menu, int column) {
  using Order = UnitTableModel::Order;
  if (column >= 0) {
    const auto sortItem = [&](const QString& text, int by, Order order) {
      QAction* action = menu.addAction(text, this, [this, by, order] { SortBy(by, order); });
      action->setCheckable(true);
      // List order belongs to no column, so its check mark depends on the order alone.
      action->setChecked(model_.SortOrder() == order &&
                         (order == Order::kList || model_.SortColumn() == by));
    };
    sortItem(QStringLiteral("昇順(&A)"), column, Order::kAscending);
    sortItem(QStringLiteral("降順(&D)"), column, Order::kDescending);
    sortItem(QStringLiteral("元の順(&L)"), -1, Order::kList);
    menu.addSeparator();
    if (!IsFrozen(column)) {
      menu.addAction(QStringLiteral("この列を隠す(&H)"), this,
                     [this, column] { SetColumnShown(column, false); });
    }
  }
  menu.addAction(QStringLiteral("すべての列を表示(&S)"), this, [this] {
    for (int c = 0; c < model_.columnCount(); ++c) SetColumnShown(c, true);
  });
  menu.addSeparator();
  for (const QString& group : Groups()) {
    QMenu* items = menu.addMenu(group);
    items->addAction(QStringLiteral("グループを表示(&S)"), this,
                     [this, group] { SetGroupShown(group, true); });
    items->addAction(QStringLiteral("グループを隠す(&H)"), this,
                     [this, group] { SetGroupShown(group, false); });
    items->addSeparator();
    for (std::size_t c = 0; c < TableColumns().size(); ++c) {
      if (Utf8Text(TableColumns()[c].group) != group) continue;
      const int shownColumn = static_cast<int>(c);
      QAction* action = items->addAction(Utf8Text(TableColumns()[c].name));
      action->setCheckable(true);
      // The mark is set before the connection below, so building the menu does not itself show or
      // hide columns.
      action->setChecked(IsColumnShown(shownColumn));
      connect(action, &QAction::toggled, this,
              [this, shownColumn](bool on) { SetColumnShown(shownColumn, on); });
    }
  }
}

std::unique_ptr<QMenu> UnitTableWindow::ColumnMenu(int column) {
  // The window is the parent, but the caller owns the menu: deleting it first also takes it off
  // the parent's list, so it is not deleted twice.
  auto menu = std::make_unique<QMenu>(this);
  AddColumnItems(*menu, column);
  return menu;
}

std::unique_ptr<QMenu> UnitTableWindow::TableMenu() {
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
  // Right of the last column this is -1, and the menu then has only the items for showing and
  // hiding.
  const int column = view->horizontalHeader()->logicalIndexAt(position);
  const std::unique_ptr<QMenu> menu = ColumnMenu(column);
  menu->exec(view->horizontalHeader()->mapToGlobal(position));
}

void UnitTableWindow::ShowTableMenu(const QPoint& position) {
  const std::unique_ptr<QMenu> menu = TableMenu();
  menu->exec(position);
}

// One line of column names, then one per selected unit, each ended by a line feed. Two columns and
// one unit give "name, tab, name, line feed, value, tab, value, line feed"; hidden columns are
// left out.
QString UnitTableWindow::SelectedRowsText() const {
  const std::vector<std::size_t> columns = ShownColumns();
  QString text;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += u'\t';
    text += CopiedCell(Utf8Text(TableColumns()[columns[i]].name));
  }
  text += u'\n';
  for (const int unit : SelectedUnits()) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += u'\t';
      text += CopiedCell(model_.Shown(unit, static_cast<int>(columns[i])));
    }
    text += u'\n';
  }
  return text;
}

void UnitTableWindow::CopySelectedRows() {
  // With nothing selected the clipboard keeps its content instead of receiving a lone header line.
  if (SelectedUnits().empty()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

void UnitTableWindow::WriteShownTable() {
  if (!document_->HasFile()) return;
  FileSaveRequest request;
  request.title = QString::fromUtf8(kWriteTitle);
  // The order matters: the index of the chosen filter is read below, where 1 means JSON and the
  // rest CSV.
  request.filters = {{QStringLiteral("CSV ファイル (*.csv)"), {QStringLiteral("*.csv")}},
                     {QStringLiteral("JSON ファイル (*.json)"), {QStringLiteral("*.json")}}};
  request.initialName = QString::fromUtf8(kWriteName);
  // The documents folder, never the game's: the home folder where there is no such folder.
  request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(request.initialFolder).isDir()) request.initialFolder = QDir::homePath();
  const std::optional<FileSaveChoice> choice = RunFileSaveDialog(this, request);
  if (!choice) return;
  const TableFormat format = choice->filter == 1 ? TableFormat::kJson : TableFormat::kCsv;
  // The qualifier is needed because this member function hides the free function of the same name.
  const QString failure =
      qb::WriteShownTable(choice->path, *document_, format, model_, ShownUnits(), ShownColumns());
  if (!failure.isEmpty()) ShowErrorBox(this, failure);
}

}  // namespace qb
