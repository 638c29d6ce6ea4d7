/*
 * Keeps a table as a grid of small cells that point into one pool of distinct texts, so a value
 * that occurs in many units is decoded, folded and collated once. Refill builds a whole new store
 * through MakeValues, and Share swaps in one built elsewhere. After that, painting, sorting and
 * filtering look cells up, while sort ranks, folded texts and row keys are added on first demand.
 * Const methods write these late parts into the store behind the shared pointer, so models that
 * share a store share them too.
 */
#include "app/windows/parts/table_model.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "app/windows/parts/table_sort_filter_proxy.h"
#include "platform/codec.h"

namespace qb {
namespace {

// Keeps the cells of one unit apart in its filter text: nothing a player types folds to it.
constexpr char16_t kCellSeparator = u'\x1F';

// The length is passed on, so the view needs no terminating zero.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TableModel::TableModel(QObject* parent)
    : TableModel(TableColumns(), TableTexts::kCodePage932, parent) {}

TableModel::TableModel(const std::vector<TableColumn>& columns, TableTexts texts, QObject* parent)
    : QAbstractTableModel(parent),
      columnList_(columns),
      textForm_(texts),
      columns_(static_cast<int>(columns.size())),
      store_(std::make_shared<Store>()) {
  // Gives each column a kind before the first fill, so that IsNumberColumn can index kinds while
  // the table is still empty.
  store_->kinds.assign(columns.size(), TableValueKind::kText);
}

// A null store or one of another column count is ignored and the present values stay. Cells are
// found at unit * columns_ + column, so a store of another width would give values of the wrong
// unit and column.
void TableModel::Share(std::shared_ptr<Store> values) {
  if (values == nullptr || values->kinds.size() != static_cast<std::size_t>(columns_)) return;
  beginResetModel();
  store_ = std::move(values);
  endResetModel();
}

int TableModel::NameColumn() {
  // The search runs on the first call only; without a column of that name the answer is column 0.
  static const int column = [] {
    const std::vector<TableColumn>& columns = TableColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].name == "名前") return static_cast<int>(i);
    }
    return 0;
  }();
  return column;
}

void TableModel::Refill(const std::function<void(const UnitValuesSink&)>& collect,
                        int expectedUnits) {
  // The reset opens before collect runs and closes once store_ holds the finished values, so views
  // are told to read again only after the fill is whole.
  beginResetModel();
  // A new store: a table that shares the last one keeps it.
  store_ = MakeValues(columnList_, textForm_, collect, expectedUnits);
  endResetModel();
}

std::shared_ptr<TableModel::Store> TableModel::MakeValues(
    const std::vector<TableColumn>& columnList, TableTexts texts,
    const std::function<void(const UnitValuesSink&)>& collect, int expectedUnits) {
  const auto columns = static_cast<int>(columnList.size());
  auto made = std::make_shared<Store>();
  Store& store = *made;
  store.kinds.assign(static_cast<std::size_t>(columns), TableValueKind::kText);
  store.ranked.assign(static_cast<std::size_t>(columns), false);
  store.longest.assign(static_cast<std::size_t>(columns), -1);

  // A negative expectation counts as 0 here; cast to an unsigned size it would ask for an enormous
  // reservation.
  store.cells.reserve(static_cast<std::size_t>(std::max(expectedUnits, 0)) *
                      static_cast<std::size_t>(columns));
  // Keyed by the raw bytes, not the decoded text: two byte sequences that decode alike keep
  // separate entries, and Values can hand back the exact bytes.
  std::unordered_map<std::string, std::int32_t> textIds;
  // Most numbers of the sheet are small: those find their text by index, the rest by hash.
  constexpr std::int32_t kSmallest = -1024;
  constexpr std::int32_t kLargest = 65535;
  // One slot per number from kSmallest to kLargest, -1 until that number is first met. The slot is
  // the number less kSmallest: -1024 is at 0, 0 at 1024 and 65535 at 66559, the last.
  std::vector<std::int32_t> smallNumberIds(static_cast<std::size_t>(kLargest - kSmallest + 1), -1);
  std::unordered_map<std::int32_t, std::int32_t> numberIds;
  std::int32_t flagIds[2] = {-1, -1};
  // Returns the index of the new text. Cells hold indexes rather than pointers because the vector
  // may move its elements as it grows.
  const auto addText = [&store](std::string bytes, QString shown) {
    store.texts.push_back(Text{std::move(bytes), std::move(shown), std::nullopt});
    return static_cast<std::int32_t>(store.texts.size() - 1);
  };
  // Digits need no normalising, and a number's value is its own.
  const auto addNumber = [&store](std::int32_t number) {
    const QString digits = QString::number(number);
    store.texts.push_back(Text{std::string(), digits, digits});
    return static_cast<std::int32_t>(store.texts.size() - 1);
  };
  const auto shownLength = [&store, columns](int unit, int column) {
    return store.texts[store.cells[unit * columns + column].text].shown.size();
  };
  collect([&](const std::vector<TableValue>& values) {
    // The first unit settles the kind of each column. Later units must bring the same kinds in the
    // same order, because alignment, ranking and Values go by the column's kind and not by the
    // cell's.
    if (store.units == 0) {
      for (int c = 0; c < columns; ++c) store.kinds[c] = values[c].kind;
    }
    for (int c = 0; c < columns; ++c) {
      const TableValue& value = values[c];
      Cell cell;
      switch (value.kind) {
        case TableValueKind::kText: {
          auto [found, added] = textIds.try_emplace(value.text, 0);
          // The 0 put in by try_emplace is only a placeholder; a new text gets its real index
          // here, and a known one is not decoded again.
          if (added) {
            found->second = addText(
                value.text, texts == TableTexts::kUtf8 ? Utf8(value.text) : FromCp932(value.text));
          }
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
          // The key doubles as the index into flagIds, so the whole table needs at most two flag
          // texts, one of them empty.
          std::int32_t& id = flagIds[cell.key];
          if (id < 0) id = addText({}, value.flag ? QStringLiteral("○") : QString());
          cell.text = id;
          break;
        }
      }
      store.cells.push_back(cell);
      // The cell is already stored and store.units is still this unit's own index, so both sides
      // can be compared. Only a strictly longer text takes over: with lengths 3, 5, 5 the answer
      // stays unit 1.
      int& longest = store.longest[c];
      if (longest < 0 || store.texts[cell.text].shown.size() > shownLength(longest, c))
        longest = store.units;
    }
    ++store.units;
  });
  // One empty slot per text, now that their number is final; RankColumn fills them by text index.
  store.sortKeys.resize(store.texts.size());
  return made;
}

// Works only on text columns: numbers and flags already sort by their key, and replacing it would
// lose the value that Values reads from there.
void TableModel::RankColumn(int column) const {
  if (store_->ranked[column] || store_->kinds[column] != TableValueKind::kText) return;
  store_->ranked[column] = true;
  if (!store_->collator) store_->collator.emplace(QLocale(QLocale::Japanese, QLocale::Japan));
  std::vector<std::int32_t> ids;
  std::vector<bool> seen(store_->texts.size(), false);
  for (int unit = 0; unit < store_->units; ++unit) {
    const std::int32_t id = At(unit, column).text;
    // Each distinct text is ranked once, however many units hold it. Its sort key stays in the
    // store, so another column with the same text reuses it.
    if (seen[id]) continue;
    seen[id] = true;
    ids.push_back(id);
    if (!store_->sortKeys[id])
      store_->sortKeys[id].emplace(store_->collator->sortKey(store_->texts[id].shown));
  }
  const auto compare = [&](std::int32_t a, std::int32_t b) {
    return store_->sortKeys[a]->compare(*store_->sortKeys[b]);
  };
  std::sort(ids.begin(), ids.end(),
            [&](std::int32_t a, std::int32_t b) { return compare(a, b) < 0; });
  // Texts the collation holds equal share a place, so that their units keep list order.
  std::vector<std::int32_t> rank(store_->texts.size(), 0);
  // A text equal to the one before takes that one's rank, any other its own position. For sorted
  // texts A, B, B', C where B and B' collate equal, the ranks are 0, 1, 1, 3; the gap does no
  // harm, as only the order counts.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    rank[ids[i]] =
        i > 0 && compare(ids[i - 1], ids[i]) == 0 ? rank[ids[i - 1]] : static_cast<std::int32_t>(i);
  }
  for (int unit = 0; unit < store_->units; ++unit) {
    Cell& cell = store_->cells[unit * columns_ + column];
    cell.key = rank[cell.text];
  }
}

// Built for one unit at a time. A null string marks a key not yet made; the separators keep a
// finished key from being null even when all its cells are empty.
const QString& TableModel::RowKey(int unit) const {
  if (store_->rowKeys.empty()) store_->rowKeys.resize(static_cast<std::size_t>(store_->units));
  QString& key = store_->rowKeys[unit];
  if (!key.isNull()) return key;
  qsizetype length = 0;
  // Adds up the final length first, one extra per cell for the separator: cells of 3 and 2
  // characters reserve 7, so appending need not grow the string.
  for (int c = 0; c < columns_; ++c) length += Folded(At(unit, c).text).size() + 1;
  key.reserve(length);
  for (int c = 0; c < columns_; ++c) {
    key += Folded(At(unit, c).text);
    key += QChar(kCellSeparator);
  }
  return key;
}

// The reference points into the store, so it holds only as long as that store does.
const QString& TableModel::Folded(std::int32_t text) const {
  Text& held = store_->texts[static_cast<std::size_t>(text)];
  if (!held.folded) held.folded = FoldedText(held.shown);
  return *held.folded;
}

bool TableModel::CellContains(int row, int column, QStringView needle) const {
  if (row < 0 || row >= store_->units || column < 0 || column >= columns_) return false;
  return Folded(At(row, column).text).contains(needle);
}

// Because of the separators in the row key, cells "ab" and "cd" do not match a search for "bc".
bool TableModel::RowContains(int row, QStringView needle) const {
  return row >= 0 && row < store_->units && RowKey(row).contains(needle);
}

const QString& TableModel::Shown(int unit, int column) const {
  return store_->texts[At(unit, column).text].shown;
}

bool TableModel::SameValue(int unitA, int unitB, int column) const {
  // Distinct values have distinct texts: texts are kept once per byte sequence, numbers once
  // per value.
  return At(unitA, column).text == At(unitB, column).text;
}

void TableModel::Values(int unit, std::vector<TableValue>& values) const {
  values.resize(static_cast<std::size_t>(columns_));
  for (int c = 0; c < columns_; ++c) {
    TableValue& value = values[c];
    const Cell& cell = At(unit, c);
    // Clears what a reused vector held from an earlier unit, so only the field of the column's
    // kind is filled.
    value = TableValue{};
    value.kind = store_->kinds[c];
    switch (value.kind) {
      case TableValueKind::kText:
        value.text = store_->texts[cell.text].bytes;
        break;
      case TableValueKind::kNumber:
        value.number = cell.key;
        break;
      case TableValueKind::kFlag:
        value.flag = cell.key != 0;
        break;
    }
  }
}

int TableModel::LongestIn(int column) const {
  return column >= 0 && column < columns_ ? store_->longest[column] : -1;
}

bool TableModel::IsNumberColumn(int column) const {
  return column >= 0 && column < columns_ && store_->kinds[column] == TableValueKind::kNumber;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : store_->units;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_ + (markColumn_ ? 1 : 0);
}

void TableModel::ShowMarks(std::shared_ptr<const TableChangeMarks> marks) {
  if (!marks_ && !marks) return;
  // Marks can be set without their column: unless AllowMarkColumn was called, cells still get
  // their tint and notes, but no column appears.
  const bool column = markAllowed_ && marks != nullptr;
  if (column && !markColumn_) {
    // The new column goes in right after the last data column, so data columns keep their indexes.
    // markColumn_ changes between begin and end because columnCount depends on it.
    beginInsertColumns(QModelIndex(), columns_, columns_);
    markColumn_ = true;
    marks_ = std::move(marks);
    endInsertColumns();
  } else if (!column && markColumn_) {
    beginRemoveColumns(QModelIndex(), columns_, columns_);
    markColumn_ = false;
    marks_ = std::move(marks);
    endRemoveColumns();
  } else {
    marks_ = std::move(marks);
  }
  // Marks can touch any cell, so the whole table is announced as changed; an empty table has no
  // corner cells to name.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant TableModel::MarkData(int unit, int role) const {
  // An unmarked unit still gives a number as its sort key, 0, so that the proxy reads a key for
  // every row.
  if (!marks_ || !marks_->Marked(unit))
    return role == kSortKeyRole ? QVariant(qint64{0}) : QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return marks_->MarkText(unit);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      const QString note = marks_->MarkNote(unit);
      return note.isEmpty() ? QVariant() : QVariant(note);
    }
    case kChangeMarkRole:
      return ChangeMarkBrush();
    case kSortKeyRole:
      return static_cast<qint64>(marks_->MarkKey(unit));
    default:
      return QVariant();
  }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  const int unit = index.row();
  const int column = index.column();
  if (unit < 0 || unit >= store_->units || column < 0) return QVariant();
  // MarkColumn is -1 while the column is hidden, which no column reaching this line can equal.
  if (column >= columns_) return column == MarkColumn() ? MarkData(unit, role) : QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return Shown(unit, column);
    case Qt::TextAlignmentRole:
      switch (store_->kinds[column]) {
        case TableValueKind::kText:
          return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case TableValueKind::kNumber:
          return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case TableValueKind::kFlag:
          return QVariant(Qt::AlignCenter);
      }
      return QVariant();
    case kSortKeyRole:
      // Must come before the key is read: until a text column is ranked, its keys are all 0 and
      // the sort would see only ties.
      RankColumn(column);
      return static_cast<qint64>(At(unit, column).key);
    case kFoldedTextRole:
      return Folded(At(unit, column).text);
    case kRowFoldedTextRole:
      return RowKey(unit);
    case kChangeMarkRole:
      if (marks_ && marks_->Change(unit, column) != nullptr) return ChangeMarkBrush();
      return QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      if (!marks_) return QVariant();
      const QString note = marks_->CellNote(unit, column, Shown(unit, column));
      return note.isEmpty() ? QVariant() : QVariant(note);
    }
    default:
      return QVariant();
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0) return QVariant();
  if (section >= columns_) {
    if (section != MarkColumn()) return QVariant();
    if (role == Qt::DisplayRole) return QStringLiteral("変更");
    if (role == Qt::ToolTipRole) return QStringLiteral("変更前の兵器データとの違い");
    return QVariant();
  }
  const TableColumn& column = columnList_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return Utf8(column.name);
  if (role == kNumberColumnRole) return IsNumberColumn(section);
  if (role == Qt::ToolTipRole) return Utf8(column.group);
  if (role == kLongestRowRole) return LongestIn(section);
  return QVariant();
}

}  // namespace qb
