/*
 * Shows the weapon lines of a data set in a table that can be filtered and sorted, with the
 * carriers of the current line below, and copies or writes the rows shown. Data runs from model_,
 * one row per line, through proxy_ to view_, so a line index and a view row differ, and RowOf and
 * LineAt translate between them. A change of filter, order or document notes the current line,
 * selects it again afterwards and then brings the carriers up to date. following_ is set
 * meanwhile, so that selection signals raised by the code are not taken for the user's choice.
 */
#include "app/weapon_list_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/owned_window.h"
#include "app/table_write.h"
#include "app/unit_table_file.h"
#include "platform/codec.h"
#include "platform/frozen_table_view.h"
#include "platform/table_rows_text.h"
#include "sheet/data_set_document.h"

namespace qb {
namespace {

constexpr const char* kCaption = "武器一覧";
constexpr const char* kWriteTitle = "武器一覧の書き出し";
constexpr const char* kWriteName = "武器一覧.csv";
constexpr int kWidestColumn = 200;

const TableShape& WeaponListShape() {
  static const TableShape shape{WeaponListColumns(), "weapons"};
  return shape;
}

}  // namespace

WeaponListWindow::WeaponListWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                   std::shared_ptr<const WeaponList> weapons)
    : QWidget(owner, Qt::Window), model_(this), proxy_(this), carriers_(this) {
  proxy_.setSourceModel(&model_);
  proxy_.SetFilter(QString(), WeaponListModel::KeyColumn());
  SetUpOwnedWindow(*this, kCaption);

  QStringList names;
  std::vector<TableColumnsMenu::Column> columns;
  for (const TableColumn& column : WeaponListColumns()) {
    names.append(Utf8Text(column.name));
    columns.push_back({names.back(), Utf8Text(column.group)});
  }
  filterBar_ = new TableFilterBar(*this, names, WeaponListModel::KeyColumn());
  // The button is made before columns_ has a value, so it gets a function that fetches the pointer
  // when needed.
  columnsButton_ = MakeColumnsButton(*this, [this] { return columns_; });
  exportButton_ = new QPushButton(QStringLiteral("書き出し(&E)..."), this);
  exportButton_->setAccessibleName(QStringLiteral("書き出し"));

  // 行, キー1 and キー2 always show and stay at the left.
  view_ = new FrozenTableView(TableColumnsMenu::FixedColumnsOf(columns), this);
  // Moves `columns` away, which is why the fixed columns were taken from it before.
  columns_ =
      new TableColumnsMenu(*view_, std::move(columns),
                           [this](int column, Qt::SortOrder order) { SortBy(column, order); });
  view_->setObjectName(QStringLiteral("weaponList"));
  SetUpRowTable(*view_, QStringLiteral("武器一覧表"));
  view_->Frozen()->setAccessibleName(QStringLiteral("武器一覧表の固定列"));
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // setModel() gives the view a new selection model, so the connections to selectionModel()
  // further down have to come after it.
  view_->setModel(&proxy_);
  SetUpSortHeaders(
      *view_, this, [this](int column) { ClickHeader(column); },
      [this](QTableView* table, const QPoint& at) { ShowHeaderMenu(table, at); });
  view_->Frozen()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_->Frozen(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    TableMenu()->exec(view_->Frozen()->viewport()->mapToGlobal(at));
  });
  view_->contextMenuHook = [this](const QPoint& at) { TableMenu()->exec(at); };
  view_->keyHook = [this](QKeyEvent* event) {
    if (!event->matches(QKeySequence::Copy)) return false;
    CopySelectedRows();
    return true;
  };

  carriersLabel_ = new QLabel(this);
  carriersView_ = new QTableView(this);
  carriersView_->setObjectName(QStringLiteral("weaponCarriers"));
  SetUpRowTable(*carriersView_, QStringLiteral("搭載ユニット"));
  carriersView_->setSelectionMode(QAbstractItemView::SingleSelection);
  carriersView_->setModel(&carriers_);
  carriersLabel_->setBuddy(carriersView_);

  auto* bar = new QHBoxLayout;
  filterBar_->AddTo(*bar);
  bar->addSpacing(12);
  bar->addWidget(columnsButton_);
  bar->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_, 3);
  layout->addWidget(filterBar_->Count());
  layout->addWidget(carriersLabel_);
  layout->addWidget(carriersView_, 1);
  setTabOrder(FilterEdit(), ScopeBox());
  setTabOrder(ScopeBox(), columnsButton_);
  setTabOrder(columnsButton_, exportButton_);
  setTabOrder(exportButton_, view_);
  setTabOrder(view_, carriersView_);

  connect(filterBar_, &TableFilterBar::Changed, this, [this] {
    // The argument is evaluated before the filter is applied, while the rows still stand where the
    // user saw them.
    KeepingLine(CurrentLine(), [this] {
      proxy_.LetPersistentIndexesGo();
      filterBar_->Apply(proxy_);
    });
  });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!following_) ShowCarriers();
  });
  connect(carriersView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Refilling the carriers can move their current row too; without this test that would
            // choose a unit on the sheet unasked.
            if (following_ || !current.isValid()) return;
            const std::int32_t unit = carriers_.UnitAt(current.row());
            if (unit >= 0) emit UnitChosen(unit);
          });
  connect(exportButton_, &QPushButton::clicked, this, &WeaponListWindow::WriteShownTable);

  resize(860, 620);
  // Comes last because it uses the filter bar, the export button and both tables.
  ShowDocument(std::move(document), std::move(weapons));
}

WeaponListWindow::~WeaponListWindow() = default;

void WeaponListWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                    std::shared_ptr<const WeaponList> weapons) {
  // Read before the refill, which replaces the rows that the current index refers to.
  const int line = CurrentLine();
  document_ = std::move(document);
  following_ = true;
  model_.Refill(std::move(weapons));
  SelectLine(line >= 0 && line < model_.rowCount() ? line : 0);
  following_ = false;
  // Widths are measured once, on the first list that has rows, so a reload keeps those the user
  // has set since.
  if (!widthsSet_ && model_.rowCount() > 0) {
    widthsSet_ = true;
    SetWidthsFromContent(*view_, model_, kWidestColumn);
  }
  UpdateSortIndicator();
  filterBar_->ShowCount(proxy_);
  exportButton_->setEnabled(document_->HasFile());
  // CurrentLine() gives -1 or an index, so -2 matches neither and gets ShowCarriers past its early
  // return even when the same line index stays current.
  carriersOf_ = -2;  // the carriers are those of the new list
  ShowCarriers();
}

// Runs a filter or sort change with the selection handlers muted. The line is selected again only
// if it is still shown; otherwise the current row is whatever the change left. ShowCarriers runs
// at the end to make up for the signals ignored meanwhile.
template <class Change>
void WeaponListWindow::KeepingLine(int line, Change change) {
  following_ = true;
  change();
  if (RowOf(line) >= 0) SelectLine(line);
  following_ = false;
  filterBar_->ShowCount(proxy_);
  ShowCarriers();
}

// A line that is filtered out gives way to the first row shown, and with no rows at all the
// selection is cleared. The callers set following_ around this call, since it moves the current
// row.
void WeaponListWindow::SelectLine(int line) {
  int row = RowOf(line);
  if (row < 0) row = proxy_.rowCount() > 0 ? 0 : -1;
  QItemSelectionModel* selection = view_->selectionModel();
  if (row < 0) {
    selection->clear();
    return;
  }
  // Keeps the current column, so that the view does not scroll sideways; without a current cell
  // the column is -1, taken as 0.
  const int column = std::max(view_->currentIndex().column(), 0);
  selection->setCurrentIndex(proxy_.index(row, column),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(proxy_.index(row, column));
}

int WeaponListWindow::CurrentLine() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? LineAt(current.row()) : -1;
}

bool WeaponListWindow::ShowWeaponLine(int lineIndex) {
  if (lineIndex < 0 || lineIndex >= model_.rowCount()) return false;
  // A weapon asked for by name shows, whatever the filter: the filter goes.
  if (RowOf(lineIndex) < 0) FilterEdit()->clear();
  following_ = true;
  SelectLine(lineIndex);
  following_ = false;
  ShowCarriers();
  return true;
}

void WeaponListWindow::ShowCarriers() {
  const int line = CurrentLine();
  // Moving sideways within a row or sorting leaves the line the same, and then the carriers keep
  // their own selection.
  if (line == carriersOf_) return;
  carriersOf_ = line;
  following_ = true;
  carriers_.Show(&model_.List(), line);
  following_ = false;
  carriersView_->resizeColumnsToContents();
  QString text = QStringLiteral("搭載ユニット(&U)");
  if (line >= 0) {
    const WeaponLine& weapon = model_.List().Index().Lines()[static_cast<std::size_t>(line)];
    text += QStringLiteral(": %1 : %2（%3 件）")
                .arg(FromCp932(weapon.key1), FromCp932(weapon.key2))
                .arg(carriers_.rowCount());
  }
  carriersLabel_->setText(text);
}

void WeaponListWindow::ClickHeader(int column) {
  KeepingLine(CurrentLine(), [&] {
    // KeepingLine finds the row again from the line index, so no index has to survive the
    // reordering.
    proxy_.LetPersistentIndexesGo();
    proxy_.SortAfterClick(column);
  });
  UpdateSortIndicator();
}

void WeaponListWindow::SortBy(int column, Qt::SortOrder order) {
  KeepingLine(CurrentLine(), [&] {
    proxy_.LetPersistentIndexesGo();
    proxy_.sort(column, order);
  });
  UpdateSortIndicator();
}

void WeaponListWindow::UpdateSortIndicator() { ShowSortIndicator(*view_, proxy_); }

void WeaponListWindow::SetColumnShown(int column, bool shown) { columns_->SetShown(column, shown); }

bool WeaponListWindow::IsColumnShown(int column) const { return columns_->IsShown(column); }

std::unique_ptr<QMenu> WeaponListWindow::ColumnMenu(int column) {
  auto menu = std::make_unique<QMenu>(this);
  columns_->AddItems(*menu, column);
  return menu;
}

std::unique_ptr<QMenu> WeaponListWindow::TableMenu() {
  // -1 tells the menu that no column is meant.
  auto menu = ColumnMenu(view_->currentIndex().isValid() ? view_->currentIndex().column() : -1);
  menu->addSeparator();
  QAction* copy =
      menu->addAction(QStringLiteral("コピー(&Y)"), this, &WeaponListWindow::CopySelectedRows);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);  // Ctrl+C itself is the table's key
  copy->setEnabled(!view_->selectionModel()->selectedRows().isEmpty());
  return menu;
}

void WeaponListWindow::ShowHeaderMenu(QTableView* view, const QPoint& position) {
  // `view` may be the main table or its frozen part, so the position is read and mapped with the
  // header of the table that was passed in.
  ColumnMenu(view->horizontalHeader()->logicalIndexAt(position))
      ->exec(view->horizontalHeader()->mapToGlobal(position));
}

std::vector<std::size_t> WeaponListWindow::ShownColumns() const { return columns_->ShownColumns(); }

std::vector<int> WeaponListWindow::ShownLines() const {
  std::vector<int> lines;
  lines.reserve(static_cast<std::size_t>(proxy_.rowCount()));
  for (int row = 0; row < proxy_.rowCount(); ++row) lines.push_back(LineAt(row));
  return lines;
}

QString WeaponListWindow::SelectedRowsText() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // selectedRows() need not come in screen order. Sorting view rows before turning them into lines
  // makes the copy read from top to bottom, as shown.
  std::sort(rows.begin(), rows.end());
  std::vector<int> lines;
  for (const int row : rows) lines.push_back(LineAt(row));
  return RowsAsText(model_, lines, ShownColumns());
}

void WeaponListWindow::CopySelectedRows() {
  if (view_->selectionModel()->selectedRows().isEmpty()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

void WeaponListWindow::WriteShownTable() {
  if (!document_->HasFile()) return;
  // Rows and columns are gathered once, before the dialog opens, so CSV and JSON both write the
  // table as it stood then.
  const std::vector<int> lines = ShownLines();
  const std::vector<std::size_t> columns = ShownColumns();
  const std::vector<TableWriteType> types = CsvAndJson([&](TableFormat format) {
    return ShownTableText(WeaponListShape(), format, model_, lines, columns, document_->Sources());
  });
  const DataSetDocument* const documents[] = {document_.get()};
  WriteTableThroughDialog(this, QString::fromUtf8(kWriteTitle), QString::fromUtf8(kWriteName),
                          types, documents);
}

}  // namespace qb
