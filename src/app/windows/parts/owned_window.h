#pragma once

#include <QString>
#include <string_view>

class QTableView;
class QWidget;

namespace qb {

// A window of its own that the main window owns (the unit table, the comparison): its caption,
// which is also its accessible name, the dialog font, closing with Esc, and deleting itself
// once closed.
void SetUpOwnedWindow(QWidget& window, const char* caption);

// A table of whole rows that only shows: rows are selected whole, one line of text each, Tab
// leaves the table, and no row header (the values say which unit or which value a row is).
void SetUpRowTable(QTableView& view, const QString& accessibleName);

// A UTF-8 text of the program's own (a column's name or group) as Qt holds it.
QString Utf8Text(std::string_view text);

}  // namespace qb
