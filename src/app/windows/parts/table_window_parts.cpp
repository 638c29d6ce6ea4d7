/*
 * Drives a window that shows one table: a filter bar, a column menu, a view with frozen columns,
 * an optional colour scale and a statistics panel made on first use. Header clicks, menu choices
 * and filter edits run through a set of replaceable actions, whose defaults sort or filter the
 * proxy and then put the selection back. Selections are carried as rows of the source model,
 * because proxy rows change with each sort or filter; across a reload they are carried as row
 * identities instead. The constructor comes first, then AddColourScale if wanted, then LayOut,
 * which makes the splitter that the statistics panel needs. The free functions at the end supply
 * cell painting, the count line and export for tables in general.
 */
#include "app/windows/parts/table_window_parts.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/windows/parts/colour_scale.h"
#include "app/windows/parts/column_jump.h"
#include "app/windows/parts/column_statistics_panel.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/shown_table_text.h"
#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_rows_text.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_write.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

// The filter's scope of every column, as a table's kept state names it.
constexpr const char* kAllColumnsName = "*";
// The key of a table's kept state naming the column whose statistics are open.
constexpr const char* kStatisticsKey = "statistics";
// How long the count line says where a 書き出し went.
constexpr int kWrittenShownMs = 6000;

// The rows measured for a column's width when the model does not say which is the longest.
constexpr int kMeasuredRows = 1000;

// Paints a cell's background from the first of the background roles it has, and shows the whole
// text of a cell cut short in a tooltip (a cell's own tooltip wins).
class TableCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Steps in only for a tooltip request on a valid cell whose model gives no tooltip of its own;
  // everything else goes to the base class. Returning true marks the event as handled.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip ||
        !index.isValid() || index.data(Qt::ToolTipRole).isValid()) {
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && IsCutShort(option, index, text)) {
      QToolTip::showText(event->globalPos(), text, view, option.rect);
      return true;
    }
    // The text fits, so a tooltip still open from a neighbouring cell is taken away rather than
    // left over this one.
    QToolTip::hideText();
    return true;
  }

 protected:
  // The base class runs first because it fills backgroundBrush from the model's plain background
  // role; the brush found here then replaces it. Without a valid background the base's choice
  // stays.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant background = CellBackground(index);
    if (background.isValid()) option->backgroundBrush = background.value<QBrush>();
  }

  // The base class paints the whole cell first, background included, so the corner and the
  // standing must be drawn after it or they would be covered.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(kChangeMarkRole).isValid()) PaintChangeCorner(painter, option);
    const QString standing = index.data(kStandingRole).toString();
    if (standing.isEmpty()) return;
    // At the cell's left, the value being at its right: smaller, in the text's colour.
    painter->save();
    painter->setFont(StandingFont(option.font));
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      standing);
    painter->restore();
  }

 private:
  // A changed cell is told by a shape as well as by its colour: a small triangle in its top left
  // corner, in the text's colour.
  static void PaintChangeCorner(QPainter* painter, const QStyleOptionViewItem& option) {
    // A third of the text height, but at least 4 pixels: a height of 18 gives 6, a height of 9
    // gives 4 instead of 3.
    const int size = std::max(4, option.fontMetrics.height() / 3);
    const QRect cell = option.rect;
    const QPoint corner[] = {cell.topLeft(), cell.topLeft() + QPoint(size, 0),
                             cell.topLeft() + QPoint(0, size)};
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawPolygon(corner, 3);
    painter->restore();
  }

  // Compares the text's width with the room the style leaves for it. With a focus margin of 2 the
  // margin is 2 * (2 + 1) = 6, so a cell 100 wide has room for 94 and a text of 95 counts as cut
  // short.
  bool IsCutShort(const QStyleOptionViewItem& option, const QModelIndex& index,
                  const QString& text) const {
    QStyleOptionViewItem shown = option;
    // Fills in the cell's own font and icon, which the option handed to helpEvent need not carry
    // yet; the measurement below depends on both.
    initStyleOption(&shown, index);
    const int margin =
        2 * (shown.widget != nullptr ? shown.widget->style()->pixelMetric(
                                           QStyle::PM_FocusFrameHMargin, nullptr, shown.widget) +
                                           1
                                     : 4);
    int room = option.rect.width() - margin;
    // An icon takes its own width and one more margin away from the text.
    if (!shown.icon.isNull()) room -= shown.decorationSize.width() + margin;
    return shown.fontMetrics.horizontalAdvance(text) > room;
  }
};

// The proxy rows of `rows` (of the proxy's model) that show, ascending, as whole-row ranges.
QItemSelection RowsSelection(const TableSortFilterProxy& proxy, const std::vector<int>& rows) {
  // Source rows that the filter hides have no proxy row and are dropped. The rest are sorted and
  // made unique, since the runs below are found by comparing neighbours.
  std::vector<int> shown;
  shown.reserve(rows.size());
  for (const int row : rows) {
    const int at = proxy.RowOf(row);
    if (at >= 0) shown.push_back(at);
  }
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  QItemSelection selection;
  const int lastColumn = proxy.columnCount() - 1;
  // Each pass takes one run of consecutive rows: 3, 4, 5, 9 becomes the ranges 3 to 5 and 9 to 9.
  // Selecting by runs keeps the number of ranges small when many adjacent rows are chosen.
  for (std::size_t i = 0; i < shown.size();) {
    std::size_t end = i + 1;
    while (end < shown.size() && shown[end] == shown[end - 1] + 1) ++end;
    selection.select(proxy.index(shown[i], 0), proxy.index(shown[end - 1], lastColumn));
    i = end;
  }
  return selection;
}

// "identity" and its occurrence among the rows before it of the same identity.
QString Occurrence(const QString& identity, int occurrence) {
  // The separator keeps different pairs apart: without it, identity "a1" with occurrence 2 and
  // identity "a" with occurrence 12 would both read "a12".
  return identity + QChar(u'\x1F') + QString::number(occurrence);
}

}  // namespace

// Counts as frozen the columns that stand before the first one with a group. Groups of none, none,
// "A", none give 2: once a group has been seen, later ungrouped columns no longer count.
TableDescription DescribeTable(const std::vector<TableColumn>& columns, int filterFirst,
                               const std::function<bool(int column)>& numbers) {
  TableDescription description;
  description.filterFirst = filterFirst;
  bool grouped = false;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const TableColumn& column = columns[c];
    // The numbers function may be empty; every column is then described as not numeric.
    description.columns.push_back(
        {Utf8Text(column.name), Utf8Text(column.group), numbers && numbers(static_cast<int>(c))});
    grouped = grouped || !column.group.empty();
    if (!grouped) ++description.frozen;
  }
  if (!grouped) description.frozen = 0;  // no groups: every column may be hidden
  return description;
}

// Actions the caller left empty get defaults that work on this object. They are filled in before
// anything else because the menus, hooks and connections below take copies of them. The
// connections use context_ as their context object, so they end when it is destroyed and no lambda
// holding this is called through them afterwards.
TableWindowParts::TableWindowParts(QWidget& owner, TableDescription described,
                                   TableSortFilterProxy& shown, const QString& viewName,
                                   const QString& accessibleName, TableWindowActions actions,
                                   bool withExport)
    : window(owner),
      description(std::move(described)),
      proxy(shown),
      context_(std::make_unique<QObject>()),
      actions_(std::move(actions)) {
  if (!actions_.clickHeader) actions_.clickHeader = [this](int column) { ClickHeader(column); };
  if (!actions_.sortBy) {
    actions_.sortBy = [this](int column, Qt::SortOrder order) { SortBy(column, order); };
  }
  if (!actions_.headerMenu) {
    actions_.headerMenu = [this](QTableView* table, const QPoint& at) {
      ColumnMenu(&window, table->horizontalHeader()->logicalIndexAt(at))
          ->exec(table->horizontalHeader()->mapToGlobal(at));
    };
  }
  if (!actions_.tableMenu) {
    actions_.tableMenu = [this](const QPoint& at) { TableMenu(&window)->exec(at); };
  }
  if (!actions_.copy) actions_.copy = [this] { CopySelectedRows(); };
  if (!actions_.filter) actions_.filter = [this] { ApplyFilter(); };

  QStringList names;
  QStringList groups;
  std::vector<TableColumnsMenu::Column> menuColumns;
  std::vector<bool> numbers;
  for (const TableDescription::Column& column : description.columns) {
    names.append(column.name);
    groups.append(column.group);
    menuColumns.push_back({column.name, column.group});
    numbers.push_back(column.number);
  }
  // A table whose model tells its number columns only once filled describes none.
  if (std::find(numbers.begin(), numbers.end(), true) != numbers.end())
    proxy.SetNumberColumns(std::move(numbers));
  filterBar = new TableFilterBar(window, names, description.filterFirst, groups);
  // The proxy starts with no filter text and with the same scope that the filter bar was just
  // given, so the two agree before the first change.
  proxy.SetFilter(QString(), description.filterFirst);

  columnsButton = new QPushButton(QStringLiteral("列(&O)"), &window);
  columnsButton->setAccessibleName(QStringLiteral("列"));
  auto* columnsMenu = new QMenu(columnsButton);
  columnsButton->setMenu(columnsMenu);
  if (withExport) {
    exportButton = new QPushButton(QStringLiteral("書き出し(&E)..."), &window);
    exportButton->setAccessibleName(QStringLiteral("書き出し"));
  }

  // Made before the columns menu, which takes a reference to it.
  view = new FrozenTableView(description.frozen, &window);
  columns =
      new TableColumnsMenu(*view, std::move(menuColumns), description.frozen, actions_.sortBy);
  columns->columnItems = [this](QMenu& menu, int column) {
    menu.addAction(QStringLiteral("列の統計(&I)"), context_.get(),
                   [this, column] { ShowStatistics(column); });
  };
  // Ctrl+G, and the first item of 列: a jump to any column by its name.
  auto* jump = new QAction(QStringLiteral("列へ移動(&G)..."), &window);
  jump->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  jump->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(jump, &QAction::triggered, context_.get(), [this] { JumpToColumn(); });
  window.addAction(jump);
  // The menu is filled anew at each opening, so it reflects the columns as they then are. Clearing
  // it does not delete the jump action, because QMenu deletes only actions it owns and this one
  // belongs to the window; its shortcut goes on working.
  QObject::connect(columnsMenu, &QMenu::aboutToShow, context_.get(), [this, columnsMenu, jump] {
    columnsMenu->clear();
    columnsMenu->addAction(jump);
    columnsMenu->addSeparator();
    columns->AddItems(*columnsMenu, -1);
  });
  view->setObjectName(viewName);
  SetUpRowTable(*view, accessibleName);
  view->Frozen()->setAccessibleName(accessibleName + QStringLiteral("の固定列"));
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Must come before the connections to selectionModel() below: setting a model gives the view a
  // new selection model, and a connection made earlier would stay with the old one.
  view->setModel(&proxy);
  if (description.marked) {
    // The mark column follows the described columns: with five of them, at 0 to 4, it is column 5.
    // That is why an index equal to the number of described columns is not a data column.
    const auto markColumn = static_cast<int>(description.columns.size());
    proxy.SetDataColumns(markColumn);
    view->SetLeadColumn(markColumn);
  }
  for (QTableView* table : {static_cast<QTableView*>(view), view->Frozen()}) {
    SetUpTableCells(*table);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no arrow until ShowSortIndicator copies the proxy's sorting into the
    // headers.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QHeaderView::sectionClicked, context_.get(), actions_.clickHeader);
    // The table is captured so that the menu knows which of the two headers was asked; the
    // position is in that header's own coordinates.
    QObject::connect(header, &QWidget::customContextMenuRequested, context_.get(),
                     [menu = actions_.headerMenu, table](const QPoint& at) { menu(table, at); });
  }
  // The frozen columns take only the pointer's menu; the main view also the keyboard's.
  view->Frozen()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view->Frozen(), &QWidget::customContextMenuRequested, context_.get(),
                   [frozen = view->Frozen(), menu = actions_.tableMenu](const QPoint& at) {
                     menu(frozen->viewport()->mapToGlobal(at));
                   });
  view->contextMenuHook = actions_.tableMenu;
  // Returns true only for the platform's copy key, after copying; for other keys it returns false
  // and does nothing.
  view->keyHook = [copy = actions_.copy](QKeyEvent* event) {
    if (!event->matches(QKeySequence::Copy)) return false;
    copy();
    return true;
  };
  QObject::connect(filterBar, &TableFilterBar::Changed, context_.get(), actions_.filter);
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, context_.get(),
                   [this] { UpdateCount(); });
  // A reset clears the selection without a selectionChanged signal, and the number of rows may
  // differ as well, so the count needs this connection of its own.
  QObject::connect(&proxy, &QAbstractItemModel::modelReset, context_.get(),
                   [this] { UpdateCount(); });
}

TableWindowParts::~TableWindowParts() {
  // The proxy is only referred to and holds a bare pointer to the colour scale owned here. The
  // pointer is withdrawn before the members are destroyed, so the proxy must still exist at this
  // point.
  if (colourScale != nullptr) proxy.SetColourScale(nullptr);
}

void TableWindowParts::AddColourScale() {
  // A second call changes nothing. The box is placed by LayOut only if it exists by then, so this
  // belongs between the constructor and LayOut.
  if (colourScaleBox != nullptr) return;
  colourScale = std::make_unique<ColourScale>(proxy, *view);
  proxy.SetColourScale(colourScale.get());
  colourScaleBox = new QCheckBox(QStringLiteral("色分け(&H)"), &window);
  colourScaleBox->setAccessibleName(QStringLiteral("色分け"));
  QObject::connect(colourScaleBox, &QCheckBox::toggled, context_.get(), [this](bool on) {
    // Both viewports are repainted, since the frozen columns are drawn by a table of their own.
    colourScale->SetOn(on);
    view->viewport()->update();
    view->Frozen()->viewport()->update();
  });
  // Another filter, or another data set: the values of the rows shown are read again.
  const auto forget = [this] { colourScale->Forget(); };
  QObject::connect(&proxy, &QAbstractItemModel::rowsInserted, context_.get(), forget);
  QObject::connect(&proxy, &QAbstractItemModel::rowsRemoved, context_.get(), forget);
  QObject::connect(&proxy, &QAbstractItemModel::modelReset, context_.get(), forget);
}

// Puts the bar above the table and the count line below it. The optional boxes are added only
// where they were made. The layout is installed on the owner, which also becomes the splitter's
// parent.
QVBoxLayout* TableWindowParts::LayOut(QWidget& owner, std::initializer_list<QWidget*> buttons,
                                      std::initializer_list<QWidget*> before) const {
  auto* bar = new QHBoxLayout;
  for (QWidget* widget : before) bar->addWidget(widget);
  if (before.size() > 0) bar->addSpacing(12);
  filterBar->AddTo(*bar);
  bar->addSpacing(12);
  bar->addWidget(columnsButton);
  for (QWidget* button : buttons) bar->addWidget(button);
  if (colourScaleBox != nullptr) bar->addWidget(colourScaleBox);
  if (exportButton != nullptr) bar->addWidget(exportButton);
  auto* layout = new QVBoxLayout(&owner);
  layout->addLayout(bar);
  // The table, and beside it 列の統計 once it is asked for.
  splitter_ = new QSplitter(Qt::Horizontal, &owner);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(view);
  layout->addWidget(splitter_, 1);
  layout->addWidget(filterBar->Count());
  // The keyboard order follows the bar from left to right and ends in the table. It has to be kept
  // in step with the order in which the widgets were added above.
  std::vector<QWidget*> order(before.begin(), before.end());
  order.insert(order.end(), {filterBar->Edit(), filterBar->Scope(), columnsButton});
  order.insert(order.end(), buttons.begin(), buttons.end());
  if (colourScaleBox != nullptr) order.push_back(colourScaleBox);
  if (exportButton != nullptr) order.push_back(exportButton);
  order.push_back(view);
  // The order is set pair by pair: for a, b, c first a to b, then b to c. Starting at 1 also copes
  // with the pair's left side.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  return layout;
}

std::unique_ptr<QMenu> TableWindowParts::ColumnMenu(QWidget* parent, int column) const {
  auto menu = std::make_unique<QMenu>(parent);
  // The mark column's header offers what every column's does but its own items.
  columns->AddItems(*menu, description.IsDataColumn(column) ? column : -1);
  return menu;
}

std::unique_ptr<QMenu> TableWindowParts::TableMenu(QWidget* parent) const {
  // Without a current cell the column is -1, which gives the general column items without those of
  // a single column.
  auto menu =
      ColumnMenu(parent, view->currentIndex().isValid() ? view->currentIndex().column() : -1);
  menu->addSeparator();
  AddCopyItem(*menu, actions_.copy, !view->selectionModel()->selectedRows().isEmpty());
  if (actions_.addToTableMenu) actions_.addToTableMenu(*menu);
  return menu;
}

// Sets text and scope together but filters once. A scope that the bar does not list leaves its
// current choice, while the text is still replaced.
void TableWindowParts::SetFilter(const QString& text, int scope) {
  {
    // Keeps the bar's Changed signal from running the filter for each of the two edits. It ends
    // with this block, before the filter is run explicitly.
    const QSignalBlocker quiet(filterBar);
    const int index = filterBar->Scope()->findData(scope);
    if (index >= 0) filterBar->Scope()->setCurrentIndex(index);
    filterBar->Edit()->setText(text);
  }
  actions_.filter();
}

// The panel is made on the first call and reused afterwards, so the splitter and window sizes are
// set only once. Nothing happens before LayOut, without a source model, or for the mark column.
void TableWindowParts::ShowStatistics(int column, bool growWindow) {
  if (splitter_ == nullptr || proxy.sourceModel() == nullptr || !description.IsDataColumn(column))
    return;
  if (statistics == nullptr) {
    statistics = new ColumnStatisticsPanel(*this, splitter_);
    splitter_->addWidget(statistics);
    // Later changes of the window's width go to the table; the panel keeps its own.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    // The window grows by the panel where the screen has room, so that the table keeps its
    // width.
    const int panel = statistics->sizeHint().width();
    const int table = view->width();
    if (growWindow && !window.isMaximized() && !window.isFullScreen() &&
        window.screen() != nullptr) {
      const QRect room = window.screen()->availableGeometry();
      const int frame = window.frameGeometry().width() - window.width();
      // Never narrower than now and otherwise no wider than the screen allows. A window of 1000
      // with a frame of 16 and a panel of 300 on a screen of 1200 gets min(1300, max(1184, 1000))
      // = 1184.
      const int wider =
          std::min(window.width() + panel, std::max(room.width() - frame, window.width()));
      window.resize(wider, window.height());
      // Moved left as far as the screen's edge asks.
      const int over = window.frameGeometry().x() + wider + frame - room.right() - 1;
      if (over > 0) window.move(std::max(room.x(), window.x() - over), window.y());
    }
    splitter_->setSizes({table, panel});
    // Once the window has taken its new width.
    QTimer::singleShot(0, splitter_, [this, table, panel] { splitter_->setSizes({table, panel}); });
    QObject::connect(statistics, &ColumnStatisticsPanel::CloseRequested, context_.get(),
                     [this] { CloseStatistics(); });
    // It follows the current column and covers the rows shown.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, context_.get(),
                     [this](const QModelIndex& current) {
                       // A hidden panel does not follow. Comparing the columns avoids showing the
                       // same one again when only the row changes or when ShowStatistics itself
                       // moves the current cell.
                       if (statistics->isVisible() && current.isValid() &&
                           current.column() != statistics->Column() &&
                           description.IsDataColumn(current.column()))
                         statistics->ShowColumn(current.column());
                     });
    for (const auto change :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
      QObject::connect(&proxy, change, context_.get(), [this] { statistics->RecomputeSoon(); });
    }
    QObject::connect(&proxy, &QAbstractItemModel::modelReset, context_.get(),
                     [this] { statistics->RecomputeSoon(); });
    // New rows (another data set, F5): the rows before a choice are no longer there.
    QObject::connect(proxy.sourceModel(), &QAbstractItemModel::modelReset, context_.get(),
                     [this] { statistics->ForgetChoice(); });
  }
  // The column becomes current in the current row, so that the panel and the table agree (the
  // panel first: following the current column it then has nothing to do).
  statistics->ShowColumn(column);
  const QModelIndex current = view->currentIndex();
  if (current.isValid() && current.column() != column) {
    // The old value is put back instead of false, so that a caller which had already raised the
    // flag still finds it raised. NoUpdate moves the current cell without touching the selected
    // rows.
    const bool wasMoving = moving;
    moving = true;
    view->selectionModel()->setCurrentIndex(proxy.index(current.row(), column),
                                            QItemSelectionModel::NoUpdate);
    moving = wasMoving;
  }
}

// The panel is hidden, not deleted, so its connections and its width in the splitter remain for
// the next ShowStatistics. The focus goes to the table, as it may have been inside the panel.
void TableWindowParts::CloseStatistics() {
  if (statistics == nullptr || statistics->isHidden()) return;
  statistics->hide();
  view->setFocus();
}

QWidget* TableWindowParts::TableArea() const { return splitter_; }

bool TableWindowParts::StatisticsShown() const {
  // Asks for isHidden because isVisible is also false when merely the window around the panel is
  // not shown; State would then lose an open panel.
  return statistics != nullptr && !statistics->isHidden();
}

void TableWindowParts::ShowStatisticsMark() const {
  if (StatisticsShown()) statistics->ShowMark();
}

void TableWindowParts::ShowSortIndicator() const {
  // The frozen columns have a header of their own, so both get the same arrow.
  for (QTableView* table : {static_cast<QTableView*>(view), view->Frozen()}) {
    table->horizontalHeader()->setSortIndicator(proxy.sortColumn(), proxy.sortOrder());
  }
}

// Sets each column to the wider of its content and its header, up to the given limit in pixels. It
// reads the source model, not the proxy, so the widths do not depend on the filter in force.
void TableWindowParts::SetWidthsFromContent(int widest) const {
  const QAbstractItemModel* model = proxy.sourceModel();
  if (model == nullptr) return;
  const QFontMetrics metrics(view->font());
  // Room for two digits and 8 pixels: a digit 7 wide gives 22.
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  const QFontMetrics headerMetrics(view->horizontalHeader()->font());
  const int rows = model->rowCount();
  for (int c = 0; c < model->columnCount(); ++c) {
    int content = 0;
    const QVariant longest = model->headerData(c, Qt::Horizontal, kLongestRowRole);
    if (longest.isValid()) {
      // The longest text of the column stands for its widest.
      const int row = longest.toInt();
      // A row outside the model, as in an empty table, leaves the content at 0, so the header
      // alone decides the width.
      if (row >= 0 && row < rows)
        content = metrics.horizontalAdvance(model->index(row, c).data().toString());
    } else {
      // The longest of the first rows stands for the widest, as the model's own would.
      QString widest;
      // Within this branch widest names the text and hides the parameter of that name. Texts are
      // compared by their number of characters and only the winner is measured in pixels, which
      // saves up to a thousand font measurements for each column.
      for (int row = 0; row < std::min(rows, kMeasuredRows); ++row) {
        QString text = model->index(row, c).data().toString();
        if (text.size() > widest.size()) widest = std::move(text);
      }
      content = metrics.horizontalAdvance(widest);
    }
    const QString name = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int header = headerMetrics.horizontalAdvance(name) + 20;  // and the sort arrow
    // The limit is applied last and wins over the header too: content 80 with padding 22 makes
    // 102, a header of 80 is less, and a limit of 90 gives 90.
    view->setColumnWidth(c, std::min(std::max(content + padding, header), widest));
  }
}

// Returns each selected row once, in the order shown on screen. Ranges may share rows, hence the
// sorting and the removal of duplicates.
std::vector<int> TableWindowParts::SelectedSourceRows() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Translated only after sorting, so the result keeps the shown order and its source rows are in
  // general not ascending. A caller that needs them ascending sorts them itself, as SaveSelection
  // does.
  for (int& row : rows) row = proxy.SourceRow(row);
  return rows;
}

// Gives -1 when no cell is current; KeepingSelection and SaveSelection rely on that.
int TableWindowParts::CurrentSourceRow() const {
  const QModelIndex current = view->currentIndex();
  return current.isValid() ? proxy.SourceRow(current.row()) : -1;
}

std::vector<int> TableWindowParts::ShownSourceRows() const {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(proxy.rowCount()));
  for (int row = 0; row < proxy.rowCount(); ++row) rows.push_back(proxy.SourceRow(row));
  return rows;
}

std::vector<std::size_t> TableWindowParts::ShownColumns() const { return columns->ShownColumns(); }

QString TableWindowParts::SelectedRowsText() const {
  const QAbstractItemModel* model = proxy.sourceModel();
  if (model == nullptr) return QString();
  return RowsAsText(*model, SelectedSourceRows(), ShownColumns());
}

void TableWindowParts::CopySelectedRows() const {
  // With nothing selected the clipboard keeps what it holds.
  if (!view->selectionModel()->hasSelection()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

void TableWindowParts::ClickHeader(int column) {
  // The proxy decides the next order from its present one; the arrow is drawn afterwards from what
  // it settled on.
  KeepingSelection([&] { proxy.SortAfterClick(column); });
  ShowSortIndicator();
}

void TableWindowParts::SortBy(int column, Qt::SortOrder order) {
  KeepingSelection([&] { proxy.sort(column, order); });
  ShowSortIndicator();
}

// Columns are recorded by name instead of by number, so a kept state still finds them after
// columns have been added or moved. RestoreState is its counterpart and reads the same keys.
QJsonObject TableWindowParts::State() const {
  const auto count = static_cast<int>(description.columns.size());
  const auto name = [&](int column) { return description.columns[column].name; };
  QJsonObject state;
  // An unsorted proxy gives -1 and the mark column lies at or beyond the count; neither has a
  // described name, so no sorting is kept for them.
  const int sort = proxy.sortColumn();
  if (sort >= 0 && sort < count) {
    state.insert(QStringLiteral("sort"), name(sort));
    state.insert(QStringLiteral("descending"), proxy.sortOrder() == Qt::DescendingOrder);
  }
  state.insert(QStringLiteral("filter"), filterBar->Edit()->text());
  const int scope = filterBar->Scope()->currentData().toInt();
  if (scope == TableSortFilterProxy::kAllColumns) {
    state.insert(QStringLiteral("scope"), QString::fromLatin1(kAllColumnsName));
  } else if (scope >= 0 && scope < count) {
    state.insert(QStringLiteral("scope"), name(scope));
  }
  QJsonArray hidden;
  QJsonObject widths;
  for (int column = 0; column < count; ++column) {
    // A hidden column goes into one list and gets no width, since Qt reports 0 for it;
    // RestoreState ignores widths that are not positive.
    if (!columns->IsShown(column)) {
      hidden.append(name(column));
    } else {
      widths.insert(name(column), view->columnWidth(column));
    }
  }
  state.insert(QStringLiteral("hidden"), hidden);
  state.insert(QStringLiteral("widths"), widths);
  if (colourScaleBox != nullptr)
    state.insert(QStringLiteral("colourScale"), colourScaleBox->isChecked());
  if (StatisticsShown() && statistics->Column() >= 0 && statistics->Column() < count)
    state.insert(QString::fromLatin1(kStatisticsKey), name(statistics->Column()));
  return state;
}

// Applies visibility, widths, filter, colour scale, sorting and statistics in turn. An empty state
// changes nothing, and names that no longer match a column are passed over.
void TableWindowParts::RestoreState(const QJsonObject& state) {
  if (state.isEmpty()) return;
  QHash<QString, int> columnOf;
  // Runs backwards because a later insert replaces an earlier one: with the names A, B, A the
  // entry for A is first 2 and finally 0, so the first column of a repeated name wins.
  for (int column = static_cast<int>(description.columns.size()) - 1; column >= 0; --column) {
    columnOf.insert(description.columns[column].name, column);
  }
  const auto find = [&](const QJsonValue& value) { return columnOf.value(value.toString(), -1); };
  QSet<int> hidden;
  for (const QJsonValue& value : state.value(QStringLiteral("hidden")).toArray()) {
    // An unknown name adds -1, which the loop below does not reach.
    hidden.insert(find(value));
  }
  // Starts after the fixed columns, which therefore stay shown even if a kept state lists one as
  // hidden.
  for (int column = columns->FixedColumns(); column < static_cast<int>(description.columns.size());
       ++column) {
    columns->SetShown(column, !hidden.contains(column));
  }
  const QJsonObject widths = state.value(QStringLiteral("widths")).toObject();
  for (auto at = widths.begin(); at != widths.end(); ++at) {
    const int column = columnOf.value(at.key(), -1);
    const int width = at.value().toInt();
    // A missing column or a width that is not a positive number leaves the present width.
    if (column >= 0 && width > 0) view->setColumnWidth(column, width);
  }
  const QString scopeName = state.value(QStringLiteral("scope")).toString();
  const int scope = scopeName == QString::fromLatin1(kAllColumnsName)
                        ? TableSortFilterProxy::kAllColumns
                        : columnOf.value(scopeName, -2);
  // (-2: a column no longer there, the scope left as it is)
  SetFilter(state.value(QStringLiteral("filter")).toString(), scope);
  // A state kept before 色分け was there leaves it off.
  if (colourScaleBox != nullptr)
    colourScaleBox->setChecked(state.value(QStringLiteral("colourScale")).toBool());
  const int sort = find(state.value(QStringLiteral("sort")));
  if (sort >= 0) {
    const Qt::SortOrder order = state.value(QStringLiteral("descending")).toBool()
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    if (actions_.sortBy) {
      actions_.sortBy(sort, order);
    } else {
      SortBy(sort, order);
    }
  }
  // A state kept before 列の統計 has no such key: the panel stays closed.
  const int shownStatistics = find(state.value(QString::fromLatin1(kStatisticsKey)));
  // The window is not widened here: the panel takes its room from the table, so restoring a state
  // leaves the window's size alone.
  if (shownStatistics >= 0) ShowStatistics(shownStatistics, false);
}

// A hidden column is shown first, since the view could not scroll to it otherwise. The row stays
// the current one, or the first if there is none.
void TableWindowParts::JumpToColumn() {
  std::vector<QString> names;
  for (const TableDescription::Column& column : description.columns) names.push_back(column.name);
  const int column = AskForColumn(&window, names);
  if (column < 0) return;
  columns->SetShown(column, true);
  const QModelIndex current = view->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  // In an empty table row 0 does not exist, so the column is shown and nothing more.
  if (row >= proxy.rowCount()) return;
  const QModelIndex at = proxy.index(row, column);
  view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  view->scrollTo(at);
  view->setFocus();
}

void TableWindowParts::ApplyFilter() {
  KeepingSelection([&] { filterBar->Apply(proxy); });
}

// Wraps a sort or filter so that the same source rows stay selected. If source rows 4 and 9 were
// shown at 0 and 1 and a sort moves them to 5 and 2, rows 2 and 5 are selected afterwards. The
// change must leave the source model's rows alone, or the numbers taken here would name other
// rows.
void TableWindowParts::KeepingSelection(const std::function<void()>& change) {
  // Selection, current row and column are read before the persistent indexes are let go and the
  // order changes, while the view's indexes still stand for the old rows.
  const std::vector<int> selected = SelectedSourceRows();
  const int current = CurrentSourceRow();
  const int column = view->currentIndex().column();
  const bool wasMoving = moving;
  moving = true;
  proxy.LetPersistentIndexesGo();
  change();
  SelectSourceRows(selected, current, column);
  moving = wasMoving;
  // Called explicitly because the number of shown rows can change while the selection does not.
  UpdateCount();
}

// Takes rows of the source model and selects those that show. The current cell is set first with
// NoUpdate and the selection last, so that the selection ends up as exactly the chosen rows.
void TableWindowParts::SelectSourceRows(const std::vector<int>& rows, int current, int column) {
  QItemSelectionModel* selection = view->selectionModel();
  QItemSelection chosen = RowsSelection(proxy, rows);
  // If none of the chosen rows show, the current row is selected in their place, provided the
  // filter lets it through.
  if (chosen.isEmpty() && current >= 0) chosen = RowsSelection(proxy, {current});
  // A column outside the table falls back to the current one, or to 0 when there is no current
  // cell, whose column would be -1.
  if (column < 0 || column >= proxy.columnCount())
    column = std::max(view->currentIndex().column(), 0);
  const int currentRow = current >= 0 ? proxy.RowOf(current) : -1;
  if (currentRow >= 0) {
    const QModelIndex at = proxy.index(currentRow, column);
    selection->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    view->scrollTo(at);
  } else if (chosen.isEmpty()) {
    // Reached only when neither the current row nor a chosen row shows. If some chosen rows do
    // show, the current cell stays where the view has it.
    selection->clearCurrentIndex();
  }
  selection->select(chosen, QItemSelectionModel::ClearAndSelect);
}

// Describes the selection so that it can be found again after the model has been refilled and row
// numbers mean nothing. It needs rowIdentity; without it, or with nothing selected or current,
// only the column is kept.
TableWindowParts::SavedSelection TableWindowParts::SaveSelection() const {
  SavedSelection saved;
  saved.column = view->currentIndex().column();
  std::vector<int> selected = SelectedSourceRows();
  // SelectedSourceRows gives the shown order, but binary_search below requires ascending rows.
  std::sort(selected.begin(), selected.end());
  const int current = CurrentSourceRow();
  if (!rowIdentity || (selected.empty() && current < 0)) return saved;
  // The current row is usually among the selected ones as well; the inner loops below pass over
  // such a repeat, so it is recorded once.
  std::vector<int> wanted = selected;
  if (current >= 0) wanted.push_back(current);
  std::sort(wanted.begin(), wanted.end());
  // Each row's identity with its occurrence: rows of one identity counted in the model's order.
  QHash<QString, int> seen;
  std::size_t next = 0;
  // Has to start at row 0, wanted or not, because occurrences count from the top. With the
  // identities A, B, A, A, row 3 is occurrence 2 of A. It stops at the last wanted row; the early
  // return guarantees there is one.
  for (int row = 0; row <= wanted.back() && next < wanted.size(); ++row) {
    const QString identity = rowIdentity(row);
    const int occurrence = seen[identity]++;
    while (next < wanted.size() && wanted[next] == row) {
      const QString known = Occurrence(identity, occurrence);
      if (std::binary_search(selected.begin(), selected.end(), row))
        saved.selected.push_back(known);
      if (row == current) saved.current = known;
      ++next;
      while (next < wanted.size() && wanted[next] == row) ++next;
    }
  }
  saved.selected.erase(std::unique(saved.selected.begin(), saved.selected.end()),
                       saved.selected.end());
  return saved;
}

// Finds the rows kept by SaveSelection again and returns false, leaving the selection alone, if
// none is found. True means that a row exists in the model, not that the filter shows it.
bool TableWindowParts::RestoreSelection(const SavedSelection& saved) {
  if (!rowIdentity || (saved.selected.empty() && saved.current.isEmpty())) return false;
  QHash<QString, int> wanted;  // identity and occurrence, its row once found (-1 before)
  for (const QString& known : saved.selected) wanted.insert(known, -1);
  if (!saved.current.isEmpty()) wanted.insert(saved.current, -1);
  QHash<QString, int> seen;
  const QAbstractItemModel* model = proxy.sourceModel();
  // Counts the entries still to be found, so the walk ends as soon as the last one is. The current
  // row and an equal selected row share one entry.
  qsizetype missing = wanted.size();
  for (int row = 0; model != nullptr && row < model->rowCount() && missing > 0; ++row) {
    const QString identity = rowIdentity(row);
    // The count goes up for every row passed, wanted or not, to number the occurrences just as
    // SaveSelection did.
    const auto found = wanted.find(Occurrence(identity, seen[identity]++));
    if (found != wanted.end() && found.value() < 0) {
      found.value() = row;
      --missing;
    }
  }
  std::vector<int> rows;
  // Rows that have disappeared are left out, and the others are still selected.
  for (const QString& known : saved.selected) {
    const int row = wanted.value(known, -1);
    if (row >= 0) rows.push_back(row);
  }
  const int current = saved.current.isEmpty() ? -1 : wanted.value(saved.current, -1);
  if (rows.empty() && current < 0) return false;
  const bool wasMoving = moving;
  moving = true;
  SelectSourceRows(rows, current, saved.column);
  moving = wasMoving;
  UpdateCount();
  return true;
}

// Counts from the selection's ranges instead of listing each row, so selecting a whole large table
// stays cheap.
QString TableWindowParts::CountText() const {
  const int all = proxy.sourceModel() != nullptr ? proxy.sourceModel()->rowCount() : 0;
  // Whole rows are selected: the ranges' rows, each counted once.
  std::vector<std::pair<int, int>> ranges;
  for (const QItemSelectionRange& range : view->selectionModel()->selection())
    ranges.emplace_back(range.top(), range.bottom());
  std::sort(ranges.begin(), ranges.end());
  int selected = 0;
  int last = -1;
  for (const auto& [top, bottom] : ranges) {
    // Counting begins after the last row already counted. The ranges 0 to 4, 3 to 6 and 10 to 10
    // add 5, then 2 for rows 5 and 6, then 1, making 8.
    const int from = std::max(top, last + 1);
    if (bottom >= from) selected += bottom - from + 1;
    last = std::max(last, bottom);
  }
  QString text = CountLine(all, proxy.rowCount(), selected);
  if (countSuffix) text += countSuffix();
  return text;
}

void TableWindowParts::UpdateCount() const {
  filterBar->Count()->setText(written_.isEmpty() ? CountText()
                                                 : CountText() + QStringLiteral("　") + written_);
}

void TableWindowParts::WriteThroughDialog(const char* title, const char* fileName,
                                          std::span<const TableWriteType> types,
                                          std::span<const DataSetDocument* const> documents) {
  const std::optional<std::filesystem::path> file = WriteTableThroughDialog(
      &window, QString::fromUtf8(title), QString::fromUtf8(fileName), types, documents);
  // Without a resulting file the count line stays as it is.
  if (!file) return;
  written_ = QDir::toNativeSeparators(FromPath(*file)) + QStringLiteral(" に書き出しました");
  // The timer is made at the first export and used again; its parent context_ deletes it along
  // with these parts.
  if (writtenTimer_ == nullptr) {
    writtenTimer_ = new QTimer(context_.get());
    writtenTimer_->setSingleShot(true);
    QObject::connect(writtenTimer_, &QTimer::timeout, context_.get(), [this] {
      written_.clear();
      UpdateCount();
    });
  }
  // Starting a running timer begins its time anew, so a second export shows its message for the
  // full period.
  writtenTimer_->start(kWrittenShownMs);
  UpdateCount();
}

// A view does not take ownership of its delegate, so the view is made its parent. Each view gets
// its own, as Qt advises against sharing one between views.
void SetUpTableCells(QTableView& view) { view.setItemDelegate(new TableCellDelegate(&view)); }

// For 120 rows, 30 shown and 2 selected this gives "120 件中 30 件（選択 2 件）"; the part in brackets is
// left out when nothing is selected.
QString CountLine(int all, int shown, int selected) {
  QString text = QStringLiteral("%1 件中 %2 件").arg(all).arg(shown);
  if (selected > 0) text += QStringLiteral("（選択 %1 件）").arg(selected);
  return text;
}

QFont StandingFont(const QFont& cellFont) {
  QFont small = cellFont;
  small.setBold(false);
  // Four fifths of the cell's size but at least 6 points: 10 becomes 8, while 7 would be 5.6 and
  // becomes 6. A font sized in pixels reports -1 and so also gets 6.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
  return small;
}

// Returns the first valid background in the order of the array: change mark, colour scale,
// comparison shade, then the ordinary background. An invalid variant means that none applies.
// Reordering the array changes which colour wins, and the fixed positions 0 and 1 used below must
// follow.
QVariant CellBackground(const QModelIndex& index) {
  // One question of the model for all of them: a paint asks it of every cell in sight.
  QModelRoleData roles[] = {QModelRoleData(kChangeMarkRole), QModelRoleData(kColourScaleRole),
                            QModelRoleData(kComparisonShadeRole),
                            QModelRoleData(Qt::BackgroundRole)};
  // The sort and filter in front of a model change none of them: asked of the model itself.
  QModelIndex cell = index;
  // Goes down through any number of stacked proxies until the index belongs to a model that is not
  // a proxy.
  while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(cell.model()))
    cell = proxy->mapToSource(cell);
  cell.multiData(roles);
  // The colour scale goes by the rows shown, which a table's proxy knows: it answers for it,
  // giving the model's own where it has none.
  if (!roles[0].data().isValid() && cell != index) roles[1].setData(index.data(kColourScaleRole));
  for (QModelRoleData& role : roles) {
    if (role.data().isValid()) return std::move(role.data());
  }
  return QVariant();
}

void AddCopyItem(QMenu& menu, const std::function<void()>& copy, bool enabled) {
  QAction* item = menu.addAction(QStringLiteral("コピー(&Y)"), copy);
  item->setShortcut(QKeySequence::Copy);
  item->setShortcutContext(Qt::WidgetShortcut);  // Ctrl+C itself is the table's key
  item->setEnabled(enabled);
}

// Exports exactly the rows and columns handed in, as text in the format chosen in the dialog. A
// document without a file is not exported. The columns parameter hides the member of that name
// here.
void TableWindowParts::WriteShownRows(const char* title, const char* fileName,
                                      const TableShape& shape, const TableModel& model,
                                      std::span<const int> rows,
                                      std::span<const std::size_t> columns,
                                      const DataSetDocument& document) {
  if (!document.HasFile()) return;
  // The lambda refers to the arguments instead of copying them, so the model, rows and columns
  // must stay valid until the dialog call below has returned.
  const std::vector<TableWriteType> types = CsvAndJson([&](TableFormat format) {
    return ShownTableText(shape, format, model, rows, columns, document.Sources());
  });
  const DataSetDocument* const documents[] = {&document};
  WriteThroughDialog(title, fileName, types, documents);
}

}  // namespace qb
