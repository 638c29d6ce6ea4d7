/*
 * Pins the state of the viewer window before any data set is opened: the field values, the list
 * entries, the accessible names, the focus, the title and the commands on offer. It then sends
 * inert commands and checks that nothing moves, and opens the about box through the system
 * command, the system menu and the help menu. The window tests start from what the fixture has
 * just shown, while the about box is also built on its own to try four ways of closing it.
 * Wherever a modal box is expected, its answer is queued before the step that opens it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/main_window/about_dialog.h"
#include "core/data/unit_catalog.h"
#include "core/resources/templates.h"
#include "core/sheet/class_mask.h"
#include "core/sheet/unit_sheet.h"
#include "support/core/sheet_rows.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

using test::kClassLists;

using test::ViewerWindowTest;

// The position counts: entry i of a class list is compared with name i here.
const char* const kClassNames[9] = {"なし", "艦載機", "VTOL", "ヘリ",  "重車両",
                                    "車両", "軽車両", "歩兵", "ホバー"};

TEST_F(ViewerWindowTest, StartsWithTheEmptySheet) {
  // Walking the field table instead of a list of ids means that a field added to the table is
  // checked as well.
  for (const SheetField& field : SheetFields()) {
    SCOPED_TRACE(field.id);
    switch (field.kind) {
      case FieldKind::kInteger:
        EXPECT_EQ(Text(field.id), QStringLiteral("0"));
        break;
      case FieldKind::kText:
        EXPECT_EQ(Text(field.id), QString());
        break;
      case FieldKind::kCheck: {
        auto* box = window_->ItemAs<QCheckBox>(field.id);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        break;
      }
    }
  }
  EXPECT_TRUE(Edit(1240)->isReadOnly());

  // Only the six class lists have entries, the nine names in order; nothing is selected.
  for (const int id : BoundLists()) {
    SCOPED_TRACE(id);
    // The unit list is a QListWidget, while the other bound lists are expected to be combo boxes,
    // so it is checked apart and the loop moves on.
    if (id == kUnitList) {
      auto* list = window_->ItemAs<QListWidget>(id);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count(), 0);
      EXPECT_TRUE(list->selectedItems().isEmpty());
      continue;
    }
    auto* combo = window_->ItemAs<QComboBox>(id);
    ASSERT_NE(combo, nullptr);
    // Index -1 is Qt's value for no current entry; it has to hold even for the class lists, which
    // do have entries.
    EXPECT_EQ(combo->currentIndex(), -1);
    const bool classList =
        std::find(std::begin(kClassLists), std::end(kClassLists), id) != std::end(kClassLists);
    // A combo box outside kClassLists must still be empty at this point.
    if (!classList) {
      EXPECT_EQ(combo->count(), 0);
      continue;
    }
    ASSERT_EQ(combo->count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(combo->itemText(i), QString::fromUtf8(kClassNames[i]));
  }

  EXPECT_EQ(window_->focusWidget(), window_->Item(kUnitList));
  EXPECT_EQ(window_->windowTitle(),
            QStringLiteral("リアルタイム版 大戦略パーフェクト1.0 超暫定ユニットビュワー"));
  EXPECT_FALSE(window_->windowIcon().isNull());
  EXPECT_EQ(window_->LastFileName(), QStringLiteral("weapon.dat"));
  ASSERT_NE(window_->UnitImage(), nullptr);
  // Both images have their full capacity before a load, 1024 × 1024 for the units and 256 × 1024
  // for the weapons; it is the loaded flag that tells that nothing has been read.
  EXPECT_EQ(window_->UnitImage()->Capacity(), 1048576);
  EXPECT_EQ(window_->WeaponImage()->Capacity(), 262144);
  EXPECT_FALSE(window_->UnitImage()->loaded);
  EXPECT_FALSE(window_->WeaponImage()->loaded);
}

// A screen reader hears each box of the untitled group by its place in it.
TEST_F(ViewerWindowTest, TheUntitledBoxesAreNamedByTheirPlaces) {
  const struct {
    int id;
    const char* name;
  } named[] = {{1081, "その他 左 1"}, {1082, "その他 左 2"}, {1083, "その他 左 3"},
               {1173, "その他 右 1"}, {1214, "その他 右 2"}, {1215, "その他 右 3"},
               {1216, "その他 右 4"}, {1174, "その他 右 5"}};
  for (const auto& control : named) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(window_->Item(control.id));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QAccessible::Name), QString::fromUtf8(control.name)) << control.id;
  }
}

TEST_F(ViewerWindowTest, OnlyOpenIsEnabledAndTheInertButtonsAreDisabled) {
  QMenuBar* bar = window_->MenuBar();
  ASSERT_NE(bar, nullptr);
  QStringList enabled;
  int items = 0;
  // Menu 128's two popups; 表示 after them is the unit table's own.
  ASSERT_GE(bar->actions().size(), 2);
  // Taking just the first two menus keeps the items of the later ones out of the count of 6.
  for (QAction* popup : bar->actions().mid(0, 2)) {
    for (QAction* item : popup->menu()->actions()) {
      // Separators are actions too and would raise the count.
      if (item->isSeparator()) continue;
      ++items;
      if (item->isEnabled()) enabled.append(item->text());
    }
  }
  EXPECT_EQ(items, 6);
  EXPECT_EQ(enabled, QStringList{QStringLiteral("開く(&O)...")});
  EXPECT_EQ(bar->actions().at(0)->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
  for (const int id : {kApplyButton, kChangeButton, kMissileButton}) {
    EXPECT_FALSE(window_->Item(id)->isEnabled()) << id;
  }
  EXPECT_TRUE(window_->Item(2)->isEnabled());
}

TEST_F(ViewerWindowTest, InertCommandsChangeNothing) {
  for (const int command :
       {kSearchCommand, kFileSaveAsCommand, kExportUnitCommand, kImportUnitCommand,
        kImportAllCommand, kApplyButton, kChangeButton, kMissileButton}) {
    // Sending the command directly gets past the disabled buttons and menu items, so the handling
    // of the command itself is tested.
    window_->SendCommand(command);
  }
  // Pending events run first, so that a window opened through the event queue would be visible
  // when the count is taken.
  test::ProcessEvents();
  int visible = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) visible += widget->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 1) << "only the main window is shown";
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Text(1022), QStringLiteral("0"));
  EXPECT_EQ(window_->ItemAs<QListWidget>(kUnitList)->count(), 0);
}

TEST_F(ViewerWindowTest, SystemCommandsOpenTheAboutBoxOnlyForIts16) {
  struct Case {
    int command;
    bool opensAbout;
  };
  // 31 is 16 with its low four bits set and still opens the box; 32 is the next multiple of 16 and
  // does not.
  const Case cases[] = {{16, true}, {31, true}, {32, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    QString title;
    {
      test::ModalAnswerer answers;
      // For a command that should open nothing no answer is queued, and the title stays empty.
      if (c.opensAbout) answers.PressKey(Qt::Key_Escape, &title);
      window_->SendSysCommand(c.command);
    }
    EXPECT_EQ(title, c.opensAbout ? QStringLiteral("Quillbrook のﾊﾞｰｼﾞｮﾝ情報") : QString());
    EXPECT_TRUE(window_->isVisible());
  }
  EXPECT_EQ(window_->focusWidget(), window_->Item(kUnitList));

  // The system menu carries the item that sends 16.
  const QList<QAction*> items = window_->SystemMenu()->actions();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items.last()->text(), QString::fromUtf8(kAboutMenuText));
  EXPECT_TRUE(items.at(items.size() - 2)->isSeparator());
  QString title;
  {
    test::ModalAnswerer answers;
    answers.PressKey(Qt::Key_Return, &title);
    items.last()->trigger();
  }
  EXPECT_EQ(title, QStringLiteral("Quillbrook のﾊﾞｰｼﾞｮﾝ情報"));

  // ヘルプ, after 表示 in the menu bar, holds the same item.
  const QList<QAction*> menus = window_->MenuBar()->actions();
  ASSERT_GE(menus.size(), 2);
  EXPECT_EQ(menus.at(menus.size() - 2)->text(), QStringLiteral("表示(&V)"));
  EXPECT_EQ(menus.last()->text(), QStringLiteral("ヘルプ(&H)"));
  const QList<QAction*> help = menus.last()->menu()->actions();
  ASSERT_EQ(help.size(), 1);
  EXPECT_EQ(help.first()->text(), QString::fromUtf8(kAboutMenuText));
  // Without this the title left over from the system menu would satisfy the check below even if
  // the help item opened nothing.
  title.clear();
  {
    test::ModalAnswerer answers;
    answers.PressKey(Qt::Key_Escape, &title);
    help.first()->trigger();
  }
  EXPECT_EQ(title, QStringLiteral("Quillbrook のﾊﾞｰｼﾞｮﾝ情報"));
}

TEST(AboutBox, ShowsTheVersionAndClosesEveryWay) {
  struct Way {
    const char* name;
    std::function<void(AboutDialog&)> close;
  };
  const Way ways[] = {
      {"OK", [](AboutDialog& about) { about.ItemAs<QPushButton>(1)->click(); }},
      {"Enter", [](AboutDialog& about) { test::SendKey(about.focusWidget(), Qt::Key_Return); }},
      {"Esc", [](AboutDialog& about) { test::SendKey(about.focusWidget(), Qt::Key_Escape); }},
      {"close box", [](AboutDialog& about) { about.close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way ends with the dialog closed, so every round builds its own.
    AboutDialog about;
    about.ShowModeless();
    test::ProcessEvents();
    QStringList texts;
    bool iconShown = false;
    for (QWidget* control : about.Controls()) {
      if (auto* label = qobject_cast<QLabel*>(control)) {
        texts.append(label->text());
        // The result is accumulated over the labels, so a text label after the icon does not reset
        // it.
        iconShown = iconShown || !label->pixmap().isNull();
      }
    }
    // The version is joined to the text by the compiler, which works because the macro expands to
    // a string literal.
    EXPECT_TRUE(texts.contains(QStringLiteral("Quillbrook Version " QB_PROJECT_VERSION)));
    EXPECT_TRUE(iconShown);
    // The Enter and Esc ways send their key to the focused control, so they depend on the focus
    // being on button 1.
    EXPECT_EQ(about.focusWidget(), about.Item(1));
    way.close(about);
    EXPECT_FALSE(about.isVisible());
  }
}

}  // namespace
}  // namespace qb
