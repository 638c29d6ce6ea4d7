/*
 * Computes the figures, value counts and histogram bins of one column, and formats them as text.
 * ReadColumn first turns the rows into small ids of distinct values, so that counting and sorting
 * work on integers and each text is held once. ComputeColumnStatistics counts those ids and hands
 * the numbers, sorted with their counts, to FiguresOf and HistogramBins; ComputeGroupFigures reads
 * two columns over the same rows and runs FiguresOf on each group. FiguresOf and HistogramBins
 * rely on ascending input. The functions keep no state between calls.
 */
#include "app/windows/parts/column_statistics.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_sort_filter_proxy.h"

namespace qb {
namespace {

using NumberCounts = std::vector<std::pair<std::int64_t, int>>;

// One column over the rows asked: each row's value as an index into the distinct values, which
// are numbered in the order they first come, with their texts and (where asked) their numbers.
struct ColumnRead {
  // One entry for each row read; rows that the model does not have leave none, so this can be
  // shorter than the rows asked.
  std::vector<int> ids;
  std::vector<QString> texts;
  // Parallel to texts, one number for each id; empty when numbers were not asked for.
  std::vector<std::int64_t> numbers;
};

ColumnRead ReadColumn(const QAbstractItemModel& model, std::span<const int> rows, int column,
                      bool numbers) {
  ColumnRead read;
  read.ids.reserve(rows.size());
  if (const auto* table = dynamic_cast<const TableModel*>(&model)) {
    // The held cells: one text per distinct value, and a number column's numbers as numbers.
    const std::shared_ptr<TableModel::Store> store = table->Values();
    const std::size_t columns = store->kinds.size();
    // A column outside the table gives an empty read, which the callers see as no rows.
    if (column < 0 || static_cast<std::size_t>(column) >= columns) return read;
    const bool held = store->kinds[column] == TableValueKind::kNumber;
    // Maps a text's index in the store to its id here, -1 while it has not come up. This spares
    // hashing the texts, which the path for other models needs.
    std::vector<int> local(store->texts.size(), -1);
    for (const int row : rows) {
      if (row < 0 || row >= store->units) continue;
      // The cells lie row after row: in a table of 10 columns, row 3 and column 2 is cell 32.
      const TableModel::Cell& cell =
          store->cells[static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column)];
      int& id = local[static_cast<std::size_t>(cell.text)];
      if (id < 0) {
        // The id is the size before the push, so ids, texts and numbers stay in step.
        id = static_cast<int>(read.texts.size());
        read.texts.push_back(store->texts[static_cast<std::size_t>(cell.text)].shown);
        // A column that is not held as numbers gives 0 for each value, which keeps numbers as long
        // as texts.
        if (numbers) read.numbers.push_back(held ? cell.key : 0);
      }
      read.ids.push_back(id);
    }
    return read;
  }
  QHash<QString, int> local;
  for (const int row : rows) {
    const QModelIndex index = model.index(row, column);
    if (!index.isValid()) continue;
    QString text = index.data(Qt::DisplayRole).toString();
    auto found = local.find(text);
    if (found == local.end()) {
      found = local.insert(text, static_cast<int>(read.texts.size()));
      // The number is taken from the first row that shows the text; later rows with the same text
      // share it.
      if (numbers) read.numbers.push_back(index.data(kSortKeyRole).toLongLong());
      read.texts.push_back(std::move(text));
    }
    read.ids.push_back(found.value());
  }
  return read;
}

// The figures of numbers given as each distinct number with its count, ascending.
NumberFigures FiguresOf(const NumberCounts& counts) {
  NumberFigures figures;
  for (const auto& [number, count] : counts) {
    figures.count += count;
    figures.sum += number * count;
    if (number == 0) figures.zeros += count;
  }
  // With no values there is no front or back to read and nothing to divide by; the figures stay 0.
  if (figures.count == 0) return figures;
  figures.min = counts.front().first;
  figures.max = counts.back().first;
  figures.mean = static_cast<double>(figures.sum) / figures.count;
  // The values at the two middle places (the same one for an odd count).
  const int lower = (figures.count - 1) / 2;
  const int upper = figures.count / 2;
  std::int64_t atLower = 0;
  std::int64_t atUpper = 0;
  int before = 0;
  for (const auto& [number, count] : counts) {
    if (lower >= before && lower < before + count) atLower = number;
    // The upper place is not before the lower one, so both are known once it is found.
    if (upper >= before && upper < before + count) {
      atUpper = number;
      break;
    }
    before += count;
  }
  figures.median = (static_cast<double>(atLower) + static_cast<double>(atUpper)) / 2.0;
  return figures;
}

// Numbers sorted ascending as runs of one number each.
NumberCounts CountRuns(std::span<const std::int64_t> sorted) {
  // Just the last run is compared, so unsorted input would give the same number several entries.
  NumberCounts counts;
  for (const std::int64_t number : sorted) {
    if (counts.empty() || counts.back().first != number) {
      counts.emplace_back(number, 1);
    } else {
      ++counts.back().second;
    }
  }
  return counts;
}

// The smallest round width (1, 2, 2.5 or 5 times a power of ten, a whole number) of at least
// `least`.
std::int64_t RoundWidth(std::int64_t least) {
  // Works in tenths of a width so that 2.5 stays a whole number; at the first power 25 is skipped,
  // as 2.5 is not a whole width. The candidates rise 1, 2, 5, 10, 20, 25, 50, 100, so the first
  // that is large enough is the smallest: 13 gives 20 and 21 gives 25.
  for (std::int64_t power = 1;; power *= 10) {
    for (const std::int64_t tenths : {10, 20, 25, 50}) {
      const std::int64_t width = power * tenths;
      if (width % 10 != 0) continue;
      if (width / 10 >= least) return width / 10;
    }
  }
}

// Rounds down where the language's division rounds towards zero: -7 by 10 gives -1, not 0. Without
// it a histogram of negative numbers would start above its lowest value.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

QString NumberText(std::int64_t number) { return QString::number(number); }

}  // namespace

ColumnStatistics ComputeColumnStatistics(const QAbstractItemModel& model, std::span<const int> rows,
                                         int column, bool figures) {
  const ColumnRead read = ReadColumn(model, rows, column, figures);
  ColumnStatistics statistics;
  statistics.count = static_cast<int>(read.ids.size());
  statistics.distinct = static_cast<int>(read.texts.size());
  std::vector<int> counts(read.texts.size(), 0);
  for (const int id : read.ids) ++counts[static_cast<std::size_t>(id)];

  std::vector<int> order(read.texts.size());
  std::iota(order.begin(), order.end(), 0);
  // Ids follow first appearance, so comparing them puts tied texts in the order they first come.
  const auto before = [&](int a, int b) {
    if (counts[a] != counts[b]) return counts[a] > counts[b];
    if (figures) return read.numbers[a] < read.numbers[b];
    return a < b;
  };
  const std::size_t listed = std::min<std::size_t>(order.size(), kListedValues);
  // Sorts just the part that is listed; the rest of the order stays unsorted and is counted in
  // otherValues.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(listed), order.end(),
                    before);
  statistics.values.reserve(listed);
  for (std::size_t i = 0; i < listed; ++i)
    statistics.values.push_back({read.texts[order[i]], counts[order[i]]});
  statistics.otherValues = statistics.distinct - static_cast<int>(listed);

  if (figures) {
    NumberCounts numbers;
    numbers.reserve(read.numbers.size());
    // Built from all the distinct values, not from the listed ones, so the figures and bins cover
    // each row read.
    for (std::size_t id = 0; id < read.numbers.size(); ++id)
      numbers.emplace_back(read.numbers[id], counts[id]);
    std::sort(numbers.begin(), numbers.end());
    statistics.numbers = FiguresOf(numbers);
    statistics.bins = HistogramBins(numbers);
  }
  return statistics;
}

std::vector<GroupFigures> ComputeGroupFigures(const QAbstractItemModel& model,
                                              std::span<const int> rows, int column,
                                              int groupColumn) {
  std::vector<GroupFigures> groups;
  const ColumnRead numbers = ReadColumn(model, rows, column, true);
  const ColumnRead by = ReadColumn(model, rows, groupColumn, false);
  // Entry i of both reads must be the same row. Where one column could not be read for rows the
  // other has, the entries cannot be paired and no groups are given.
  if (numbers.ids.size() != by.ids.size()) return groups;
  // Each row as its group and its number, ordered by group, then by number.
  std::vector<std::pair<int, std::int64_t>> rowsByGroup;
  rowsByGroup.reserve(numbers.ids.size());
  for (std::size_t i = 0; i < numbers.ids.size(); ++i)
    rowsByGroup.emplace_back(by.ids[i], numbers.numbers[static_cast<std::size_t>(numbers.ids[i])]);
  // Makes each group one unbroken stretch with its numbers ascending, as CountRuns needs. Rows (B,
  // 7), (A, 3), (B, 2) have group ids 0, 1, 0 and sort to (0, 2), (0, 7), (1, 3), so B comes
  // first, as in the rows.
  std::sort(rowsByGroup.begin(), rowsByGroup.end());
  std::vector<std::int64_t> members;
  for (std::size_t i = 0; i < rowsByGroup.size();) {
    const int group = rowsByGroup[i].first;
    members.clear();
    // This loop moves the outer index on, so the outer one has no step of its own.
    for (; i < rowsByGroup.size() && rowsByGroup[i].first == group; ++i)
      members.push_back(rowsByGroup[i].second);
    groups.push_back({by.texts[static_cast<std::size_t>(group)], FiguresOf(CountRuns(members))});
  }
  return groups;
}

std::vector<HistogramBin> HistogramBins(std::span<const std::pair<std::int64_t, int>> numbers) {
  std::vector<HistogramBin> bins;
  if (numbers.empty()) return bins;
  // Numbers that do not occur between these get no bin, so neighbouring bins may have gaps between
  // them.
  if (numbers.size() < static_cast<std::size_t>(kHistogramBins)) {
    for (const auto& [number, count] : numbers) bins.push_back({number, number, count});
    return bins;
  }
  const std::int64_t low = numbers.front().first;
  const std::int64_t high = numbers.back().first;
  const std::int64_t span = high - low + 1;
  // The division rounds up. For numbers from 3 to 412 the span is 410, the least width 21 and the
  // round width 25; the bins start at 0 and there are 17, the last 400–424. A start below the
  // lowest number can add one bin, so there are at most 21.
  const std::int64_t width = RoundWidth((span + kHistogramBins - 1) / kHistogramBins);
  const std::int64_t start = FloorDiv(low, width) * width;
  const std::int64_t count = FloorDiv(high - start, width) + 1;
  bins.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    bins.push_back({start + i * width, start + (i + 1) * width - 1, 0});
  // No number is below start, so plain division finds its bin, and the highest number falls in the
  // last one.
  for (const auto& [number, times] : numbers)
    bins[static_cast<std::size_t>((number - start) / width)].count += times;
  return bins;
}

// A binary search for the first bin that ends at or after the value, so the bins must be
// ascending. The value may still lie in a gap: with bins 10, 20 and 30, 15 arrives at 20, whose
// low is above it, and gives -1.
int BinOf(std::span<const HistogramBin> bins, std::int64_t value) {
  const auto found = std::partition_point(
      bins.begin(), bins.end(), [value](const HistogramBin& bin) { return bin.high < value; });
  if (found == bins.end() || found->low > value) return -1;
  return static_cast<int>(found - bins.begin());
}

QString BinText(const HistogramBin& bin) {
  return bin.low == bin.high ? NumberText(bin.low)
                             : NumberText(bin.low) + QStringLiteral("–") + NumberText(bin.high);
}

QString MeanText(double mean) { return QString::number(mean, 'f', 1); }

// The middle of two whole numbers is whole or ends in .5, so one decimal is enough.
QString MedianText(double median) {
  return median == std::floor(median) ? QString::number(static_cast<std::int64_t>(median))
                                      : QString::number(median, 'f', 1);
}

QString ShareText(int count, int all) {
  // The 100.0 makes the division a fractional one: 1 of 8 gives 12.5%. Of no rows there is no
  // share, and the text is empty.
  return all > 0 ? QString::number(100.0 * count / all, 'f', 1) + u'%' : QString();
}

QString ValueText(const QString& text) { return text.isEmpty() ? QStringLiteral("（空）") : text; }

QString StatisticsText(const QString& columnName, const ColumnStatistics& statistics,
                       const QString& groupColumnName, std::span<const GroupFigures> groups) {
  QStringList lines;
  const auto line = [&](std::initializer_list<QString> cells) {
    lines.append(QStringList(cells).join(u'\t'));
  };
  line({QStringLiteral("列の統計"), columnName});
  line({QStringLiteral("件数"), QString::number(statistics.count)});
  line({QStringLiteral("値の種類"), QString::number(statistics.distinct)});
  // A text column has no figures, and a number column without rows has nothing to put in them;
  // both go without these lines.
  if (statistics.numbers && statistics.numbers->count > 0) {
    const NumberFigures& n = *statistics.numbers;
    line({QStringLiteral("最小"), NumberText(n.min)});
    line({QStringLiteral("最大"), NumberText(n.max)});
    line({QStringLiteral("平均"), MeanText(n.mean)});
    line({QStringLiteral("中央値"), MedianText(n.median)});
    line({QStringLiteral("合計"), NumberText(n.sum)});
    line({QStringLiteral("0 の件数"), QString::number(n.zeros)});
  }
  lines.append(QString());
  line({QStringLiteral("値の内訳"), QStringLiteral("件数"), QStringLiteral("割合")});
  for (const ValueCount& value : statistics.values) {
    line({ValueText(value.text), QString::number(value.count),
          ShareText(value.count, statistics.count)});
  }
  // A single cell, without a count or share of its own.
  if (statistics.otherValues > 0)
    line({QStringLiteral("その他 %1 種類").arg(statistics.otherValues)});
  if (!groups.empty()) {
    lines.append(QString());
    line({QStringLiteral("グループ別"), groupColumnName});
    line({QStringLiteral("グループ"), QStringLiteral("件数"), QStringLiteral("最小"),
          QStringLiteral("最大"), QStringLiteral("平均"), QStringLiteral("中央値")});
    for (const GroupFigures& group : groups) {
      const NumberFigures& n = group.figures;
      line({ValueText(group.group), QString::number(n.count), NumberText(n.min), NumberText(n.max),
            MeanText(n.mean), MedianText(n.median)});
    }
  }
  return lines.join(u'\n') + u'\n';
}

}  // namespace qb
