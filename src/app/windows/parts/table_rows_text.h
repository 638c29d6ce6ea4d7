#pragma once

#include <QString>
#include <cstddef>
#include <span>

class QAbstractItemModel;

namespace qb {

// Rows of a table as tab-separated text for the clipboard, which a spreadsheet pastes as cells:
// a header line of the columns' names, then one line per row of the texts shown, of the columns
// `columns` only. A tab or a line end inside a text becomes a space, so that it splits no cell.
QString RowsAsText(const QAbstractItemModel& model, std::span<const int> rows,
                   std::span<const std::size_t> columns);

}  // namespace qb
