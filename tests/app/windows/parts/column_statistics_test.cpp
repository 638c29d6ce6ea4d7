// 列の統計 in ユニット一覧: a column's statistics against what the export's values give, value
// counts that filter exactly and give the filter back, the figures by group, the histogram's bins
// and its mark, and the panel's keys and its place in the kept state.
#include "app/windows/parts/column_statistics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "app/windows/parts/column_histogram.h"
#include "app/windows/parts/column_statistics_panel.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_window_parts.h"
#include "core/export/unit_table.h"
#include "platform/codec.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

using test::ColumnNamed;
using ExportRow = std::vector<TableValue>;

using test::DemoUnitFile;
using test::ShownForm;

// The figures of `numbers` worked out the plain way: sorted, summed, the middle taken.
NumberFigures Expected(std::vector<std::int64_t> numbers) {
  NumberFigures figures;
  std::sort(numbers.begin(), numbers.end());
  figures.count = static_cast<int>(numbers.size());
  if (numbers.empty()) return figures;
  figures.min = numbers.front();
  figures.max = numbers.back();
  for (const std::int64_t n : numbers) {
    figures.sum += n;
    figures.zeros += n == 0 ? 1 : 0;
  }
  figures.mean = static_cast<double>(figures.sum) / figures.count;
  const std::size_t half = numbers.size() / 2;
  figures.median = numbers.size() % 2 == 1
                       ? static_cast<double>(numbers[half])
                       : (static_cast<double>(numbers[half - 1]) + numbers[half]) / 2.0;
  return figures;
}

void ExpectFigures(const NumberFigures& shown, const NumberFigures& expected) {
  EXPECT_EQ(shown.count, expected.count);
  EXPECT_EQ(shown.min, expected.min);
  EXPECT_EQ(shown.max, expected.max);
  EXPECT_EQ(shown.sum, expected.sum);
  EXPECT_EQ(shown.zeros, expected.zeros);
  EXPECT_DOUBLE_EQ(shown.mean, expected.mean);
  EXPECT_DOUBLE_EQ(shown.median, expected.median);
}

class ColumnStatisticsTest : public test::UnitTableTest {
 protected:
  UnitTableWindow& OpenDemo() {
    rows_ = test::ExportedRows(DemoUnitFile());
    window_->OpenDataSet(ToPath(DemoUnitFile()));
    test::ProcessEvents();
    return OpenTable();
  }
  // The statistics of `column` opened as its menu's item 列の統計 opens them.
  ColumnStatisticsPanel& Open(UnitTableWindow& table, const char* column) {
    const std::unique_ptr<QMenu> menu = table.ColumnMenu(ColumnNamed(column));
    for (QAction* item : menu->actions()) {
      if (item->text() == QStringLiteral("列の統計(&I)")) item->trigger();
    }
    test::ProcessEvents();
    EXPECT_NE(table.Parts().statistics, nullptr);
    return *table.Parts().statistics;
  }
  // The export's rows that pass `keep`.
  std::vector<const ExportRow*> RowsWhere(const std::function<bool(const ExportRow&)>& keep) const {
    std::vector<const ExportRow*> kept;
    for (const ExportRow& row : rows_) {
      if (keep(row)) kept.push_back(&row);
    }
    return kept;
  }
  // The units the table shows, as the export's rows.
  std::vector<const ExportRow*> ShownRows() const {
    std::vector<const ExportRow*> shown;
    for (const int unit : Rows()) shown.push_back(&rows_[static_cast<std::size_t>(unit)]);
    return shown;
  }
  std::vector<ExportRow> rows_;
};

struct StatisticsCase {
  const char* column;
  bool figures;              // a number column that holds values
  const char* filterColumn;  // with a filter on: "=" and `filterValue` in this column
  const char* filterValue;
};

TEST_F(ColumnStatisticsTest, AColumnsStatisticsAreThoseOfTheExportsValuesOfTheRowsShown) {
  const StatisticsCase cases[] = {
      {"耐久", true, nullptr, nullptr},   // numbers
      {"名前", false, nullptr, nullptr},  // texts, every one a value of its own
      {"兵器型", false, nullptr, nullptr},
      {"ｽﾃﾙｽ", false, nullptr, nullptr},           // flags: ○ or an empty cell
      {"番号", false, nullptr, nullptr},           // a number that numbers units: counts only
      {"耐久", true, "兵器型", "戦車"},            // a filter on
      {"耐久", true, "名前", "どこにもない名前"},  // a filter that leaves no row
  };
  UnitTableWindow& table = OpenDemo();
  for (const StatisticsCase& one : cases) {
    SCOPED_TRACE(std::string(one.column) + (one.filterColumn ? " filtered" : ""));
    const int column = ColumnNamed(one.column);
    const QString filterValue = one.filterValue ? QString::fromUtf8(one.filterValue) : QString();
    table.Parts().SetFilter(one.filterColumn ? u'=' + filterValue : QString(),
                            one.filterColumn ? ColumnNamed(one.filterColumn) : 0);
    const std::vector<const ExportRow*> rows = RowsWhere([&](const ExportRow& row) {
      return one.filterColumn == nullptr ||
             ShownForm(row[static_cast<std::size_t>(ColumnNamed(one.filterColumn))]) == filterValue;
    });
    ASSERT_EQ(Table().Shown().rowCount(), static_cast<int>(rows.size()));
    ColumnStatisticsPanel& panel = Open(table, one.column);
    ASSERT_EQ(panel.Column(), column);
    const ColumnStatistics& statistics = panel.Statistics();

    std::map<QString, int> counts;
    std::vector<std::int64_t> numbers;
    for (const ExportRow* row : rows) {
      const TableValue& value = (*row)[static_cast<std::size_t>(column)];
      ++counts[ShownForm(value)];
      if (value.kind == TableValueKind::kNumber) numbers.push_back(value.number);
    }
    EXPECT_EQ(statistics.count, static_cast<int>(rows.size()));
    EXPECT_EQ(statistics.distinct, static_cast<int>(counts.size()));
    EXPECT_EQ(panel.Figure(QStringLiteral("件数"))->text(), QString::number(rows.size()));
    EXPECT_EQ(panel.Figure(QStringLiteral("値の種類"))->text(), QString::number(counts.size()));
    std::map<QString, int> listed;
    for (std::size_t i = 0; i < statistics.values.size(); ++i) {
      listed[statistics.values[i].text] = statistics.values[i].count;
      if (i > 0) {
        EXPECT_GE(statistics.values[i - 1].count, statistics.values[i].count);
      }
    }
    EXPECT_EQ(listed, counts);
    EXPECT_EQ(panel.ValueList()->topLevelItemCount(), static_cast<int>(counts.size()));

    ASSERT_EQ(statistics.numbers.has_value(), one.figures);
    EXPECT_EQ(panel.Figure(QStringLiteral("最大"))->isVisibleTo(&panel), one.figures);
    EXPECT_EQ(panel.Histogram()->isVisibleTo(&panel), one.figures);
    if (!one.figures) continue;
    const NumberFigures expected = Expected(numbers);
    ExpectFigures(*statistics.numbers, expected);
    if (rows.empty()) {
      EXPECT_EQ(panel.Figure(QStringLiteral("最大"))->text(), QStringLiteral("—"));
      EXPECT_TRUE(statistics.bins.empty());
      continue;
    }
    EXPECT_EQ(panel.Figure(QStringLiteral("最小"))->text(), QString::number(expected.min));
    EXPECT_EQ(panel.Figure(QStringLiteral("最大"))->text(), QString::number(expected.max));
    EXPECT_EQ(panel.Figure(QStringLiteral("合計"))->text(), QString::number(expected.sum));
    EXPECT_EQ(panel.Figure(QStringLiteral("平均"))->text(), QString::number(expected.mean, 'f', 1));
  }
}

TEST_F(ColumnStatisticsTest, AnEmptyColumnIsOneValueAndPastAHundredValuesTheRestAreCounted) {
  std::vector<std::string> names;
  std::vector<test::SmallUnit> units;
  for (int i = 0; i < 130; ++i) names.push_back("unit" + std::to_string(i));
  for (int i = 0; i < 130; ++i)
    units.push_back({names[static_cast<std::size_t>(i)].c_str(), i % 2 * 10});
  OpenUnits(units);
  UnitTableWindow& table = OpenTable();
  // The units of this file hold no 兵器型.
  ColumnStatisticsPanel& panel = Open(table, "兵器型");
  ASSERT_EQ(panel.Statistics().values.size(), 1U);
  EXPECT_EQ(panel.Statistics().values[0].text, QString());
  EXPECT_EQ(panel.Statistics().values[0].count, 130);
  EXPECT_EQ(panel.ValueList()->topLevelItem(0)->text(0), QStringLiteral("（空）"));
  EXPECT_EQ(panel.ValueList()->topLevelItem(0)->text(2), QStringLiteral("100.0%"));

  panel.ShowColumn(ColumnNamed("名前"));
  EXPECT_EQ(panel.Statistics().distinct, 130);
  EXPECT_EQ(panel.Statistics().values.size(), static_cast<std::size_t>(kListedValues));
  EXPECT_EQ(panel.Statistics().otherValues, 30);
  ASSERT_EQ(panel.ValueList()->topLevelItemCount(), kListedValues + 1);
  EXPECT_EQ(panel.ValueList()->topLevelItem(kListedValues)->text(0),
            QStringLiteral("その他 30 種類"));
  // Ties keep the table's order: the first hundred units' names.
  EXPECT_EQ(panel.Statistics().values[99].text, QStringLiteral("unit99"));

  // 0 and 10 sixty-five times each: the median of an even count is the mean of the middle two.
  panel.ShowColumn(ColumnNamed("耐久"));
  ASSERT_TRUE(panel.Statistics().numbers.has_value());
  EXPECT_EQ(panel.Statistics().numbers->zeros, 65);
  EXPECT_DOUBLE_EQ(panel.Statistics().numbers->median, 5.0);
  EXPECT_EQ(panel.Figure(QStringLiteral("中央値"))->text(), QStringLiteral("5"));
  EXPECT_EQ(panel.Figure(QStringLiteral("0 の件数"))->text(), QStringLiteral("65"));
}

// A value chosen in 値の内訳 filters its column to exactly that value, in place of the filter
// there was, and the list stays that of the rows before; the value chosen again brings the filter
// back. 15 is not 150, and an empty flag is "=" alone.
TEST_F(ColumnStatisticsTest, ChoosingAValueFiltersExactlyAndChoosingItAgainRestoresTheFilter) {
  struct ChoiceCase {
    const char* column;
    QString value;
  };
  const ChoiceCase cases[] = {
      {"耐久", QStringLiteral("15")}, {"ｽﾃﾙｽ", QString()}, {"兵器型", QStringLiteral("戦車")}};
  UnitTableWindow& table = OpenDemo();
  const int name = ColumnNamed("名前");
  for (const ChoiceCase& one : cases) {
    SCOPED_TRACE(one.column);
    const int column = ColumnNamed(one.column);
    table.Parts().SetFilter(QStringLiteral("車"), name);
    const std::vector<int> before = Rows();
    ColumnStatisticsPanel& panel = Open(table, one.column);
    const ColumnStatistics listedBefore = panel.Statistics();
    EXPECT_EQ(listedBefore.count, static_cast<int>(before.size()));
    int index = -1;
    for (std::size_t i = 0; i < listedBefore.values.size(); ++i) {
      if (listedBefore.values[i].text == one.value) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0);
    panel.ChooseValue(index);
    test::ProcessEvents();

    EXPECT_EQ(table.FilterEdit()->text(), u'=' + one.value);
    EXPECT_EQ(table.ScopeBox()->currentData().toInt(), column);
    const std::vector<const ExportRow*> exact = RowsWhere([&](const ExportRow& row) {
      return ShownForm(row[static_cast<std::size_t>(column)]) == one.value;
    });
    EXPECT_EQ(ShownRows(), exact);
    EXPECT_EQ(table.CountLabel()->text().left(table.CountLabel()->text().indexOf(u'件', 4) + 1),
              QStringLiteral("21 件中 %1 件").arg(exact.size()));
    EXPECT_EQ(panel.Statistics().count, listedBefore.count) << "the rows before the choice";
    EXPECT_EQ(panel.Statistics().distinct, listedBefore.distinct);

    panel.ChooseValue(index);
    test::ProcessEvents();
    EXPECT_EQ(table.FilterEdit()->text(), QStringLiteral("車"));
    EXPECT_EQ(table.ScopeBox()->currentData().toInt(), name);
    EXPECT_EQ(Rows(), before);
  }
  // Typed over, the choice is the player's filter no more: the statistics follow it.
  ColumnStatisticsPanel& panel = *table.Parts().statistics;
  panel.ChooseValue(0);
  table.FilterEdit()->setText(QStringLiteral("=空母"));
  test::ProcessEvents();
  EXPECT_EQ(panel.Statistics().count, Table().Shown().rowCount());
}

TEST_F(ColumnStatisticsTest, TheGroupsAreTheExportsFiguresByTheGroupColumnAndFilterToAGroup) {
  UnitTableWindow& table = OpenDemo();
  ColumnStatisticsPanel& panel = Open(table, "耐久");
  const int durability = ColumnNamed("耐久");
  const int type = ColumnNamed("兵器型");
  ASSERT_EQ(panel.GroupColumn(), type) << "兵器型 at first";
  std::map<QString, std::vector<std::int64_t>> byType;
  std::vector<QString> firstSeen;
  for (const ExportRow& row : rows_) {
    const QString group = ShownForm(row[static_cast<std::size_t>(type)]);
    if (!byType.contains(group)) firstSeen.push_back(group);
    byType[group].push_back(row[static_cast<std::size_t>(durability)].number);
  }
  const std::vector<GroupFigures>& groups = panel.Groups();
  ASSERT_EQ(groups.size(), firstSeen.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(groups[i].group.toStdString());
    EXPECT_EQ(groups[i].group, firstSeen[i]);
    ExpectFigures(groups[i].figures, Expected(byType[firstSeen[i]]));
    EXPECT_EQ(panel.GroupList()->topLevelItem(static_cast<int>(i))->text(1),
              QString::number(byType[firstSeen[i]].size()));
  }
  // A group chosen filters to it.
  const auto tanks = std::find(firstSeen.begin(), firstSeen.end(), QStringLiteral("戦車"));
  ASSERT_NE(tanks, firstSeen.end());
  panel.ChooseGroup(static_cast<int>(tanks - firstSeen.begin()));
  test::ProcessEvents();
  EXPECT_EQ(table.FilterEdit()->text(), QStringLiteral("=戦車"));
  EXPECT_EQ(Table().Shown().rowCount(), static_cast<int>(byType[QStringLiteral("戦車")].size()));
  EXPECT_EQ(panel.Groups().size(), firstSeen.size()) << "the groups of the rows before";
  // Another group column: 高度.
  panel.SetGroupColumn(ColumnNamed("高度"));
  EXPECT_EQ(panel.Groups().front().group,
            ShownForm(rows_.front()[static_cast<std::size_t>(ColumnNamed("高度"))]));
  // A text column has no groups.
  panel.ShowColumn(ColumnNamed("名前"));
  EXPECT_TRUE(panel.Groups().empty());
  EXPECT_FALSE(panel.GroupList()->isVisibleTo(&panel));
}

// Each bin holds the export's values between its ends; fewer than 20 distinct numbers make a bin
// each, a wide range about 20 bins of one round width; the unit on the sheet marks its bin.
TEST_F(ColumnStatisticsTest, TheHistogramsBinsHoldTheValuesBetweenTheirEndsAndMarkTheSheetsUnit) {
  std::vector<std::string> names;
  std::vector<test::SmallUnit> units;
  for (int i = 0; i < 60; ++i) names.push_back("u" + std::to_string(i));
  for (int i = 0; i < 60; ++i)
    units.push_back({names[static_cast<std::size_t>(i)].c_str(), 7 + i * i / 4});
  struct BinsCase {
    bool demo;
    bool oneBinEach;
  };
  for (const BinsCase one : {BinsCase{true, true}, BinsCase{false, false}}) {
    SCOPED_TRACE(one.demo ? "demo" : "wide");
    UnitTableWindow* shown = nullptr;
    if (one.demo) {
      shown = &OpenDemo();
    } else {
      rows_ = test::ExportedRows(OpenUnits(units));
      shown = &OpenTable();
    }
    UnitTableWindow& table = *shown;
    const int durability = ColumnNamed("耐久");
    table.FollowUnit(3);
    ColumnStatisticsPanel& panel = Open(table, "耐久");
    const std::vector<HistogramBin>& bins = panel.Histogram()->Bins();
    ASSERT_FALSE(bins.empty());
    std::set<std::int64_t> distinct;
    for (const ExportRow& row : rows_)
      distinct.insert(row[static_cast<std::size_t>(durability)].number);
    if (one.oneBinEach) {
      ASSERT_LT(distinct.size(), 20U);
      ASSERT_EQ(bins.size(), distinct.size());
    } else {
      EXPECT_GE(bins.size(), 10U);
      EXPECT_LE(bins.size(), 22U);
      const std::int64_t width = bins[0].high - bins[0].low + 1;
      EXPECT_TRUE(QString::number(width).contains(QRegularExpression("^(1|2|25|5)0*$"))) << width;
      EXPECT_EQ(bins.front().low % width, 0);
      for (std::size_t i = 1; i < bins.size(); ++i) {
        EXPECT_EQ(bins[i].low, bins[i - 1].high + 1);
        EXPECT_EQ(bins[i].high - bins[i].low + 1, width);
      }
    }
    for (const HistogramBin& bin : bins) {
      const auto inside = RowsWhere([&](const ExportRow& row) {
        const std::int64_t n = row[static_cast<std::size_t>(durability)].number;
        return n >= bin.low && n <= bin.high;
      });
      EXPECT_EQ(bin.count, static_cast<int>(inside.size())) << BinText(bin).toStdString();
      EXPECT_TRUE(panel.Histogram()->accessibleDescription().contains(
          QStringLiteral("%1: %2 件").arg(BinText(bin)).arg(bin.count)));
    }
    const std::int64_t onSheet = rows_[3][static_cast<std::size_t>(durability)].number;
    ASSERT_GE(panel.Histogram()->Marked(), 0);
    const HistogramBin& marked = bins[static_cast<std::size_t>(panel.Histogram()->Marked())];
    EXPECT_TRUE(onSheet >= marked.low && onSheet <= marked.high);
    // Another unit on the sheet moves the mark.
    table.FollowUnit(0);
    test::ProcessEvents();
    const std::int64_t first = rows_[0][static_cast<std::size_t>(durability)].number;
    EXPECT_EQ(panel.Histogram()->Marked(), BinOf(bins, first));
    table.Parts().CloseStatistics();
  }
}

// The panel follows the current column and the filter; Ctrl+C copies it as tab-separated text;
// Esc closes it and leaves the window open; the kept state says whether it was open, and a state
// kept before the panel opens none.
TEST_F(ColumnStatisticsTest, ThePanelFollowsCopiesClosesAndIsKeptInTheWindowsState) {
  UnitTableWindow& table = OpenDemo();
  ColumnStatisticsPanel& panel = Open(table, "耐久");
  table.MainView()->setCurrentIndex(table.Shown().index(2, ColumnNamed("価格")));
  EXPECT_EQ(panel.Column(), ColumnNamed("価格"));
  table.FilterEdit()->setText(QStringLiteral("軽"));
  test::ProcessEvents();
  EXPECT_EQ(panel.Statistics().count, table.Shown().rowCount());

  panel.ValueList()->setFocus();
  test::SendKey(panel.ValueList(), Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split(u'\n');
  ASSERT_GE(lines.size(), 10);
  EXPECT_EQ(lines[0], QStringLiteral("列の統計\t価格"));
  EXPECT_EQ(lines[1], QStringLiteral("件数\t%1").arg(table.Shown().rowCount()));
  EXPECT_TRUE(lines.contains(QStringLiteral("値の内訳\t件数\t割合")));
  EXPECT_TRUE(lines.contains(QStringLiteral("グループ別\t兵器型")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("最大\t") + panel.Figure(QStringLiteral("最大"))->text()));

  QJsonObject state = table.Parts().State();
  EXPECT_EQ(state.value(QStringLiteral("statistics")).toString(), QStringLiteral("価格"));
  test::SendKey(panel.ValueList(), Qt::Key_Escape);
  test::ProcessEvents();
  EXPECT_TRUE(table.isVisible());
  EXPECT_FALSE(table.Parts().StatisticsShown());
  EXPECT_FALSE(table.Parts().State().contains(QStringLiteral("statistics")));
  table.Parts().RestoreState(state);
  EXPECT_TRUE(table.Parts().StatisticsShown());
  EXPECT_EQ(panel.Column(), ColumnNamed("価格"));
  table.Parts().CloseStatistics();
  state.remove(QStringLiteral("statistics"));
  table.Parts().RestoreState(state);
  EXPECT_FALSE(table.Parts().StatisticsShown());
  // The close button too.
  Open(table, "耐久").CloseButton()->click();
  EXPECT_FALSE(table.Parts().StatisticsShown());

  // Closed with the panel open, the window comes back with it open, at the width it had.
  Open(table, "耐久");
  const int width = table.width();
  table.close();
  test::ProcessEvents();
  UnitTableWindow& again = OpenTable();
  ASSERT_NE(&again, nullptr);
  EXPECT_TRUE(again.Parts().StatisticsShown());
  EXPECT_EQ(again.Parts().statistics->Column(), ColumnNamed("耐久"));
  EXPECT_EQ(again.width(), width);
}

}  // namespace
}  // namespace qb
