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
      kinds_(columns.size(), TableValueKind::kText) {}

int TableModel::NameColumn() {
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
  beginResetModel();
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
  std::vector<std::int32_t> smallNumberIds(static_cast<std::size_t>(kLargest - kSmallest + 1), -1);
  std::unordered_map<std::int32_t, std::int32_t> numberIds;
  std::int32_t flagIds[2] = {-1, -1};
  const auto addText = [this](std::string bytes, QString shown) {
    texts_.push_back(Text{std::move(bytes), std::move(shown), std::nullopt});
    return static_cast<std::int32_t>(texts_.size() - 1);
  };
  // Digits need no normalising, and a number's value is its own.
  const auto addNumber = [this](std::int32_t number) {
    const QString digits = QString::number(number);
    texts_.push_back(Text{std::string(), digits, digits});
    return static_cast<std::int32_t>(texts_.size() - 1);
  };
  collect([&](const std::vector<TableValue>& values) {
    if (units_ == 0) {
      for (int c = 0; c < columns_; ++c) kinds_[c] = values[c].kind;
    }
    for (int c = 0; c < columns_; ++c) {
      const TableValue& value = values[c];
      Cell cell;
      switch (value.kind) {
        case TableValueKind::kText: {
          auto [found, added] = textIds.try_emplace(value.text, 0);
          if (added) {
            found->second =
                addText(value.text,
                        textForm_ == TableTexts::kUtf8 ? Utf8(value.text) : FromCp932(value.text));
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
  sortKeys_.resize(texts_.size());
  endResetModel();
}

void TableModel::RankColumn(int column) const {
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
  for (std::size_t i = 0; i < ids.size(); ++i) {
    rank[ids[i]] =
        i > 0 && compare(ids[i - 1], ids[i]) == 0 ? rank[ids[i - 1]] : static_cast<std::int32_t>(i);
  }
  for (int unit = 0; unit < units_; ++unit) {
    Cell& cell = cells_[unit * columns_ + column];
    cell.key = rank[cell.text];
  }
}

const QString& TableModel::RowKey(int unit) const {
  if (rowKeys_.empty()) rowKeys_.resize(static_cast<std::size_t>(units_));
  QString& key = rowKeys_[unit];
  if (!key.isNull()) return key;
  qsizetype length = 0;
  for (int c = 0; c < columns_; ++c) length += Folded(At(unit, c).text).size() + 1;
  key.reserve(length);
  for (int c = 0; c < columns_; ++c) {
    key += Folded(At(unit, c).text);
    key += QChar(kCellSeparator);
  }
  return key;
}

const QString& TableModel::Folded(std::int32_t text) const {
  const Text& held = texts_[static_cast<std::size_t>(text)];
  if (!held.folded) held.folded = FoldedText(held.shown);
  return *held.folded;
}

QString TableModel::FoldedCell(int row, int column) const {
  if (row < 0 || row >= units_ || column < 0 || column >= columns_) return QString();
  return Folded(At(row, column).text);
}

bool TableModel::RowContains(int row, QStringView needle) const {
  return row >= 0 && row < units_ && RowKey(row).contains(needle);
}

const QString& TableModel::Shown(int unit, int column) const {
  return texts_[At(unit, column).text].shown;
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
    value = TableValue{};
    value.kind = kinds_[c];
    switch (value.kind) {
      case TableValueKind::kText:
        value.text = texts_[cell.text].bytes;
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
  return column >= 0 && column < columns_ ? longest_[column] : -1;
}

bool TableModel::IsNumberColumn(int column) const {
  return column >= 0 && column < columns_ && kinds_[column] == TableValueKind::kNumber;
}

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : units_; }

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  const int unit = index.row();
  const int column = index.column();
  if (unit < 0 || unit >= units_ || column < 0 || column >= columns_) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return Shown(unit, column);
    case Qt::TextAlignmentRole:
      switch (kinds_[column]) {
        case TableValueKind::kText:
          return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case TableValueKind::kNumber:
          return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case TableValueKind::kFlag:
          return QVariant(Qt::AlignCenter);
      }
      return QVariant();
    case kSortKeyRole:
      RankColumn(column);
      return static_cast<qint64>(At(unit, column).key);
    case kFoldedTextRole:
      return Folded(At(unit, column).text);
    case kRowFoldedTextRole:
      return RowKey(unit);
    default:
      return QVariant();
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return QVariant();
  const TableColumn& column = columnList_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return Utf8(column.name);
  if (role == kNumberColumnRole) return IsNumberColumn(section);
  if (role == Qt::ToolTipRole) return Utf8(column.group);
  if (role == kLongestRowRole) return LongestIn(section);
  return QVariant();
}

}  // namespace qb
