#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QAbstractItemModel;

namespace qb {

// The statistics of one column of a table over some of its rows (those the filter shows): what
// the panel 列の統計 shows and copies. Computed from the model's values, never from the widgets:
// a TableModel's cells are read as held (a value's text once, a number as its number), any other
// model through its shown texts and sort keys.

// The most frequent values the list of values holds; the rest are counted as "その他 N 種類".
constexpr int kListedValues = 100;
// About this many bins in a histogram.
constexpr int kHistogramBins = 20;

struct ValueCount {
  QString text;  // as the table shows it (empty for an empty cell)
  int count = 0;
};

// The figures of the numbers of a column (or of a group of its rows).
struct NumberFigures {
  int count = 0;
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::int64_t sum = 0;
  double mean = 0;
  double median = 0;  // the mean of the two middle values for an even count
  int zeros = 0;
};

// Values from `low` to `high`, both in.
struct HistogramBin {
  std::int64_t low = 0;
  std::int64_t high = 0;
  int count = 0;
};

struct ColumnStatistics {
  int count = 0;     // 件数: the rows
  int distinct = 0;  // 値の種類
  // For a number column that holds values (not 番号 and the like), its figures and histogram.
  std::optional<NumberFigures> numbers;
  std::vector<HistogramBin> bins;
  // The most frequent first (ties in the column's order: numbers ascending, texts as they first
  // come), at most kListedValues; `otherValues` the distinct values past them.
  std::vector<ValueCount> values;
  int otherValues = 0;
};

struct GroupFigures {
  QString group;  // the group column's text (empty for an empty cell)
  NumberFigures figures;
};

// The statistics of `column` of `model` over `rows` (rows of the model); the figures and the
// histogram only when `figures` (a number column that holds values).
ColumnStatistics ComputeColumnStatistics(const QAbstractItemModel& model, std::span<const int> rows,
                                         int column, bool figures);

// The figures of the numbers of `column` over `rows`, grouped by the text of `groupColumn`, the
// groups in the order their first rows come in `rows`.
std::vector<GroupFigures> ComputeGroupFigures(const QAbstractItemModel& model,
                                              std::span<const int> rows, int column,
                                              int groupColumn);

// The bins of a histogram of `numbers` (each distinct number with its count, ascending): one bin
// per number where there are fewer than kHistogramBins distinct ones, else about kHistogramBins
// bins of one round width (1, 2 or 5 times a power of ten) from a multiple of it.
std::vector<HistogramBin> HistogramBins(std::span<const std::pair<std::int64_t, int>> numbers);
// The bin that holds `value` (-1 for none).
int BinOf(std::span<const HistogramBin> bins, std::int64_t value);
// "10–19" for a bin of several values, "10" for one.
QString BinText(const HistogramBin& bin);

// The figures as the panel shows them: 平均 with one decimal, 中央値 as a whole number where it
// is one.
QString MeanText(double mean);
QString MedianText(double median);
// A share of `all` as "12.5%".
QString ShareText(int count, int all);
// An empty cell's value in the lists: "（空）".
QString ValueText(const QString& text);

// The statistics, the value counts and the groups as tab-separated text: what Ctrl+C copies.
QString StatisticsText(const QString& columnName, const ColumnStatistics& statistics,
                       const QString& groupColumnName, std::span<const GroupFigures> groups);

}  // namespace qb
