#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QStringList>
#include <string>

#include "platform/drop_down_accessible_system.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

// What a screen reader gets for a drop-down list: its name, its value and its text.
struct Heard {
  std::string name;
  std::string value;
  std::string text;
};

Heard HeardFor(QComboBox* combo) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
  if (accessible == nullptr) return {"<no interface>", {}, {}};
  QAccessibleTextInterface* text = accessible->textInterface();
  const QString shown = text != nullptr ? text->text(0, text->characterCount())
                                        : accessible->text(QAccessible::Value);
  return {accessible->text(QAccessible::Name).toStdString(),
          accessible->text(QAccessible::Value).toStdString(), shown.toStdString()};
}

struct SheetList {
  int id;
  const char* label;
};

// The lists of each part of the sheet: the unit's kind, its classes, a weapon's type.
constexpr SheetList kSheetLists[] = {
    {1018, "高度"},    {1019, "移動型"},           {1020, "思考型"},
    {1021, "兵器型"},  {1029, "クラス1"},          {1058, "クラス6"},
    {1059, "クラス8"}, {1071, "武器1 武器タイプ"}, {1131, "武器5 武器タイプ"},
};

class SheetAccessibilityTest : public test::ViewerWindowTest {
 protected:
  QComboBox* List(int id) const { return window_->ItemAs<QComboBox>(id); }
};

TEST_F(SheetAccessibilityTest, EachListIsNamedByItsLabelAndValuedByItsEntry) {
  for (const SheetList& list : kSheetLists) {
    SCOPED_TRACE(list.label);
    QComboBox* combo = List(list.id);
    ASSERT_NE(combo, nullptr);
    const std::string label = list.label;

    // No entry: the name is still the label.
    combo->clear();
    Heard heard = HeardFor(combo);
    EXPECT_EQ(heard.name, label);
    EXPECT_EQ(heard.value, "");
    EXPECT_EQ(heard.text, "");

    // The interface asked for before follows the entries chosen afterwards.
    combo->addItems({QStringLiteral("地上"), QStringLiteral("空中")});
    combo->setCurrentIndex(1);
    heard = HeardFor(combo);
    EXPECT_EQ(heard.name, label);
    EXPECT_EQ(heard.value, "空中");
    EXPECT_EQ(heard.text, "空中");

    combo->setCurrentIndex(0);
    heard = HeardFor(combo);
    EXPECT_EQ(heard.name, label);
    EXPECT_EQ(heard.value, "地上");
    EXPECT_EQ(heard.text, "地上");

    combo->setCurrentIndex(-1);
    EXPECT_EQ(HeardFor(combo).value, "");
  }
}

TEST_F(SheetAccessibilityTest, EveryListOfTheSheetIsNamedByItsAccessibleName) {
  for (QWidget* control : window_->Controls()) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (combo == nullptr) continue;
    SCOPED_TRACE(combo->objectName().toStdString());
    combo->clear();
    combo->addItems({QStringLiteral("なし"), QStringLiteral("歩兵")});
    combo->setCurrentIndex(1);
    const Heard heard = HeardFor(combo);
    EXPECT_FALSE(combo->accessibleName().isEmpty());
    EXPECT_EQ(heard.name, combo->accessibleName().toStdString());
    EXPECT_EQ(heard.value, "歩兵");
  }
}

TEST_F(SheetAccessibilityTest, TheOpenedListIsTheListsChildWithItsEntries) {
  QComboBox* combo = List(1019);
  combo->clear();
  combo->addItems({QStringLiteral("脚"), QStringLiteral("履帯"), QStringLiteral("回転翼")});
  combo->setCurrentIndex(2);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
  ASSERT_EQ(accessible->childCount(), 1);
  QAccessibleInterface* popup = accessible->child(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->object(), static_cast<QObject*>(combo->view()));
  EXPECT_EQ(accessible->indexOfChild(popup), 0);
  QStringList entries;
  for (int i = 0; i < popup->childCount(); ++i)
    entries.append(popup->child(i)->text(QAccessible::Name));
  EXPECT_EQ(entries,
            (QStringList{QStringLiteral("脚"), QStringLiteral("履帯"), QStringLiteral("回転翼")}));
}

// A drop-down list that is not the sheet's (a table window's 検索対象) keeps Qt's own interface:
// where the system names a list by its entry, it still does.
TEST(OtherDropDownTest, KeepsQtsOwnNaming) {
  QComboBox combo;
  combo.setAccessibleName(QStringLiteral("検索対象"));
  combo.addItems({QStringLiteral("名前"), QStringLiteral("移動型")});
  combo.setCurrentIndex(1);
  const Heard heard = HeardFor(&combo);
  EXPECT_EQ(heard.name, drop_down::SystemNamesByTheEntry() ? "移動型" : "検索対象");
  EXPECT_EQ(heard.value, "移動型");
}

}  // namespace
}  // namespace qb
