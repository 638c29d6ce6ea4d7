#include "app/windows/parts/table_window_parts.h"

#include <QAction>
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

#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/shown_table_text.h"
#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_write.h"
#include "core/sheet/data_set_document.h"

namespace qb {

TableWindowParts::TableWindowParts(QWidget& window, const std::vector<TableColumn>& tableColumns,
                                   int filterFirst, TableSortFilterProxy& shown,
                                   const QString& viewName, const QString& accessibleName,
                                   TableWindowActions actions)
    : proxy(shown) {
  QStringList names;
  std::vector<TableColumnsMenu::Column> menuColumns;
  for (const TableColumn& column : tableColumns) {
    names.append(Utf8Text(column.name));
    menuColumns.push_back({names.back(), Utf8Text(column.group)});
  }
  filterBar = new TableFilterBar(window, names, filterFirst);

  columnsButton = new QPushButton(QStringLiteral("列(&O)"), &window);
  columnsButton->setAccessibleName(QStringLiteral("列"));
  auto* columnsMenu = new QMenu(columnsButton);
  columnsButton->setMenu(columnsMenu);
  exportButton = new QPushButton(QStringLiteral("書き出し(&E)..."), &window);
  exportButton->setAccessibleName(QStringLiteral("書き出し"));

  view = new FrozenTableView(TableColumnsMenu::FixedColumnsOf(menuColumns), &window);
  columns = new TableColumnsMenu(*view, std::move(menuColumns), actions.sortBy);
  QObject::connect(columnsMenu, &QMenu::aboutToShow, columnsButton, [this, columnsMenu] {
    columnsMenu->clear();
    columns->AddItems(*columnsMenu, -1);
  });
  view->setObjectName(viewName);
  SetUpRowTable(*view, accessibleName);
  view->Frozen()->setAccessibleName(accessibleName + QStringLiteral("の固定列"));
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setModel(&proxy);
  for (QTableView* table : {static_cast<QTableView*>(view), view->Frozen()}) {
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QHeaderView::sectionClicked, &window, actions.clickHeader);
    QObject::connect(header, &QWidget::customContextMenuRequested, &window,
                     [menu = actions.headerMenu, table](const QPoint& at) { menu(table, at); });
  }
  // The frozen columns take only the pointer's menu; the main view also the keyboard's.
  view->Frozen()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view->Frozen(), &QWidget::customContextMenuRequested, &window,
                   [frozen = view->Frozen(), menu = actions.tableMenu](const QPoint& at) {
                     menu(frozen->viewport()->mapToGlobal(at));
                   });
  view->contextMenuHook = actions.tableMenu;
  view->keyHook = [copy = actions.copy](QKeyEvent* event) {
    if (!event->matches(QKeySequence::Copy)) return false;
    copy();
    return true;
  };
}

QVBoxLayout* TableWindowParts::LayOut(QWidget& window,
                                      std::initializer_list<QPushButton*> buttons) const {
  auto* bar = new QHBoxLayout;
  filterBar->AddTo(*bar);
  bar->addSpacing(12);
  bar->addWidget(columnsButton);
  for (QPushButton* button : buttons) bar->addWidget(button);
  bar->addWidget(exportButton);
  auto* layout = new QVBoxLayout(&window);
  layout->addLayout(bar);
  layout->addWidget(view, 1);
  layout->addWidget(filterBar->Count());
  std::vector<QWidget*> order = {filterBar->Edit(), filterBar->Scope(), columnsButton};
  order.insert(order.end(), buttons.begin(), buttons.end());
  order.push_back(exportButton);
  order.push_back(view);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  return layout;
}

std::unique_ptr<QMenu> TableWindowParts::ColumnMenu(QWidget* parent, int column) const {
  auto menu = std::make_unique<QMenu>(parent);
  columns->AddItems(*menu, column);
  return menu;
}

void TableWindowParts::ShowSortIndicator() const {
  for (QTableView* table : {static_cast<QTableView*>(view), view->Frozen()}) {
    table->horizontalHeader()->setSortIndicator(proxy.sortColumn(), proxy.sortOrder());
  }
}

void TableWindowParts::SetWidthsFromContent(const TableModel& model, int widest) const {
  const QFontMetrics metrics(view->font());
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  const QFontMetrics headerMetrics(view->horizontalHeader()->font());
  for (int c = 0; c < model.columnCount(); ++c) {
    // The longest text of the column stands for its widest.
    const int longest = model.LongestIn(c);
    const int content = longest >= 0 ? metrics.horizontalAdvance(model.Shown(longest, c)) : 0;
    const QString name = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int header = headerMetrics.horizontalAdvance(name) + 20;  // and the sort arrow
    view->setColumnWidth(c, std::min(std::max(content + padding, header), widest));
  }
}

std::vector<int> TableWindowParts::SelectedSourceRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  for (int& row : rows) row = proxy.SourceRow(row);
  return rows;
}

std::vector<int> TableWindowParts::ShownSourceRows() const {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(proxy.rowCount()));
  for (int row = 0; row < proxy.rowCount(); ++row) rows.push_back(proxy.SourceRow(row));
  return rows;
}

void AddCopyItem(QMenu& menu, const std::function<void()>& copy, bool enabled) {
  QAction* item = menu.addAction(QStringLiteral("コピー(&Y)"), copy);
  item->setShortcut(QKeySequence::Copy);
  item->setShortcutContext(Qt::WidgetShortcut);  // Ctrl+C itself is the table's key
  item->setEnabled(enabled);
}

void WriteShownRows(QWidget* parent, const char* title, const char* fileName,
                    const TableShape& shape, const TableModel& model, std::span<const int> rows,
                    std::span<const std::size_t> columns, const DataSetDocument& document) {
  if (!document.HasFile()) return;
  const std::vector<TableWriteType> types = CsvAndJson([&](TableFormat format) {
    return ShownTableText(shape, format, model, rows, columns, document.Sources());
  });
  const DataSetDocument* const documents[] = {&document};
  WriteTableThroughDialog(parent, QString::fromUtf8(title), QString::fromUtf8(fileName), types,
                          documents);
}

}  // namespace qb
