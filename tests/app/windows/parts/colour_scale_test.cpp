// 色分け: the cells of a value column coloured and described by where they stand among the rows
// shown, the text readable on every colour in a light and a dark palette, and the check box kept
// with a table's state.
#include "app/windows/parts/colour_scale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "app/windows/data_check/data_check_window.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

using test::ColumnNamed;

class ColourScaleTest : public test::UnitTableTest {
 protected:
  void SetUp() override {
    test::UnitTableTest::SetUp();
    OpenUnits({{"甲", 30}, {"乙", 45}, {"丙", 30}, {"丁", 10}});
    OpenTable();
  }
  QCheckBox& Box() const { return *Table().Parts().colourScaleBox; }
  // The cell of unit `unit` in `column` as the view shows it.
  QModelIndex CellOf(int unit, const char* column) const {
    const TableSortFilterProxy& shown = Table().Shown();
    return shown.index(shown.RowOf(unit), ColumnNamed(column));
  }
  QString Standing(int unit, const char* column) const {
    return CellOf(unit, column).data(Qt::AccessibleDescriptionRole).toString();
  }
  QColor Background(int unit, const char* column) const {
    return CellBackground(CellOf(unit, column)).value<QColor>();
  }
};

// The smallest blue, the largest orange, the middle between them; the words say where each
// stands, ties alike; the text stays the value; 番号 and 画像番号 stand for no value; and a new
// filter measures the rows it shows.
TEST_F(ColourScaleTest, ColoursAndDescribesEachValueByItsPlaceAmongTheRowsShown) {
  EXPECT_EQ(Box().text(), QStringLiteral("色分け(&H)"));
  EXPECT_EQ(Box().accessibleName(), QStringLiteral("色分け"));
  EXPECT_FALSE(Box().isChecked());
  EXPECT_FALSE(CellBackground(CellOf(1, "耐久")).isValid());
  EXPECT_EQ(Standing(1, "耐久"), QString());

  Box().click();
  EXPECT_EQ((QStringList{Standing(0, "耐久"), Standing(1, "耐久"), Standing(2, "耐久"),
                         Standing(3, "耐久")}),
            (QStringList{QStringLiteral("大きい方から 2 番目（4 件中）"), QStringLiteral("最大"),
                         QStringLiteral("大きい方から 2 番目（4 件中）"), QStringLiteral("最小")}));
  EXPECT_EQ(CellOf(1, "耐久").data().toString(), QStringLiteral("45"));
  EXPECT_EQ(CellOf(1, "耐久").data(Qt::ToolTipRole).toString(), QStringLiteral("45（最大）"));
  const QColor smallest = Background(3, "耐久");
  const QColor middle = Background(0, "耐久");
  const QColor largest = Background(1, "耐久");
  EXPECT_GT(smallest.blue(), smallest.red());
  EXPECT_GT(largest.red(), largest.blue());
  EXPECT_EQ(Background(2, "耐久"), middle);  // ties alike
  EXPECT_NE(middle, smallest);
  EXPECT_NE(middle, largest);
  // Every unit holds the same 編成: one value stands in the middle, both ends at once.
  EXPECT_EQ(Standing(0, "編成"), QStringLiteral("最大・最小"));
  EXPECT_EQ(Background(0, "編成"), Background(3, "編成"));
  for (const char* naming : {"番号", "画像番号", "名前"}) {
    EXPECT_FALSE(CellBackground(CellOf(1, naming)).isValid()) << naming;
    EXPECT_EQ(Standing(1, naming), QString()) << naming;
  }

  // 耐久 at most 30: 乙 goes, and 甲 and 丙 are the largest of the rows left.
  QComboBox* scope = Table().ScopeBox();
  scope->setCurrentIndex(scope->findData(ColumnNamed("耐久")));
  Table().FilterEdit()->setText(QStringLiteral("<=30"));
  test::ProcessEvents();
  ASSERT_EQ(Table().Shown().rowCount(), 3);
  EXPECT_EQ(Standing(0, "耐久"), QStringLiteral("最大"));
  EXPECT_EQ(Background(0, "耐久"), largest);
  EXPECT_EQ(Standing(3, "耐久"), QStringLiteral("最小"));

  Box().click();
  EXPECT_FALSE(CellBackground(CellOf(0, "耐久")).isValid());
  EXPECT_EQ(Standing(0, "耐久"), QString());
}

// Under dark text on Qt's own palette and light text on a dark one, every step of the scale and
// every cell coloured keeps a contrast of at least 4.5:1 with the text it is drawn in.
TEST_F(ColourScaleTest, TheTextKeepsItsContrastOnEveryColourInALightAndADarkPalette) {
  const QPalette before = QApplication::palette();
  const struct {
    const char* what;
    QPalette palette;
  } cases[] = {{"Qt's own palette", before}, {"a dark palette", test::DarkPalette()}};
  Box().click();
  for (const auto& c : cases) {
    QApplication::setPalette(c.palette);
    test::ProcessEvents();
    const QPalette shown = Table().MainView()->palette();
    const QColor text = shown.color(QPalette::Active, QPalette::Text);
    const QColor base = shown.color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(text, c.palette.color(QPalette::Active, QPalette::Text)) << c.what;
    for (int step = 0; step <= 100; ++step) {
      const QColor colour = ColourScale::ColourAt(step / 100.0, text, base);
      EXPECT_GE(ColourScale::Contrast(colour, text), 4.5) << c.what << " at " << step;
    }
    std::vector<QColor> seen;
    for (int unit = 0; unit < 4; ++unit) {
      for (const char* column : {"耐久", "編成", "価格"}) {
        const QColor colour = Background(unit, column);
        ASSERT_TRUE(colour.isValid()) << c.what << " " << column;
        EXPECT_GE(ColourScale::Contrast(colour, text), 4.5) << c.what << " " << column;
        seen.push_back(colour);
      }
    }
    // The two palettes colour alike only where they must: the ends differ from the base.
    EXPECT_NE(Background(3, "耐久"), base) << c.what;
    EXPECT_NE(Background(1, "耐久"), base) << c.what;
  }
  QApplication::setPalette(before);
}

// The check box is in the tables of number values, kept with a table's state; a state kept
// before it was there leaves it off.
TEST_F(ColourScaleTest, TheCheckBoxIsKeptWithTheTablesStateAndOnlyWhereValuesAre) {
  Box().click();
  const QJsonObject kept = Table().Parts().State();
  EXPECT_TRUE(kept.value(QStringLiteral("colourScale")).toBool());
  Box().click();
  Table().Parts().RestoreState(kept);
  EXPECT_TRUE(Box().isChecked());
  EXPECT_EQ(Standing(1, "耐久"), QStringLiteral("最大"));
  QJsonObject older = kept;
  older.remove(QStringLiteral("colourScale"));
  Table().Parts().RestoreState(older);
  EXPECT_FALSE(Box().isChecked());

  auto* weapons = qobject_cast<WeaponListWindow*>(Host().Open(WindowId::kWeaponList));
  ASSERT_NE(weapons, nullptr);
  EXPECT_NE(weapons->Parts().colourScaleBox, nullptr);
  auto* check = qobject_cast<DataCheckWindow*>(Host().Open(WindowId::kDataCheck));
  ASSERT_NE(check, nullptr);
  for (QCheckBox* box : check->findChildren<QCheckBox*>())
    EXPECT_NE(box->text(), QStringLiteral("色分け(&H)"));
}

}  // namespace
}  // namespace qb
