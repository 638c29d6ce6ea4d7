#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QObject;
class QPoint;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QWidget;

namespace qb {

class FrozenTableView;
class TableColumnsMenu;
class UnitTableModel;

// A window of its own that the main window owns (the unit table, the comparison): its caption,
// which is also its accessible name, the dialog font, closing with Esc, and deleting itself
// once closed.
void SetUpOwnedWindow(QWidget& window, const char* caption);

// A table of whole rows that only shows: rows are selected whole, one line of text each, Tab
// leaves the table, and no row header (the values say which unit or which value a row is).
void SetUpRowTable(QTableView& view, const QString& accessibleName);

// The headers of both views of a table window: a click on a column's header calls `click`, and
// the header's menu for the pointer `menu` with the header's view and where it opens; the sort
// indicator shows, none at first.
void SetUpSortHeaders(FrozenTableView& view, QObject* context, const std::function<void(int)>& click,
                      const std::function<void(QTableView*, const QPoint&)>& menu);
// The sort of `proxy` shown in both headers.
void ShowSortIndicator(FrozenTableView& view, const QSortFilterProxyModel& proxy);
// Each column as wide as its longest text or its header and sort arrow, at most `widest`.
void SetWidthsFromContent(QTableView& view, const UnitTableModel& model, int widest);
// The button "列(&O)", whose menu lists the columns and groups of `columns()` each time it opens.
QPushButton* MakeColumnsButton(QWidget& window, const std::function<TableColumnsMenu*()>& columns);

// A UTF-8 text of the program's own (a column's name or group) as Qt holds it.
QString Utf8Text(std::string_view text);

}  // namespace qb
