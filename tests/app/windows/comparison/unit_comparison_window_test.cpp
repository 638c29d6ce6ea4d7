// The comparison of units selected in the table, and the reload of the data set on show.
#include "app/windows/comparison/unit_comparison_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <tuple>

#include "app/document/load_failure_message.h"
#include "app/main_window/viewer_settings.h"
#include "app/windows/parts/colour_scale.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/window_host.h"
#include "core/export/unit_table.h"
#include "platform/codec.h"
#include "platform/settings_store.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

using test::ColumnNamed;

// Adds the row selection a comparison starts from, and look-ups by table column. The look-ups go
// through RowOf because section rows push the comparison's rows away from the table's column
// numbers.
class UnitComparisonTest : public test::UnitTableTest {
 protected:
  // Rows are positions in the table as it is shown, after sorting and filtering. The old selection
  // is cleared first, and each row is then added to the ones before it.
  void SelectRows(std::initializer_list<int> rows) {
    QItemSelectionModel* selection = Table().MainView()->selectionModel();
    selection->clearSelection();
    for (const int row : rows) {
      selection->select(Table().Shown().index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // The comparison's cell in the row of the table's column `column`.
  QString Cell(const UnitComparisonWindow& comparison, int column, int at) const {
    return comparison.Model().item(comparison.RowOf(column), at)->text();
  }
  bool Hidden(const UnitComparisonWindow& comparison, const char* name) const {
    return comparison.View()->isRowHidden(comparison.RowOf(ColumnNamed(name)));
  }
};

// Tries both sides of each limit: 1 and 2 rows, then 8 and 9.
TEST_F(UnitComparisonTest, TwoToEightSelectedRowsCanBeCompared) {
  OpenUnits(
      {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}, {"h", 8}, {"i", 9}});
  UnitTableWindow& table = OpenTable();
  const auto available = [&] {
    // The menu is not really opened here, so the signal Qt sends before showing it is emitted by
    // hand; the state of the action is read after that.
    window_->findChild<QMenu*>(QStringLiteral("viewMenu"))->aboutToShow();
    return std::make_pair(table.CompareButton()->isEnabled(),
                          Host().Action(WindowId::kComparison)->isEnabled());
  };
  SelectRows({0});
  EXPECT_EQ(available(), std::make_pair(false, false));
  // Opening through the host goes round the disabled button and must still yield no comparison.
  EXPECT_EQ(qobject_cast<UnitComparisonWindow*>(Host().Open(WindowId::kComparison)), nullptr);
  SelectRows({0, 4});
  EXPECT_EQ(available(), std::make_pair(true, true));
  SelectRows({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(available(), std::make_pair(true, true));
  SelectRows({0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(available(), std::make_pair(false, false));
}

TEST_F(UnitComparisonTest, OneColumnPerUnitDifferingRowsMarkedAndDifferencesOnly) {
  OpenUnits({{"甲", 30}, {"乙", 30}, {"丙", 45}});
  UnitTableWindow& table = OpenTable();
  // Rows 0 and 2 are 甲 and 丙, which differ in 耐久 (30 and 45) but agree in 編成.
  SelectRows({0, 2});
  table.CompareButton()->click();
  test::ProcessEvents();
  UnitComparisonWindow* comparison = Host().WindowAs<UnitComparisonWindow>(WindowId::kComparison);
  ASSERT_NE(comparison, nullptr);
  EXPECT_EQ(comparison->windowTitle(),
            QStringLiteral("比較 — ") + WindowHost::Of(*window_)->DataSetTitle());
  EXPECT_EQ(comparison->parentWidget(), window_.get());
  const QStandardItemModel& model = comparison->Model();
  ASSERT_EQ(model.columnCount(), UnitComparisonWindow::kFirstUnitColumn + 2);
  // There are more rows than table columns because the section rows are added to the value rows.
  ASSERT_GT(model.rowCount(), static_cast<int>(TableColumns().size()));
  EXPECT_EQ(model.horizontalHeaderItem(UnitComparisonWindow::kFirstUnitColumn)->text(),
            QStringLiteral("甲"));
  EXPECT_EQ(model.horizontalHeaderItem(UnitComparisonWindow::kFirstUnitColumn + 1)->text(),
            QStringLiteral("丙"));

  const int durability = ColumnNamed("耐久");
  const int formation = ColumnNamed("編成");
  EXPECT_EQ(Cell(*comparison, durability, UnitComparisonWindow::kGroupColumn),
            QStringLiteral("基本"));
  EXPECT_EQ(Cell(*comparison, durability, UnitComparisonWindow::kValueColumn),
            QStringLiteral("耐久"));
  EXPECT_EQ(Cell(*comparison, durability, UnitComparisonWindow::kFirstUnitColumn),
            QStringLiteral("30"));
  EXPECT_EQ(Cell(*comparison, durability, UnitComparisonWindow::kFirstUnitColumn + 1),
            QStringLiteral("45"));
  // The spread and a colour for the differing number row; neither for the equal one.
  EXPECT_EQ(Cell(*comparison, durability, UnitComparisonWindow::kMarkColumn), QStringLiteral("15"));
  EXPECT_EQ(Cell(*comparison, formation, UnitComparisonWindow::kMarkColumn), QString());
  // The shade is the comparison's layer of a cell's background, under the other tables' marks.
  const auto shade = [&](int row, int column) {
    return CellBackground(model.index(comparison->RowOf(row), column));
  };
  const QVariant differing = shade(durability, UnitComparisonWindow::kFirstUnitColumn);
  EXPECT_TRUE(differing.isValid());
  EXPECT_FALSE(shade(formation, UnitComparisonWindow::kFirstUnitColumn).isValid());
  // The shade covers the label cell as well as the values, and the cell in column 0 carries the
  // same colour.
  EXPECT_EQ(differing, shade(durability, UnitComparisonWindow::kValueColumn));
  EXPECT_EQ(differing, model.index(comparison->RowOf(durability), 0).data(kComparisonShadeRole));

  EXPECT_FALSE(Hidden(*comparison, "編成"));
  comparison->DifferencesOnly()->click();
  EXPECT_EQ(comparison->DifferencesOnly()->text(), QStringLiteral("違いのみ(&D)"));
  EXPECT_TRUE(Hidden(*comparison, "編成"));
  EXPECT_FALSE(Hidden(*comparison, "耐久"));
  // The names differ between the two units, so their row survives the filter.
  EXPECT_FALSE(Hidden(*comparison, "名前"));
  comparison->DifferencesOnly()->click();
  EXPECT_FALSE(Hidden(*comparison, "編成"));
  EXPECT_EQ(comparison->View()->accessibleName(), QStringLiteral("比較表"));
}

// Each value row of numbers marks its largest and its smallest, ties alike, beside the values
// (a role and the accessible description, the text staying the value) with the spread in 違い;
// a row of equal values marks nothing, a text row that differs shows ≠, and 番号 stands for no
// value.
TEST_F(UnitComparisonTest, MarksTheLargestAndTheSmallestAndGivesTheSpread) {
  OpenUnits({{"甲", 30}, {"乙", 45}, {"丙", 30}, {"丁", 10}});
  UnitTableWindow& table = OpenTable();
  // Built straight from the table model with unit numbers, without the host or a selection; the
  // order of the list is the order of the unit columns.
  UnitComparisonWindow comparison(nullptr, table.Model(), {0, 1, 2, 3});
  const auto standing = [&](const char* column, int unit) {
    const QModelIndex cell = comparison.Model().index(
        comparison.RowOf(ColumnNamed(column)), UnitComparisonWindow::kFirstUnitColumn + unit);
    // Checked on each cell looked up, so what a screen reader hears cannot drift from what is
    // painted.
    EXPECT_EQ(cell.data(kStandingRole), cell.data(Qt::AccessibleDescriptionRole));
    return cell.data(kStandingRole).toString();
  };
  const auto spread = [&](const char* column) {
    return Cell(comparison, ColumnNamed(column), UnitComparisonWindow::kMarkColumn);
  };
  // With 30, 45, 30 and 10, the largest is 45 and the smallest 10; the two 30s lie between and get
  // no mark. The spread is 45 − 10 = 35.
  EXPECT_EQ((QStringList{standing("耐久", 0), standing("耐久", 1), standing("耐久", 2),
                         standing("耐久", 3)}),
            (QStringList{QString(), QStringLiteral("最大"), QString(), QStringLiteral("最小")}));
  EXPECT_EQ(spread("耐久"), QStringLiteral("35"));
  EXPECT_EQ(Cell(comparison, ColumnNamed("耐久"), UnitComparisonWindow::kFirstUnitColumn + 1),
            QStringLiteral("45"));
  EXPECT_TRUE(
      comparison.Model()
          .index(comparison.RowOf(ColumnNamed("耐久")), UnitComparisonWindow::kFirstUnitColumn + 1)
          .data(Qt::FontRole)
          .value<QFont>()
          .bold());
  // Ties: two units at the smallest of 耐久 between 甲 and 丙.
  UnitComparisonWindow tied(nullptr, table.Model(), {0, 2, 1});
  // The units were given as 0, 2, 1, so the values run 30, 30, 45: columns 0 and 1 share the
  // smallest and column 2 has the largest.
  const auto tiedStanding = [&](int unit) {
    return tied.Model()
        .index(tied.RowOf(ColumnNamed("耐久")), UnitComparisonWindow::kFirstUnitColumn + unit)
        .data(kStandingRole)
        .toString();
  };
  EXPECT_EQ(tiedStanding(0), QStringLiteral("最小"));
  EXPECT_EQ(tiedStanding(1), QStringLiteral("最小"));
  EXPECT_EQ(tiedStanding(2), QStringLiteral("最大"));
  // Equal values: nothing; a differing text: ≠; 番号 differs but is no value.
  EXPECT_EQ(standing("編成", 0), QString());
  EXPECT_EQ(spread("編成"), QString());
  EXPECT_EQ(spread("名前"), QStringLiteral("≠"));
  EXPECT_EQ(standing("名前", 0), QString());
  // The numbers of the units are digits too, yet they get the sign for differing text instead of a
  // spread, and no largest or smallest.
  EXPECT_EQ(spread("番号"), QStringLiteral("≠"));
  EXPECT_EQ(standing("番号", 0), QString());
  // Copies keep the bare values.
  comparison.View()->selectionModel()->select(
      comparison.Model().index(comparison.RowOf(ColumnNamed("耐久")), 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The line holds the group, the item, the spread and the four values, without 最大 or 最小. The
  // comparison looks at the end of the text because a header line comes first.
  EXPECT_TRUE(
      comparison.SelectedRowsText().endsWith(QStringLiteral("基本\t耐久\t35\t30\t45\t30\t10\n")))
      << comparison.SelectedRowsText().toStdString();
}

// The count line and Ctrl+C of the other tables: the rows shown of every value, and the selected
// rows with a header line of the columns, the rows 違いのみ hides left out.
TEST_F(UnitComparisonTest, CountsItsRowsAndCopiesTheSelectedOnesShown) {
  OpenUnits({{"甲", 30}, {"乙", 30}, {"丙", 45}});
  UnitTableWindow& table = OpenTable();
  UnitComparisonWindow comparison(nullptr, table.Model(), {0, 2});
  // The count is of values, one for each table column, so section rows are left out of it.
  const int all = static_cast<int>(TableColumns().size());
  // One arg() call fills both places, since Qt replaces all occurrences of the same marker.
  EXPECT_EQ(comparison.CountLabel()->text(), QStringLiteral("%1 件中 %1 件").arg(all));
  const int durability = ColumnNamed("耐久");
  const int formation = ColumnNamed("編成");
  QItemSelectionModel* selection = comparison.View()->selectionModel();
  for (const int row : {formation, durability})
    selection->select(comparison.Model().index(comparison.RowOf(row), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(comparison.CountLabel()->text(), QStringLiteral("%1 件中 %1 件（選択 2 件）").arg(all));
  const QString header = QStringLiteral("グループ\t項目\t違い\t甲\t丙\n");
  const QString durabilityLine = QStringLiteral("基本\t耐久\t15\t30\t45\n");
  comparison.View()->setFocus();
  test::SendKey(comparison.View(), Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(header)) << copied.toStdString();
  // One line break ends the header and one ends each of the two selected rows.
  EXPECT_EQ(copied.count(u'\n'), 3);
  EXPECT_TRUE(copied.contains(durabilityLine)) << copied.toStdString();
  comparison.DifferencesOnly()->click();
  int differing = 0;
  // The expected number is worked out from Differs instead of being written down, so a new table
  // column does not upset the check.
  for (int row = 0; row < all; ++row) differing += comparison.Differs(row) ? 1 : 0;
  EXPECT_EQ(comparison.CountLabel()->text(),
            QStringLiteral("%1 件中 %2 件（選択 1 件）").arg(all).arg(differing));
  // 編成 is equal in both units and is now hidden, so it drops out of the copy and the selection
  // count goes from 2 to 1.
  EXPECT_EQ(comparison.SelectedRowsText(), header + durabilityLine);
}

// The bounding box of the pixels of `colour` in `image`.
QRect AreaOf(const QImage& image, QColor colour) {
  QRect area;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Uniting with the empty starting rectangle gives the pixel's own square, so the area grows
      // from the first match and stays empty when there is none.
      if (image.pixelColor(x, y) == colour) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

// Each group under a section row of its name across the table, the group column hidden from the
// view and kept in the model; a unit's picture above its name in its head, scaled down keeping
// its proportions, none for a unit whose picture is missing; the unit columns as wide as their
// values with their standings, the window wide enough for four units.
TEST_F(UnitComparisonTest, GroupsAsSectionRowsPicturesInTheHeadsAndWidthsForTheValues) {
  // The data set is written by hand because the units need picture numbers and matching picture
  // files.
  folder_ = std::make_unique<test::DataSetFolder>();
  std::string units = "header,line\r\n";
  const struct {
    const char* name;
    const char* durability;
    const char* picture;
  } shown[] = {{"甲", "30", "101"},
               {"乙", "1234567", "103"},
               {"丙", "45", "999"},
               {"とても長い名前の試作重戦車", "10", "101"}};
  for (int n = 0; n < 4; ++n) {
    // Field 0 takes the unit's number, 1 its name in code page 932, 8 its 耐久 and 115 its picture
    // number. Field 7 is the same in all four lines, so it adds no difference.
    units += test::UnitLine()
                 .Set(0, std::to_string(n))
                 .Set(1, test::Cp932(shown[n].name))
                 .Set(7, "4")
                 .Set(8, shown[n].durability)
                 .Set(115, shown[n].picture)
                 .Build();
  }
  // Mind the names: weapon.dat holds the units, and warm.dat the weapons.
  const QString unitFile = folder_->Write("weapon.dat", units);
  folder_->Write("warm.dat", test::WeaponLine({"gun", "mk1", "1"}));
  // 101 serves the first and the fourth unit. No file is written for 999, which makes 丙 the unit
  // without a picture.
  folder_->WritePicture("unit/101.bmp", 120, 90, Qt::red);    // wider than tall
  folder_->WritePicture("unit/103.bmp", 20, 200, Qt::green);  // far taller than a head
  window_->OpenDataSet(ToPath(unitFile));
  test::ProcessEvents();
  OpenTable();
  SelectRows({0, 1, 2, 3});
  auto* comparison = qobject_cast<UnitComparisonWindow*>(Host().Open(WindowId::kComparison));
  ASSERT_NE(comparison, nullptr);
  test::ProcessEvents();
  const QStandardItemModel& model = comparison->Model();
  const int width = model.columnCount();

  // Sections: one before the first column of each group, none for the columns of no group.
  const std::vector<TableColumn>& columns = TableColumns();
  // The first table column has no section above it, so it sits in the very first row.
  EXPECT_EQ(comparison->RowOf(0), 0);
  int sections = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int row = comparison->RowOf(static_cast<int>(c));
    // ColumnAt must undo RowOf for every table column.
    EXPECT_EQ(comparison->ColumnAt(row), static_cast<int>(c));
    const QString group = Utf8Text(columns[c].group);
    EXPECT_EQ(Cell(*comparison, static_cast<int>(c), UnitComparisonWindow::kGroupColumn), group);
    // A column without a group, or one that continues the group before it, must have a value row
    // directly above. For row 0 there is nothing above, so the row itself is looked at.
    if (group.isEmpty() || (c > 0 && columns[c - 1].group == columns[c].group)) {
      EXPECT_NE(comparison->ColumnAt(row - 1 < 0 ? 0 : row - 1), -1) << c;
      continue;
    }
    ++sections;
    // -1 is what ColumnAt gives for a section row, which belongs to no table column.
    ASSERT_EQ(comparison->ColumnAt(row - 1), -1) << group.toStdString();
    const QStandardItem* head = model.item(row - 1, UnitComparisonWindow::kValueColumn);
    EXPECT_EQ(head->text(), group);
    EXPECT_TRUE(head->font().bold());
    // Not being selectable keeps a section row out of a selection of whole rows.
    EXPECT_FALSE(head->flags() & Qt::ItemIsSelectable);
    // The span starts at the value column, since the group column before it is hidden, and runs to
    // the last unit.
    EXPECT_EQ(comparison->View()->columnSpan(row - 1, UnitComparisonWindow::kValueColumn),
              width - UnitComparisonWindow::kValueColumn);
  }
  // No rows exist beyond the values and the sections counted in the loop.
  EXPECT_EQ(model.rowCount(), static_cast<int>(columns.size()) + sections);
  EXPECT_TRUE(comparison->View()->isColumnHidden(UnitComparisonWindow::kGroupColumn));
  // The section row above a column's row.
  const auto sectionHidden = [&](const char* column) {
    // Climbs from the column's own row past the value rows to the nearest section row; the limit
    // at 0 ends the climb for a column that has none above it.
    int row = comparison->RowOf(ColumnNamed(column));
    while (row > 0 && comparison->ColumnAt(row) >= 0) --row;
    return comparison->View()->isRowHidden(row);
  };
  // 違いのみ hides a section whose rows are all equal, and keeps one with a row that differs.
  comparison->DifferencesOnly()->click();
  EXPECT_TRUE(sectionHidden("クラス1"));
  // 編成 itself is equal in all four units, so its section can stay only because another row under
  // it differs.
  EXPECT_FALSE(sectionHidden("編成"));
  QStringList differing;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // The names are gathered from the rows still visible, which tests the filter across the whole
    // table at once.
    if (!comparison->View()->isRowHidden(comparison->RowOf(static_cast<int>(c))))
      differing.append(Utf8Text(columns[c].name));
  }
  // (The untitled box 右1 shows the picture's number too.)
  EXPECT_EQ(differing,
            (QStringList{QStringLiteral("番号"), QStringLiteral("名前"), QStringLiteral("耐久"),
                         QStringLiteral("その他.右1"), QStringLiteral("画像番号")}));
  EXPECT_FALSE(sectionHidden("画像番号"));
  comparison->DifferencesOnly()->click();
  EXPECT_FALSE(sectionHidden("クラス1"));

  // Pictures: the file's own, none for a missing one, drawn above the name within its head.
  EXPECT_EQ(comparison->Picture(0).size(), QSize(120, 90));
  // Picture returns the image at its original size; the scaling is checked further down on the
  // drawn header.
  EXPECT_EQ(comparison->Picture(1).size(), QSize(20, 200));
  EXPECT_TRUE(comparison->Picture(2).isNull());
  QHeaderView* heads = comparison->View()->horizontalHeader();
  // The head needs room for a picture 64 pixels high with a line of text below it.
  EXPECT_GE(heads->height(), 64 + heads->fontMetrics().height());
  // The header is rendered to an image, so that position, size and proportions are measured on
  // what is really painted.
  const QImage drawn = heads->grab().toImage();
  // Cuts out one unit's head, so a colour found there cannot come from a neighbour.
  const auto headOf = [&](int unit) {
    const int section = UnitComparisonWindow::kFirstUnitColumn + unit;
    return QRect(heads->sectionViewportPosition(section), 0, heads->sectionSize(section),
                 heads->height());
  };
  for (const auto& [unit, colour, ratio] :
       {std::tuple{0, QColor(Qt::red), 120.0 / 90.0}, std::tuple{1, QColor(Qt::green), 0.1}}) {
    const QRect area = AreaOf(drawn.copy(headOf(unit)), colour);
    // Has to hold before the ratio is taken below, which divides by the height of the area.
    ASSERT_FALSE(area.isEmpty()) << unit;
    EXPECT_LE(area.height(), 64) << unit;
    // The lowest coloured pixel must stay above the line kept for the name.
    EXPECT_LE(area.bottom(), heads->height() - heads->fontMetrics().height()) << unit;
    // Pixels are whole, so the ratio cannot be exact: 20 by 200 shrunk to 64 high is 6.4 wide, and
    // 6 / 64 gives 0.094 instead of 0.1.
    EXPECT_NEAR(static_cast<double>(area.width()) / area.height(), ratio, 0.1) << unit;
  }
  // The first unit's red must not turn up in the head of 丙.
  EXPECT_TRUE(AreaOf(drawn.copy(headOf(2)), Qt::red).isEmpty());

  // Widths: the largest 耐久 in bold with 最大 beside it fits its column, and so does the name
  // in its head; four units need no sideways scrolling.
  QFont bold = comparison->View()->font();
  bold.setBold(true);
  QFont small = comparison->View()->font();
  // The standing is measured in a font of 0.8 times the view's size, next to the value in bold.
  small.setPointSizeF(small.pointSizeF() * 0.8);
  const int widest = QFontMetrics(bold).horizontalAdvance(QStringLiteral("1234567")) +
                     QFontMetrics(small).horizontalAdvance(QStringLiteral("最大"));
  EXPECT_GT(comparison->View()->columnWidth(UnitComparisonWindow::kFirstUnitColumn + 1), widest);
  EXPECT_GT(comparison->View()->columnWidth(UnitComparisonWindow::kFirstUnitColumn + 3),
            heads->fontMetrics().horizontalAdvance(QStringLiteral("とても長い名前の試作重戦車")));
  // The widths follow the contents: 甲 with 30 takes less room than the long name.
  EXPECT_LT(comparison->View()->columnWidth(UnitComparisonWindow::kFirstUnitColumn),
            comparison->View()->columnWidth(UnitComparisonWindow::kFirstUnitColumn + 3));
  // A scroll bar whose maximum is 0 has nothing to scroll, so all four units are in view.
  EXPECT_EQ(comparison->View()->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(comparison->frameGeometry().width(), comparison->screen()->availableGeometry().width());
}

// The shade of a differing row and the section rows keep the text readable on Qt's own palette
// and on a dark one.
TEST_F(UnitComparisonTest, TheShadeOfDifferingRowsIsReadableInALightAndADarkPalette) {
  OpenUnits({{"甲", 30}, {"乙", 45}});
  UnitTableWindow& table = OpenTable();
  // The palette belongs to the whole application, so it is kept here and put back after the loop.
  const QPalette before = QApplication::palette();
  const struct {
    const char* what;
    QPalette palette;
  } cases[] = {{"Qt's own palette", before}, {"a dark palette", test::DarkPalette()}};
  for (const auto& c : cases) {
    // Set before the comparison is built, so that the window takes its colours from this palette.
    QApplication::setPalette(c.palette);
    UnitComparisonWindow comparison(nullptr, table.Model(), {0, 1});
    const QColor text = comparison.View()->palette().color(QPalette::Active, QPalette::Text);
    const int row = comparison.RowOf(ColumnNamed("耐久"));
    const QColor shade =
        CellBackground(comparison.Model().index(row, UnitComparisonWindow::kFirstUnitColumn))
            .value<QColor>();
    ASSERT_TRUE(shade.isValid()) << c.what;
    EXPECT_GE(ColourScale::Contrast(shade, text), 4.5) << c.what;
    // The section row is expected two rows above 耐久; the check of ColumnAt below confirms that it
    // is one and not a value row.
    const QColor section =
        CellBackground(comparison.Model().index(row - 2, UnitComparisonWindow::kValueColumn))
            .value<QColor>();
    EXPECT_EQ(comparison.ColumnAt(row - 2), -1) << c.what;
    EXPECT_GE(ColourScale::Contrast(section, text), 4.5) << c.what;
  }
  QApplication::setPalette(before);
}

TEST_F(UnitComparisonTest, TheTablesContextMenuComparesAndAnOpenComparisonTakesTheNewUnits) {
  OpenUnits({{"甲", 30}, {"乙", 30}, {"丙", 45}});
  UnitTableWindow& table = OpenTable();
  // Both units have 30 in 耐久, so the first comparison shows no spread there.
  SelectRows({0, 1});
  QAction* compare = nullptr;
  // The menu is held until the end of the test, so an action it owns is still alive when triggered
  // after the loop.
  const std::unique_ptr<QMenu> menu = table.TableMenu();
  for (QAction* item : menu->actions()) {
    if (item->text() == QStringLiteral("比較(&C)...")) compare = item;
  }
  ASSERT_NE(compare, nullptr);
  compare->trigger();
  UnitComparisonWindow* comparison = Host().WindowAs<UnitComparisonWindow>(WindowId::kComparison);
  ASSERT_NE(comparison, nullptr);
  EXPECT_EQ(Cell(*comparison, ColumnNamed("耐久"), UnitComparisonWindow::kMarkColumn), QString());
  SelectRows({1, 2});
  Host().Action(WindowId::kComparison)->trigger();
  // The same pointer shows that the open window was filled again instead of a second one being
  // opened.
  EXPECT_EQ(Host().WindowAs<UnitComparisonWindow>(WindowId::kComparison), comparison);
  EXPECT_EQ(
      comparison->Model().horizontalHeaderItem(UnitComparisonWindow::kFirstUnitColumn)->text(),
      QStringLiteral("乙"));
  // The units are now 乙 and 丙: 45 − 30 = 15.
  EXPECT_EQ(Cell(*comparison, ColumnNamed("耐久"), UnitComparisonWindow::kMarkColumn),
            QStringLiteral("15"));
}

TEST_F(UnitComparisonTest, ReloadReadsTheFilesAgainAndKeepsTheUnitTheTableAndClosesTheComparison) {
  OpenUnits({{"甲", 30}, {"乙", 30}, {"丙", 45}});
  UnitTableWindow& table = OpenTable();
  // The sorting and the hidden group are set up here to be found again after the reload.
  table.SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  table.FilterEdit()->setText(QStringLiteral("丙"));
  table.FilterEdit()->clear();
  table.SetGroupShown(QStringLiteral("回避"), false);
  SelectRows({0, 1});
  qobject_cast<UnitComparisonWindow*>(Host().Open(WindowId::kComparison));
  // A QPointer turns null when its window is deleted, so the check after the reload can tell a
  // deleted window from a hidden one without touching freed memory.
  QPointer<UnitComparisonWindow> comparison =
      Host().WindowAs<UnitComparisonWindow>(WindowId::kComparison);
  window_->SelectUnit(1);

  // The player's editor changes the unit file beside the viewer.
  folder_->Write("weapon.dat",
                 test::SmallUnitFile({{"甲", 30}, {"乙改", 99}, {"丙", 45}, {"丁", 1}}));
  window_->activateWindow();
  test::SendKey(window_->Item(kUnitList), Qt::Key_F5);
  test::ProcessEvents();
  // The selection is kept by position, not by name: unit 1 stays current although the file now
  // calls it 乙改.
  EXPECT_EQ(window_->CurrentIndex(), 1);
  EXPECT_EQ(Text(1011), QStringLiteral("乙改"));
  EXPECT_EQ(window_->ItemAs<QListWidget>(kUnitList)->count(), 4);
  EXPECT_TRUE(comparison.isNull() || !comparison->isVisible());
  // The descending order by 耐久 is applied to the new values: 99, 45, 30, 1.
  EXPECT_EQ(Names(), (std::vector<QString>{QStringLiteral("乙改"), QStringLiteral("丙"),
                                           QStringLiteral("甲"), QStringLiteral("丁")}));
  EXPECT_FALSE(table.IsColumnShown(ColumnNamed("回避.高")));
  // Unit 1 now stands first in the sorted table, and the table's current row has to be translated
  // back through UnitAt to find it.
  EXPECT_EQ(table.UnitAt(table.MainView()->currentIndex().row()), 1);

  // Nothing new is stored: the reload writes the folder settings File > Open writes.
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           SettingsStore::RegistryKey(), QStringLiteral("Quillbrook"));
  // QSettings lists its keys with their section in front, separated by a slash.
  const QString section = QString::fromLatin1(kSettingsSection) + u'/';
  const QStringList folderKeys = {section + QString::fromLatin1(kSystemBitmapDirKey),
                                  section + QString::fromLatin1(kUnitBitmapDirKey),
                                  section + QString::fromLatin1(kLastDirKey)};
  // Sorting, filtering, hiding a group and comparing all happened above, so a key stored by one of
  // them would show up here.
  for (const QString& key : settings.allKeys())
    EXPECT_TRUE(folderKeys.contains(key)) << key.toStdString();

  // A shorter list: unit 0.
  window_->SelectUnit(3);
  // The list shrinks from four units to one while unit 3 is current, a position that no longer
  // exists.
  folder_->Write("weapon.dat", test::SmallUnitFile({{"甲", 30}}));
  EXPECT_TRUE(window_->Reload());
  EXPECT_EQ(window_->CurrentIndex(), 0);
  EXPECT_EQ(Text(1011), QStringLiteral("甲"));
  EXPECT_EQ(table.CountLabel()->text(), QStringLiteral("1 件中 1 件（選択 1 件）"));
}

TEST_F(UnitComparisonTest, AFailedReloadLeavesEverythingAsItWasWithFileOpensMessage) {
  const QString unitFile = OpenUnits({{"甲", 30}, {"乙", 30}});
  UnitTableWindow& table = OpenTable();
  window_->SelectUnit(1);
  const QString folder = window_->LastFolder();
  // The length of the loaded image is noted, to prove later that a failed reload did not replace
  // the data.
  const std::int32_t unitLength = window_->UnitImage()->length;

  struct Case {
    const char* what;
    std::function<void()> spoil;
    LoadOutcome outcome;  // File > Open's message for it
  };
  // The cases run in order on the same folder, and each first repairs what the one before it
  // broke, so that the load gets as far as the failure being tested.
  const std::vector<Case> cases = {
      {"the unit file is gone", [&] { QFile::remove(unitFile); }, LoadOutcome::kUnitOpenFailed},
      {"warm.dat is gone",
       [&] {
         // The unit file is readable again and holds a single unit, so this load fails at the
         // second file, after the first could be opened.
         folder_->Write("weapon.dat", test::SmallUnitFile({{"甲", 30}}));
         QFile::remove(folder_->Folder() + QStringLiteral("warm.dat"));
       },
       LoadOutcome::kWeaponOpenFailed},
      {"the unit file is too large",
       [&] {
         folder_->Write("warm.dat", "gun,mk1\r\n");
         // One byte more than the capacity is the smallest size that is refused.
         folder_->Write("weapon.dat", std::string(kUnitImageCapacity + 1, 'x'));
       },
       LoadOutcome::kUnitTooLarge},
  };
  for (const Case& c : cases) {
    c.spoil();
    QString message;
    {
      test::ModalAnswerer answers;
      // Queued before the reload, which does not return until its message has been answered.
      answers.PressOk(&message);
      EXPECT_FALSE(window_->Reload()) << c.what;
    }
    EXPECT_EQ(message, LoadFailureMessage(c.outcome, QStringLiteral("weapon.dat"))) << c.what;
    EXPECT_EQ(window_->CurrentIndex(), 1) << c.what;
    EXPECT_EQ(Text(1011), QStringLiteral("乙")) << c.what;
    EXPECT_EQ(window_->UnitImage()->length, unitLength) << c.what;
    EXPECT_EQ(window_->LastFolder(), folder) << c.what;
    // The second case offered a valid file with one unit, so a count of 2 shows that nothing of a
    // half-finished load reaches the list or the table.
    EXPECT_EQ(window_->ItemAs<QListWidget>(kUnitList)->count(), 2) << c.what;
    EXPECT_EQ(table.Model().UnitCount(), 2) << c.what;
    // The reload must remain available, so that it can be tried again once the files are in order.
    EXPECT_TRUE(Host().ReloadAction()->isEnabled()) << c.what;
  }
}

}  // namespace
}  // namespace qb
