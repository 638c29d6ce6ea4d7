/*
 * Holds the set-up that table windows share: the window itself, a read-only table of rows, its
 * sortable headers, the column widths and the columns button. The header functions treat the main
 * view and its frozen companion alike, so that a click or a sort arrow works the same in both.
 * Behaviour comes in as callbacks, and SetUpSortHeaders ties them to a context object whose
 * destruction also ends the connections.
 */
#include "app/owned_window.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "app/unit_table_model.h"
#include "platform/dialog.h"
#include "platform/frozen_table_view.h"
#include "platform/table_columns_menu.h"

namespace qb {

void SetUpOwnedWindow(QWidget& window, const char* caption) {
  // The window is deleted after it closes, so a pointer kept to it should be one that notices,
  // such as a QPointer.
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setWindowTitle(QString::fromUtf8(caption));
  window.setAccessibleName(QString::fromUtf8(caption));
  QFont font(window.font());
  font.setFamilies(Dialog::FontFamilies());
  font.setPointSize(9);
  window.setFont(font);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
}

void SetUpRowTable(QTableView& view, const QString& accessibleName) {
  view.setAccessibleName(accessibleName);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setTabKeyNavigation(false);
  view.setWordWrap(false);
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
}

void SetUpSortHeaders(FrozenTableView& view, QObject* context, const std::function<void(int)>& click,
                      const std::function<void(QTableView*, const QPoint&)>& menu) {
  for (QTableView* table : {static_cast<QTableView*>(&view), view.Frozen()}) {
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 stands for no sorted column, so no arrow shows until ShowSortIndicator finds a
    // sort.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QHeaderView::sectionClicked, context, click);
    QObject::connect(header, &QWidget::customContextMenuRequested, context,
                     [menu, table](const QPoint& at) { menu(table, at); });
  }
}

void ShowSortIndicator(FrozenTableView& view, const QSortFilterProxyModel& proxy) {
  for (QTableView* table : {static_cast<QTableView*>(&view), view.Frozen()}) {
    table->horizontalHeader()->setSortIndicator(proxy.sortColumn(), proxy.sortOrder());
  }
}

void SetWidthsFromContent(QTableView& view, const UnitTableModel& model, int widest) {
  const QFontMetrics metrics(view.font());
  // With a '0' 7 pixels wide the padding is 22; a longest text of 150 gives 172, which beats a
  // header of 60 + 20, and a limit of 260 leaves it at 172. A column without a longest row counts
  // as content 0.
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  const QFontMetrics headerMetrics(view.horizontalHeader()->font());
  for (int c = 0; c < model.columnCount(); ++c) {
    // The longest text of the column stands for its widest.
    const int longest = model.LongestIn(c);
    const int content = longest >= 0 ? metrics.horizontalAdvance(model.Shown(longest, c)) : 0;
    const QString name = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int header = headerMetrics.horizontalAdvance(name) + 20;  // and the sort arrow
    view.setColumnWidth(c, std::min(std::max(content + padding, header), widest));
  }
}

QPushButton* MakeColumnsButton(QWidget& window, const std::function<TableColumnsMenu*()>& columns) {
  auto* button = new QPushButton(QStringLiteral("列(&O)"), &window);
  button->setAccessibleName(QStringLiteral("列"));
  auto* menu = new QMenu(button);
  button->setMenu(menu);
  // Emptied and filled at each opening, so the items follow the present state. columns() is called
  // only then, so the button can be made before the columns menu exists.
  QObject::connect(menu, &QMenu::aboutToShow, button, [menu, columns] {
    menu->clear();
    columns()->AddItems(*menu, -1);
  });
  return button;
}

QString Utf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qb
