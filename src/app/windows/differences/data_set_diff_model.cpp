/*
 * Presents one subject's rows of a DataSetDiff as a table and answers the sorting and filtering
 * questions about them. Show picks the matching rows into rows_ as indexes into the shared
 * differences, and the table's methods reach them through RowAt. Decoded texts, folded texts,
 * ranks and filter answers are caches that const methods fill on demand, so even reading the model
 * writes to it and calls from several threads would need a lock. Sorting reads a cell as one
 * integer through kSortKeyRole; filtering goes through CellContains and RowContains, which share
 * the answers kept for the current needle.
 */
#include "app/windows/differences/data_set_diff_model.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <charconv>

#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_change_marks.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "core/data/game_text.h"
#include "platform/codec.h"

namespace qb {
namespace {

constexpr const char* kHeaders[] = {"状態", "位置", "番号", "名前", "項目", "変更前", "変更後"};
// Keeps the cells of one row apart in its filter text: nothing a player types folds to it.
constexpr char16_t kCellSeparator = u'\x1F';
// Texts sort after every number in the columns of values, which hold both.
constexpr qint64 kTextKeys = qint64(1) << 40;

}  // namespace

// Starts with an empty DataSetDiff, so diff_ can be dereferenced before the first Show. Show in
// turn must not be given a null pointer.
DataSetDiffModel::DataSetDiffModel(DiffSubject subject, QObject* parent)
    : QAbstractTableModel(parent), subject_(subject), diff_(std::make_shared<DataSetDiff>()) {}

void DataSetDiffModel::Show(std::shared_ptr<const DataSetDiff> diff, bool withWeaponValues) {
  beginResetModel();
  // The same differences shown again, with or without the weapon values, keep their decoded texts
  // and ranks; only the choice of rows is made anew.
  if (diff != diff_) {
    diff_ = std::move(diff);
    texts_.assign(static_cast<std::size_t>(diff_->texts.Size()), std::nullopt);
    folded_.assign(texts_.size(), std::nullopt);
    ranks_.clear();
    // AnswersFor compares only the needle and the number of texts, so answers left from other
    // differences with as many texts would pass for current ones.
    answers_ = Answers();
  }
  rows_.clear();
  for (std::size_t i = 0; i < diff_->rows.size(); ++i) {
    const DiffRow& row = diff_->rows[i];
    if (row.subject == subject_ && DiffRowShown(row, withWeaponValues)) {
      rows_.push_back(static_cast<std::int32_t>(i));
    }
  }
  endResetModel();
}

bool DataSetDiffModel::SameSubject(int rowA, int rowB) const {
  const DiffRow& a = RowAt(rowA);
  const DiffRow& b = RowAt(rowB);
  // A removed unit's place counts in the earlier set, every other row's in the later one; a
  // moved unit's 位置 row and its changed values are one unit's.
  return (a.state == DiffState::kRemoved) == (b.state == DiffState::kRemoved) &&
         a.position == b.position;
}

QString DataSetDiffModel::Identity(int row) const {
  const DiffRow& shown = RowAt(row);
  const std::string_view name = diff_->texts[shown.name];
  // The name's bytes are taken one to one as characters, not decoded: this is a key, never shown.
  // The last letter keeps a value from the weapon file apart from a unit's own value with the same
  // item number, such as 3w and 3u.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QChar(u'\x1F') +
         QString::number(shown.item) + (shown.fromWeaponFile ? u'w' : u'u');
}

const QString& DataSetDiffModel::Text(std::int32_t text) const {
  // texts_ has its full size from Show on, so the reference returned stays good until other
  // differences are shown.
  std::optional<QString>& decoded = texts_[static_cast<std::size_t>(text)];
  if (!decoded) decoded = ShownDiffText(diff_->texts[text]);
  return *decoded;
}

// The filter looks in the names first: theirs are folded once each.
const QString& DataSetDiffModel::Folded(std::int32_t text) const {
  std::optional<QString>& folded = folded_[static_cast<std::size_t>(text)];
  if (!folded) folded = FoldedText(Text(text));
  return *folded;
}

QString DataSetDiffModel::Value(const DiffValue& value) const {
  return ShownDiffValue(value, [this](std::int32_t text) { return Text(text); });
}

QString DataSetDiffModel::Shown(const DiffRow& row, int column) const {
  switch (column) {
    case kState:
      return Utf8Text(DiffStateName(row.state));
    case kPosition:
      return QString::number(row.position);
    case kNumber:
      // A number of 0 or less shows as an empty cell; the filter below follows the same rule.
      return row.number > 0 ? QString::number(row.number) : QString();
    case kName:
      return Text(row.name);
    case kItem:
      return Utf8Text(DiffItemName(row));
    case kBefore:
      return row.item < 0 ? QString() : Value(row.before);
    case kAfter:
      return row.item < 0 ? QString() : Value(row.after);
    default:
      return QString();
  }
}

// Every text of the differences gets its place in Japanese order the first time a text column
// is sorted; texts the order holds equal share one, so that their rows keep their order.
void DataSetDiffModel::RankTexts() const {
  if (!ranks_.empty()) return;
  const QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
  const std::int32_t count = diff_->texts.Size();
  // One sort key per text, so that the sort compares ready keys instead of collating two strings
  // each time.
  std::vector<QCollatorSortKey> keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (std::int32_t text = 0; text < count; ++text) keys.push_back(collator.sortKey(Text(text)));
  std::vector<std::int32_t> order(static_cast<std::size_t>(count));
  for (std::int32_t text = 0; text < count; ++text) order[text] = text;
  std::sort(order.begin(), order.end(),
            [&](std::int32_t a, std::int32_t b) { return keys[a].compare(keys[b]) < 0; });
  ranks_.assign(static_cast<std::size_t>(count), 0);
  // A rank is the place of the first text equal to it: sorted texts A, B, B, C get 0, 1, 1, 3. The
  // first keeps the 0 assigned above.
  for (std::size_t i = 1; i < order.size(); ++i) {
    const bool same = keys[order[i - 1]].compare(keys[order[i]]) == 0;
    ranks_[order[i]] = same ? ranks_[order[i - 1]] : static_cast<std::int32_t>(i);
  }
}

qint64 DataSetDiffModel::ValueKey(const DiffValue& value) const {
  if (value.kind != TableValueKind::kText) return value.value;
  RankTexts();
  // For a text, `value` is its index. Rank 5 becomes 1099511627776 + 5, far above the numbers that
  // share the column.
  return kTextKeys + ranks_[static_cast<std::size_t>(value.value)];
}

qint64 DataSetDiffModel::SortKey(const DiffRow& row, int column) const {
  switch (column) {
    case kState:
      return static_cast<qint64>(row.state);
    case kPosition:
      return row.position;
    case kNumber:
      return row.number;
    case kName:
      RankTexts();
      // No kTextKeys here: this column holds nothing but texts, so the bare ranks are enough.
      return ranks_[static_cast<std::size_t>(row.name)];
    case kItem:
      return row.item;
    case kBefore:
      // A negative item marks a row without values. Its key of -1 puts it ahead of the texts and
      // of the numbers from 0 up.
      return row.item < 0 ? -1 : ValueKey(row.before);
    case kAfter:
      return row.item < 0 ? -1 : ValueKey(row.after);
    default:
      return 0;
  }
}

const QString& DataSetDiffModel::FoldedState(DiffState state) const {
  std::optional<QString>& folded = foldedStates_[static_cast<int>(state)];
  if (!folded) folded = FoldedText(Utf8Text(DiffStateName(state)));
  return *folded;
}

const QString& DataSetDiffModel::FoldedItem(const DiffRow& row) const {
  static const QString none;
  if (row.item < 0) return none;
  const auto item = static_cast<std::size_t>(row.item);
  // Growing the vector moves its strings, so a reference returned for one item must not be held
  // across a call for a higher one.
  if (item >= foldedItems_.size()) foldedItems_.resize(item + 1);
  std::optional<QString>& folded = foldedItems_[item];
  if (!folded) folded = FoldedText(Utf8Text(DiffItemName(row)));
  return *folded;
}

// Returns the answers for `needle`, starting afresh when it differs from the last one. The needle
// must already be folded as the cells are, since it is compared with their folded texts as it
// stands.
DataSetDiffModel::Answers& DataSetDiffModel::AnswersFor(QStringView needle) const {
  if (answers_.needle.size() == needle.size() && answers_.needle == needle &&
      answers_.texts.size() == texts_.size())
    return answers_;
  answers_ = Answers();
  answers_.needle = needle.toString();
  answers_.texts.assign(texts_.size(), -1);
  // "-12" counts as numeric and "1a" does not; with the latter the number cells are passed over
  // without being looked at.
  answers_.numeric = !needle.isEmpty() && std::all_of(needle.begin(), needle.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'-';
  });
  if (answers_.numeric) answers_.digits = needle.toLatin1().toStdString();
  return answers_;
}

bool DataSetDiffModel::TextContains(std::int32_t text, Answers& answers) const {
  // -1 is not asked yet, 0 is no and 1 is yes, so each distinct text is searched once per needle,
  // however many rows share it.
  std::int8_t& answer = answers.texts[static_cast<std::size_t>(text)];
  if (answer < 0) answer = Folded(text).contains(answers.needle) ? 1 : 0;
  return answer != 0;
}

bool DataSetDiffModel::StateContains(DiffState state, Answers& answers) const {
  std::int8_t& answer = answers.states[static_cast<int>(state)];
  if (answer < 0) answer = FoldedState(state).contains(answers.needle) ? 1 : 0;
  return answer != 0;
}

bool DataSetDiffModel::ItemContains(const DiffRow& row, Answers& answers) const {
  if (row.item < 0) return false;
  const auto item = static_cast<std::size_t>(row.item);
  if (item >= answers.items.size()) answers.items.resize(item + 1, -1);
  std::int8_t& answer = answers.items[item];
  if (answer < 0) answer = FoldedItem(row).contains(answers.needle) ? 1 : 0;
  return answer != 0;
}

// Digits and a sign fold to themselves, so only a needle of them can be in a number.
bool DataSetDiffModel::NumberContains(std::int32_t number, Answers& answers) {
  if (!answers.numeric) return false;
  // Most values are small numbers, each asked of many rows: their answers are kept.
  std::int8_t* kept = nullptr;
  // Negative numbers and those from 65536 up have no place in the table and are searched each
  // time. The table itself is made at the first number that needs it, so a needle with letters
  // never pays for it.
  if (number >= 0 && number < kKeptNumbers) {
    if (answers.numbers.empty()) answers.numbers.assign(kKeptNumbers, -1);
    kept = &answers.numbers[static_cast<std::size_t>(number)];
    if (*kept >= 0) return *kept != 0;
  }
  const bool holds = DigitsContain(number, answers.digits);
  if (kept != nullptr) *kept = holds ? 1 : 0;
  return holds;
}

// Looks for `needle` anywhere in the decimal form: 1203 holds "20" from its second digit on. The
// longest 32-bit number, -2147483648, takes 11 characters, so the buffer suffices and the result
// of to_chars needs no error check.
bool DataSetDiffModel::DigitsContain(std::int32_t number, const std::string& needle) {
  char digits[16];
  const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  // A few characters each: looked through here rather than by a library call per number.
  const std::size_t size = needle.size();
  for (const char* at = digits; at + size <= end; ++at) {
    std::size_t i = 0;
    while (i < size && at[i] == needle[i]) ++i;
    if (i == size) return true;
  }
  return false;
}

bool DataSetDiffModel::ValueContains(const DiffValue& value, Answers& answers) const {
  switch (value.kind) {
    case TableValueKind::kText:
      return TextContains(value.value, answers);
    case TableValueKind::kNumber:
      return NumberContains(value.value, answers);
    case TableValueKind::kFlag: {
      // Every nonzero value counts as the same flag, so two kept answers cover the whole table.
      const int flag = value.value != 0 ? 1 : 0;
      std::int8_t& answer = answers.flags[flag];
      if (answer < 0) {
        std::optional<QString>& folded = foldedFlags_[flag];
        if (!folded) folded = FoldedText(Value(value));
        answer = folded->contains(answers.needle) ? 1 : 0;
      }
      return answer != 0;
    }
  }
  return false;
}

QString DataSetDiffModel::FoldedCell(const DiffRow& row, int column) const {
  switch (column) {
    case kState:
      return FoldedState(row.state);
    case kName:
      return Folded(row.name);
    case kItem:
      return FoldedItem(row);
    default:
      return FoldedText(Shown(row, column));
  }
}

bool DataSetDiffModel::CellContains(int row, int column, QStringView needle) const {
  // An empty needle is in every row, even one out of range; any other needle is in no row out of
  // range.
  if (row < 0 || row >= rowCount() || needle.isEmpty()) return needle.isEmpty();
  const DiffRow& shown = RowAt(row);
  Answers& answers = AnswersFor(needle);
  switch (column) {
    case kState:
      return StateContains(shown.state, answers);
    case kPosition:
      return NumberContains(shown.position, answers);
    case kNumber:
      // Without the test for > 0, a needle of "0" would find a row whose number cell is empty.
      return shown.number > 0 && NumberContains(shown.number, answers);
    case kName:
      return TextContains(shown.name, answers);
    case kItem:
      return ItemContains(shown, answers);
    case kBefore:
      return shown.item >= 0 && ValueContains(shown.before, answers);
    case kAfter:
      return shown.item >= 0 && ValueContains(shown.after, answers);
    default:
      return false;
  }
}

bool DataSetDiffModel::RowContains(int row, QStringView needle) const {
  if (row < 0 || row >= rowCount() || needle.isEmpty()) return needle.isEmpty();
  const DiffRow& shown = RowAt(row);
  Answers& answers = AnswersFor(needle);
  // Each cell is asked by itself, so a match cannot run from one cell into the next. The first
  // cell that holds the needle ends the search.
  return StateContains(shown.state, answers) || TextContains(shown.name, answers) ||
         ItemContains(shown, answers) || NumberContains(shown.position, answers) ||
         (shown.number > 0 && NumberContains(shown.number, answers)) ||
         (shown.item >= 0 &&
          (ValueContains(shown.before, answers) || ValueContains(shown.after, answers)));
}

QString DataSetDiffModel::RowKey(const DiffRow& row) const {
  QString key;
  for (int column = 0; column < kColumnCount; ++column) {
    key += FoldedText(Shown(row, column));
    // Position 12 followed by number 3 must not read as 123, so each cell ends with the separator.
    key += QChar(kCellSeparator);
  }
  return key;
}

int DataSetDiffModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DataSetDiffModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant DataSetDiffModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  const int column = index.column();
  if (row < 0 || row >= rowCount() || column < 0 || column >= kColumnCount) return QVariant();
  const DiffRow& shown = RowAt(row);
  switch (role) {
    case Qt::DisplayRole:
      return Shown(shown, column);
    case Qt::TextAlignmentRole:
      return column == kPosition || column == kNumber ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case kSortKeyRole:
      // An integer and not the shown text, so that position 9 sorts before position 10.
      return SortKey(shown, column);
    case kFoldedTextRole:
      return FoldedCell(shown, column);
    case kRowFoldedTextRole:
      return RowKey(shown);
    default:
      return QVariant();
  }
}

QVariant DataSetDiffModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return QVariant();
  if (role == Qt::DisplayRole) return QString::fromUtf8(kHeaders[section]);
  if (role == kNumberColumnRole) return section == kPosition || section == kNumber;
  return QVariant();
}

}  // namespace qb
