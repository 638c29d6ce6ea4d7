/*
 * Builds the clipboard text by sending the header and each row through the same line builder, so
 * their cells line up in the order of the given columns.
 */
#include "app/windows/parts/table_rows_text.h"

#include <QAbstractItemModel>

namespace qb {
namespace {

// Replaces character by character, so a CR LF pair becomes two spaces.
QString CopiedCell(QString text) {
  for (QChar& c : text) {
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  }
  return text;
}

}  // namespace

QString RowsAsText(const QAbstractItemModel& model, std::span<const int> rows,
                   std::span<const std::size_t> columns) {
  QString text;
  const auto line = [&](const auto& cell) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Tabs go between cells only: two columns give "a", tab, "b", line end.
      if (i > 0) text += u'\t';
      text += CopiedCell(cell(static_cast<int>(columns[i])));
    }
    text += u'\n';
  };
  line([&](int column) { return model.headerData(column, Qt::Horizontal).toString(); });
  for (const int row : rows) {
    line([&](int column) { return model.index(row, column).data().toString(); });
  }
  return text;
}

}  // namespace qb
