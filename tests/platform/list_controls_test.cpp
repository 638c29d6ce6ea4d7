/*
 * Checks two wrappers over Qt list widgets, filled with code page 932 bytes and read back as
 * Unicode. Both use -1 for no selection. Changes made through the wrapper must stay silent, while
 * a key press in the list must notify once; a counter hooked to the notification tells the two
 * apart.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "support/gui/gui_test_support.h"

namespace qb {
namespace {

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Code page 932: "Tank", "ａｂ" (full-width), "Ａｂ", "戦車", "tank".
    for (const char* text :
         {"Tank", "\x82\x81\x82\x82", "\x82\x60\x82\x82", "\x90\xED\x8E\xD4", "tank"}) {
      combo_.AddString(text);
    }
    // Connected after the fill, so the counter covers only what a test does afterwards.
    QObject::connect(&widget_, &QComboBox::currentIndexChanged, [this] { ++notifications_; });
  }
  // Declared before combo_, which takes its address, so the widget is built first and outlives it.
  QComboBox widget_;
  ComboBox combo_{&widget_};
  int notifications_ = 0;
};

TEST_F(ComboBoxTest, ProgramSelectionRaisesNoNotification) {
  EXPECT_EQ(combo_.GetCurSel(), -1);  // a filled list starts without a selection
  ASSERT_EQ(combo_.GetCount(), 5);
  EXPECT_EQ(widget_.itemText(1), QStringLiteral("ａｂ"));
  combo_.SetCurSel(3);
  EXPECT_EQ(combo_.GetCurSel(), 3);
  EXPECT_EQ(widget_.currentText(), QStringLiteral("戦車"));
  combo_.SetCurSel(-1);
  EXPECT_EQ(combo_.GetCurSel(), -1);
  EXPECT_TRUE(widget_.currentText().isEmpty());
  // An index past the end leaves nothing selected instead of the last entry.
  combo_.SetCurSel(99);
  EXPECT_EQ(combo_.GetCurSel(), -1);
  combo_.Reset();
  EXPECT_EQ(combo_.GetCount(), 0);
  EXPECT_EQ(notifications_, 0);
}

TEST(ListBox, TextsSelectionAndUserNotifications) {
  QListWidget widget;
  ListBox list(&widget);
  int notifications = 0;
  list.OnSelectionChanged([&] { ++notifications; });

  EXPECT_EQ(list.AddString("\x95\xBA\x8A\xED"), 0);  // 兵器
  // The second a stays a separate entry, so the count is 4.
  list.AddEntries({{"a", 7}, {"b", 9}, {"a", 12}});
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(widget.item(0)->text(), QStringLiteral("兵器"));
  EXPECT_EQ(widget.item(3)->text(), QStringLiteral("a"));

  EXPECT_EQ(list.GetCurSel(), -1);
  list.SetCurSel(2);
  EXPECT_EQ(list.GetCurSel(), 2);
  list.SetCurSel(-1);
  EXPECT_EQ(list.GetCurSel(), -1);
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(notifications, 0) << "the program's own changes are no user's choice";

  // A key press in the list is the user's choice.
  list.AddEntries({{"a", 0}, {"b", 1}, {"c", 2}});
  list.SetCurSel(0);
  widget.show();
  widget.setFocus();
  test::SendKey(&widget, Qt::Key_Down);
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(notifications, 1);
}

}  // namespace
}  // namespace qb
