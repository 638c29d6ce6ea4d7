/*
 * Holds the values of a data set, with each distinct text stored once, and serves them to the
 * views by lookup. Refill takes the rows from a collector, turns each value into a cell of two
 * integers (a sort key and an index into texts_) and ends in Sort, which orders all units into
 * sorted_. Filtered picks from sorted_, and ShowRows publishes the result as shown_, with rowOf_
 * as its inverse. Sort and SetFilter enter the same path further along. Ranks, sort keys and row
 * keys are made on first need and dropped by Refill.
 */
#include "app/unit_table_model.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "platform/codec.h"

namespace qb {
namespace {

// Keeps the cells of one unit apart in its filter text: nothing a player types folds to it.
constexpr char16_t kCellSeparator = u'\x1F';

// The needle and the cell texts both pass through here, so they compare alike: full-width "ＡＢ" and
// plain "AB" both become "ab". The ASCII test only saves the normalisation; the result is the
// same.
QString Folded(const QString& text) {
  bool ascii = true;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  }
  // Normalisation leaves plain ASCII as it is.
  if (ascii) return text.toLower();
  return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

QString ColumnName(int column) {
  const std::string_view name = TableColumns()[static_cast<std::size_t>(column)].name;
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// A filter on a number column: a comparison or a range, or nullopt for a plain text.
struct NumberTest {
  std::int64_t low;
  std::int64_t high;
};

// Expects folded text, where a full-width ">=" has already become the plain one. At most ten
// digits are taken, which fit 64 bits without overflow. "10-20" gives 10 to 20 and "-10--5" gives
// -10 to -5, while "50" or "-5" alone matches neither pattern and is left to the text search.
std::optional<NumberTest> ParseNumberTest(const QString& folded) {
  static const QRegularExpression compare(QStringLiteral("^(>=|<=|=)\\s*(-?\\d{1,10})$"));
  static const QRegularExpression range(QStringLiteral("^(-?\\d{1,10})\\s*-\\s*(-?\\d{1,10})$"));
  constexpr std::int64_t kLowest = INT32_MIN;
  constexpr std::int64_t kHighest = INT32_MAX;
  if (const QRegularExpressionMatch m = compare.match(folded); m.hasMatch()) {
    const std::int64_t n = m.captured(2).toLongLong();
    if (m.captured(1) == QLatin1String(">=")) return NumberTest{n, kHighest};
    if (m.captured(1) == QLatin1String("<=")) return NumberTest{kLowest, n};
    return NumberTest{n, n};
  }
  if (const QRegularExpressionMatch m = range.match(folded); m.hasMatch()) {
    std::int64_t a = m.captured(1).toLongLong();
    std::int64_t b = m.captured(2).toLongLong();
    if (a > b) std::swap(a, b);
    return NumberTest{a, b};
  }
  return std::nullopt;
}

}  // namespace

UnitTableModel::UnitTableModel(QObject* parent)
    : QAbstractTableModel(parent),
      columns_(static_cast<int>(TableColumns().size())),
      kinds_(TableColumns().size(), TableValueKind::kText),
      filterScope_(NameColumn()) {}

int UnitTableModel::NameColumn() {
  static const int column = [] {
    const std::vector<TableColumn>& columns = TableColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].name == "名前") return static_cast<int>(i);
    }
    return 0;
  }();
  return column;
}

// Rebuilds everything derived from the values, then lets Sort order, filter and show them.
// `collect` has to call its sink before it returns, since the lookup tables the sink uses are
// locals of this call.
void UnitTableModel::Refill(const std::function<void(const UnitValuesSink&)>& collect,
                            int expectedUnits) {
  // The old rows are taken from the views first, while the cells behind them still exist.
  if (!shown_.empty()) {
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(shown_.size()) - 1);
    shown_.clear();
    endRemoveRows();
  }
  units_ = 0;
  cells_.clear();
  texts_.clear();
  sortKeys_.clear();
  ranked_.assign(static_cast<std::size_t>(columns_), false);
  rowKeys_.clear();
  longest_.assign(static_cast<std::size_t>(columns_), -1);

  cells_.reserve(static_cast<std::size_t>(std::max(expectedUnits, 0)) *
                 static_cast<std::size_t>(columns_));
  std::unordered_map<std::string, std::int32_t> textIds;
  // Most numbers of the sheet are small: those find their text by index, the rest by hash.
  constexpr std::int32_t kSmallest = -1024;
  constexpr std::int32_t kLargest = 65535;
  // One slot per number from -1024 to 65535, 66560 in all: -1024 sits at index 0 and 0 at index
  // 1024. A slot holds -1 until its number first occurs.
  std::vector<std::int32_t> smallNumberIds(static_cast<std::size_t>(kLargest - kSmallest + 1), -1);
  std::unordered_map<std::int32_t, std::int32_t> numberIds;
  std::int32_t flagIds[2] = {-1, -1};
  const auto addText = [this](std::string bytes, QString shown) {
    Text text{std::move(bytes), std::move(shown), QString()};
    text.folded = Folded(text.shown);
    texts_.push_back(std::move(text));
    return static_cast<std::int32_t>(texts_.size() - 1);
  };
  // Digits need no normalising, and a number's value is its own.
  const auto addNumber = [this](std::int32_t number) {
    const QString digits = QString::number(number);
    texts_.push_back(Text{std::string(), digits, digits});
    return static_cast<std::int32_t>(texts_.size() - 1);
  };
  collect([&](const std::vector<TableValue>& values) {
    // The first unit fixes the kind of each column; later units must have the same kind there,
    // because Values() reads the cells by it.
    if (units_ == 0) {
      for (int c = 0; c < columns_; ++c) kinds_[c] = values[c].kind;
    }
    for (int c = 0; c < columns_; ++c) {
      const TableValue& value = values[c];
      Cell cell;
      switch (value.kind) {
        case TableValueKind::kText: {
          // Keyed by the raw bytes, so a text is decoded and folded once however many units hold
          // it. The cell's key stays 0 until RankColumn gives the text a place.
          auto [found, added] = textIds.try_emplace(value.text, 0);
          if (added) found->second = addText(value.text, FromCp932(value.text));
          cell.text = found->second;
          break;
        }
        case TableValueKind::kNumber: {
          cell.key = value.number;
          std::int32_t* id = nullptr;
          if (value.number >= kSmallest && value.number <= kLargest) {
            id = &smallNumberIds[static_cast<std::size_t>(value.number - kSmallest)];
          } else {
            id = &numberIds.try_emplace(value.number, -1).first->second;
          }
          if (*id < 0) *id = addNumber(value.number);
          cell.text = *id;
          break;
        }
        case TableValueKind::kFlag: {
          cell.key = value.flag ? 1 : 0;
          std::int32_t& id = flagIds[cell.key];
          if (id < 0) id = addText({}, value.flag ? QStringLiteral("○") : QString());
          cell.text = id;
          break;
        }
      }
      cells_.push_back(cell);
      int& longest = longest_[c];
      if (longest < 0 || texts_[cell.text].shown.size() > Shown(longest, c).size())
        longest = units_;
    }
    ++units_;
  });
  // Both need their full size before Sort runs: RankColumn fills sortKeys_ by text index and
  // ShowRows writes rowOf_ by unit.
  sortKeys_.resize(texts_.size());
  rowOf_.assign(static_cast<std::size_t>(units_), -1);
  Sort(sortColumn_, order_);
}

// Replaces the key of each cell in a text column by its text's rank, so that Sort can compare
// integers for every kind of column. Numbers and flags already hold their value as key and are
// left alone.
void UnitTableModel::RankColumn(int column) {
  if (ranked_[column] || kinds_[column] != TableValueKind::kText) return;
  ranked_[column] = true;
  if (!collator_) collator_.emplace(QLocale(QLocale::Japanese, QLocale::Japan));
  std::vector<std::int32_t> ids;
  std::vector<bool> seen(texts_.size(), false);
  for (int unit = 0; unit < units_; ++unit) {
    const std::int32_t id = At(unit, column).text;
    if (seen[id]) continue;
    seen[id] = true;
    ids.push_back(id);
    if (!sortKeys_[id]) sortKeys_[id].emplace(collator_->sortKey(texts_[id].shown));
  }
  const auto compare = [&](std::int32_t a, std::int32_t b) {
    return sortKeys_[a]->compare(*sortKeys_[b]);
  };
  std::sort(ids.begin(), ids.end(),
            [&](std::int32_t a, std::int32_t b) { return compare(a, b) < 0; });
  // Texts the collation holds equal share a place, so that their units keep list order.
  std::vector<std::int32_t> rank(texts_.size(), 0);
  // Four sorted texts of which the second and third collate equal get the ranks 0, 1, 1, 3.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    rank[ids[i]] =
        i > 0 && compare(ids[i - 1], ids[i]) == 0 ? rank[ids[i - 1]] : static_cast<std::int32_t>(i);
  }
  for (int unit = 0; unit < units_; ++unit) {
    Cell& cell = cells_[unit * columns_ + column];
    cell.key = rank[cell.text];
  }
}

// Builds the cache behind a const call: Refill empties it, the first search over all columns fills
// it. Cells "ab" and "5" become "ab", separator, "5", separator, so a search for "b5" does not
// match across the two.
void UnitTableModel::MakeRowKeys() const {
  if (!rowKeys_.empty() || units_ == 0) return;
  rowKeys_.resize(static_cast<std::size_t>(units_));
  for (int unit = 0; unit < units_; ++unit) {
    QString& key = rowKeys_[unit];
    qsizetype length = 0;
    for (int c = 0; c < columns_; ++c) length += texts_[At(unit, c).text].folded.size() + 1;
    key.reserve(length);
    for (int c = 0; c < columns_; ++c) {
      key += texts_[At(unit, c).text].folded;
      key += QChar(kCellSeparator);
    }
  }
}

// A column out of range and the list order both end as column -1 with kList, so sortColumn_ and
// order_ agree.
void UnitTableModel::Sort(int column, Order order) {
  if (column < 0 || column >= columns_) order = Order::kList;
  if (order == Order::kList) column = -1;
  sortColumn_ = column;
  order_ = order;
  // Has to come before the sort: an unranked text column holds 0 in every key and would stay in
  // list order.
  if (column >= 0) RankColumn(column);
  sorted_.resize(static_cast<std::size_t>(units_));
  std::iota(sorted_.begin(), sorted_.end(), 0);
  // Always from list order with a stable sort: ties keep list order, whatever came before.
  if (order == Order::kAscending) {
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&](int a, int b) { return At(a, column).key < At(b, column).key; });
  } else if (order == Order::kDescending) {
    // The comparison is turned round, not the ascending result, which would reverse the ties as
    // well: keys 5, 3, 5 of units 0, 1, 2 give the order 0, 2, 1.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&](int a, int b) { return At(a, column).key > At(b, column).key; });
  }
  ShowRows(Filtered());
}

void UnitTableModel::SetFilter(const QString& text, int scope) {
  if (scope != kAllColumns && (scope < 0 || scope >= columns_)) scope = NameColumn();
  filterText_ = text;
  filterScope_ = scope;
  ShowRows(Filtered());
}

// Takes units out of sorted_ in its order, so the result needs no sorting. A filter of blanks
// alone counts as none.
std::vector<int> UnitTableModel::Filtered() const {
  const QString needle = Folded(filterText_).trimmed();
  if (needle.isEmpty()) return sorted_;
  std::vector<int> rows;
  rows.reserve(sorted_.size());
  if (filterScope_ == kAllColumns) {
    MakeRowKeys();
    for (const int unit : sorted_) {
      if (rowKeys_[unit].contains(needle)) rows.push_back(unit);
    }
    return rows;
  }
  const int column = filterScope_;
  if (IsNumberColumn(column)) {
    // "=5" keeps only the value 5; a plain "5" is no number test and falls through to the text
    // search, where 15 and 50 match too.
    if (const std::optional<NumberTest> test = ParseNumberTest(needle)) {
      for (const int unit : sorted_) {
        const std::int64_t n = At(unit, column).key;
        if (n >= test->low && n <= test->high) rows.push_back(unit);
      }
      return rows;
    }
  }
  for (const int unit : sorted_) {
    if (texts_[At(unit, column).text].folded.contains(needle)) rows.push_back(unit);
  }
  return rows;
}

// The shown rows change as a whole: same rows in another order keep the views' selection and
// current cell with the units they belong to; another set of rows is removed and inserted, so
// that the columns (their widths, the hidden ones) stay as they are.
void UnitTableModel::ShowRows(std::vector<int> rows) {
  // Only the counts are compared, so a filter that swaps units but keeps their number also comes
  // this way; an index whose unit has left the table then becomes invalid.
  if (rows.size() == shown_.size()) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> unitsBefore;
    unitsBefore.reserve(before.size());
    // Rows are turned into units while shown_ still has the old order; afterwards the same row
    // numbers mean other units.
    for (const QModelIndex& index : before) unitsBefore.push_back(UnitAt(index.row()));
    shown_ = std::move(rows);
    std::fill(rowOf_.begin(), rowOf_.end(), -1);
    for (std::size_t row = 0; row < shown_.size(); ++row)
      rowOf_[shown_[row]] = static_cast<int>(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
      const int row = unitsBefore[i] >= 0 ? rowOf_[unitsBefore[i]] : -1;
      after.append(row >= 0 ? index(row, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return;
  }
  if (!shown_.empty()) {
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(shown_.size()) - 1);
    shown_.clear();
    endRemoveRows();
  }
  std::fill(rowOf_.begin(), rowOf_.end(), -1);
  // rowOf_ is ready before the insertion is announced, so a slot that reacts to it can already
  // call RowOf.
  for (std::size_t row = 0; row < rows.size(); ++row) rowOf_[rows[row]] = static_cast<int>(row);
  if (rows.empty()) return;
  beginInsertRows(QModelIndex(), 0, static_cast<int>(rows.size()) - 1);
  shown_ = std::move(rows);
  endInsertRows();
}

int UnitTableModel::UnitAt(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < shown_.size() ? shown_[row] : -1;
}

int UnitTableModel::RowOf(int unit) const { return unit >= 0 && unit < units_ ? rowOf_[unit] : -1; }

// Unchecked: unit and column must be in range. The reference points into texts_ and lasts until
// the next Refill.
const QString& UnitTableModel::Shown(int unit, int column) const {
  return texts_[At(unit, column).text].shown;
}

bool UnitTableModel::SameValue(int unitA, int unitB, int column) const {
  // Distinct values have distinct texts: texts are kept once per byte sequence, numbers once
  // per value.
  return At(unitA, column).text == At(unitB, column).text;
}

// Gives back the values Refill took in: texts as their original bytes, not as the decoded text the
// views show.
void UnitTableModel::Values(int unit, std::vector<TableValue>& values) const {
  values.resize(static_cast<std::size_t>(columns_));
  for (int c = 0; c < columns_; ++c) {
    TableValue& value = values[c];
    const Cell& cell = At(unit, c);
    value = TableValue{};
    value.kind = kinds_[c];
    switch (value.kind) {
      case TableValueKind::kText:
        value.text = texts_[cell.text].bytes;
        break;
      case TableValueKind::kNumber:
        // RankColumn skips number columns, so the key is still the number itself.
        value.number = cell.key;
        break;
      case TableValueKind::kFlag:
        value.flag = cell.key != 0;
        break;
    }
  }
}

int UnitTableModel::LongestIn(int column) const {
  return column >= 0 && column < columns_ ? longest_[column] : -1;
}

bool UnitTableModel::IsNumberColumn(int column) const {
  return column >= 0 && column < columns_ && kinds_[column] == TableValueKind::kNumber;
}

int UnitTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int UnitTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant UnitTableModel::data(const QModelIndex& index, int role) const {
  const int unit = UnitAt(index.row());
  if (unit < 0 || index.column() < 0 || index.column() >= columns_) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return Shown(unit, index.column());
    case Qt::TextAlignmentRole:
      switch (kinds_[index.column()]) {
        case TableValueKind::kText:
          return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case TableValueKind::kNumber:
          return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case TableValueKind::kFlag:
          return QVariant(Qt::AlignCenter);
      }
      return QVariant();
    case kUnitRole:
      return unit;
    default:
      return QVariant();
  }
}

QVariant UnitTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return QVariant();
  if (role == Qt::DisplayRole) return ColumnName(section);
  if (role == Qt::ToolTipRole) {
    const std::string_view group = TableColumns()[static_cast<std::size_t>(section)].group;
    return QString::fromUtf8(group.data(), static_cast<qsizetype>(group.size()));
  }
  return QVariant();
}

}  // namespace qb
