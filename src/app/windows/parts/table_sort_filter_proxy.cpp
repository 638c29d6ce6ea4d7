#include "app/windows/parts/table_sort_filter_proxy.h"

#include <QAccessible>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>

#include "app/windows/parts/colour_scale.h"

namespace qb {
namespace {

// A filter on a number column: a comparison or a range, or nullopt for a plain text.
struct Range {
  std::int64_t low;
  std::int64_t high;
};

std::optional<Range> ParseNumberTest(const QString& folded) {
  static const QRegularExpression compare(QStringLiteral("^(>=|<=|=)\\s*(-?\\d{1,10})$"));
  static const QRegularExpression range(QStringLiteral("^(-?\\d{1,10})\\s*-\\s*(-?\\d{1,10})$"));
  constexpr std::int64_t kLowest = INT32_MIN;
  constexpr std::int64_t kHighest = INT32_MAX;
  if (const QRegularExpressionMatch m = compare.match(folded); m.hasMatch()) {
    const std::int64_t n = m.captured(2).toLongLong();
    if (m.captured(1) == QLatin1String(">=")) return Range{n, kHighest};
    if (m.captured(1) == QLatin1String("<=")) return Range{kLowest, n};
    return Range{n, n};
  }
  if (const QRegularExpressionMatch m = range.match(folded); m.hasMatch()) {
    std::int64_t a = m.captured(1).toLongLong();
    std::int64_t b = m.captured(2).toLongLong();
    if (a > b) std::swap(a, b);
    return Range{a, b};
  }
  return std::nullopt;
}

}  // namespace

TableSortFilterProxy::TableSortFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(kSortKeyRole);
}

void TableSortFilterProxy::setSourceModel(QAbstractItemModel* model) {
  if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
  keysColumn_ = -1;
  folded_ = dynamic_cast<const FoldedTextSource*>(model);
  // Before the proxy takes the new rows, which it sorts at once.
  if (model != nullptr) {
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { keysColumn_ = -1; });
  }
  QSortFilterProxyModel::setSourceModel(model);
}

void TableSortFilterProxy::sort(int column, Qt::SortOrder order) {
  keysColumn_ = -1;
  // The model's own order is ascending by row.
  QSortFilterProxyModel::sort(column, column < 0 ? Qt::AscendingOrder : order);
}

void TableSortFilterProxy::SortAfterClick(int column) {
  if (column != sortColumn()) {
    sort(column, Qt::AscendingOrder);
  } else if (sortOrder() == Qt::AscendingOrder) {
    sort(column, Qt::DescendingOrder);
  } else {
    sort(-1);
  }
}

void TableSortFilterProxy::ReadKeys(int column) const {
  const QAbstractItemModel* model = sourceModel();
  const int rows = model->rowCount();
  keys_.resize(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row)
    keys_[row] = model->index(row, column).data(kSortKeyRole).toLongLong();
  keysColumn_ = column;
}

bool TableSortFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (keysColumn_ != left.column()) ReadKeys(left.column());
  const std::int64_t a = keys_[left.row()];
  const std::int64_t b = keys_[right.row()];
  if (a != b) return a < b;
  // Ties keep the model's order both ways: descending asks whether right < left.
  return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}

void TableSortFilterProxy::SetFilter(const QString& text, int scope) {
  const QAbstractItemModel* model = sourceModel();
  if (scope != kAllColumns && (model == nullptr || scope < 0 || scope >= model->columnCount()))
    scope = 0;
  filterText_ = text;
  filterScope_ = scope;
  needle_ = FoldedText(text).trimmed();
  numberTest_.reset();
  const bool numbers =
      scope != kAllColumns && model != nullptr &&
      (numberColumns_.empty()
           ? model->headerData(scope, Qt::Horizontal, kNumberColumnRole).toBool()
           : static_cast<std::size_t>(scope) < numberColumns_.size() && numberColumns_[scope]);
  if (numbers) {
    if (const std::optional<Range> range = ParseNumberTest(needle_))
      numberTest_ = NumberTest{range->low, range->high};
  }
  // "=" and a text: a cell that shows exactly that text, unfolded; "=" alone: an empty cell. (In
  // a number column "=5" is the comparison above, which is the same.)
  exact_.reset();
  if (!numberTest_ && text.startsWith(u'=')) exact_ = text.mid(1);
  Refilter();
}

void TableSortFilterProxy::SetRowTest(std::function<bool(int sourceRow)> test) {
  rowTest_ = std::move(test);
  Refilter();
}

void TableSortFilterProxy::Refilter() {
  // The rows shown go and come back as a whole, two changes of the views, rather than run by
  // run: a filter that keeps every fourth row would make hundreds of runs, each a change of
  // every view. (A layout change would make the views measure every column's header again.)
  // Past some tens of thousands of rows even those two cost the views more than a reset: the
  // columns stay the same, so a view's header keeps their widths, order and hidden ones through
  // it, and the windows choose their rows again after either.
  if (sourceModel() != nullptr && sourceModel()->rowCount() > kResetPastRows) {
    beginResetModel();
    endResetModel();
    return;
  }
  acceptNone_ = true;
  invalidateRowsFilter();
  acceptNone_ = false;
  invalidateRowsFilter();
}

bool TableSortFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (acceptNone_) return false;
  if (rowTest_ && !rowTest_(sourceRow)) return false;
  if (needle_.isEmpty()) return true;
  const QAbstractItemModel* model = sourceModel();
  if (exact_) {
    const auto shows = [&](int column) {
      return model->index(sourceRow, column, sourceParent).data().toString() == *exact_;
    };
    if (filterScope_ != kAllColumns) return shows(filterScope_);
    const int columns = model->columnCount(sourceParent);
    for (int column = 0; column < (dataColumns_ >= 0 ? std::min(columns, dataColumns_) : columns);
         ++column) {
      if (shows(column)) return true;
    }
    return false;
  }
  if (folded_ != nullptr && !sourceParent.isValid()) {
    if (filterScope_ == kAllColumns) return folded_->RowContains(sourceRow, needle_);
    if (!numberTest_) return folded_->CellContains(sourceRow, filterScope_, needle_);
  }
  if (filterScope_ == kAllColumns) {
    return model->index(sourceRow, 0, sourceParent)
        .data(kRowFoldedTextRole)
        .toString()
        .contains(needle_);
  }
  const QModelIndex cell = model->index(sourceRow, filterScope_, sourceParent);
  if (numberTest_) {
    const std::int64_t n = cell.data(kSortKeyRole).toLongLong();
    return n >= numberTest_->low && n <= numberTest_->high;
  }
  return cell.data(kFoldedTextRole).toString().contains(needle_);
}

QVariant TableSortFilterProxy::data(const QModelIndex& index, int role) const {
  const bool scaled = colourScale_ != nullptr && colourScale_->On() &&
                      (role == kColourScaleRole || role == Qt::AccessibleDescriptionRole ||
                       role == Qt::ToolTipRole);
  if (!scaled || !index.isValid()) return QSortFilterProxyModel::data(index, role);
  const int row = mapToSource(index).row();
  if (role == kColourScaleRole) {
    const QVariant background = colourScale_->Background(row, index.column());
    return background.isValid() ? background : QSortFilterProxyModel::data(index, role);
  }
  const QVariant own = QSortFilterProxyModel::data(index, role);
  const QString standing = colourScale_->Standing(row, index.column());
  if (standing.isEmpty()) return own;
  // The tooltip says it beside the value, the description on its own (the value is the text).
  QString words = role == Qt::ToolTipRole
                      ? QSortFilterProxyModel::data(index, Qt::DisplayRole).toString() +
                            QStringLiteral("（") + standing + QStringLiteral("）")
                      : standing;
  if (own.isValid() && !own.toString().isEmpty()) words = own.toString() + u'\n' + words;
  return words;
}

void TableSortFilterProxy::LetPersistentIndexesGo() {
  if (!QAccessible::isActive()) return;
  beginResetModel();
  endResetModel();
}

int TableSortFilterProxy::SourceRow(int row) const { return mapToSource(index(row, 0)).row(); }

int TableSortFilterProxy::RowOf(int sourceRow) const {
  if (sourceModel() == nullptr) return -1;
  return mapFromSource(sourceModel()->index(sourceRow, 0)).row();
}

}  // namespace qb
