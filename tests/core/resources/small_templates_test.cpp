/*
 * Holds the about dialog, the search dialog, the main menu and the about item's text and command
 * to values written out in each test. The two dialog tests compare the frame themselves and pass
 * their controls to ExpectControls, which pairs them by position, so a reordered template fails
 * just as a changed one does. The menu test pairs its items by position too.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/resources/templates.h"

namespace qb {
namespace {

// One expected control. The style names only flags from the mask that ExpectControls applies, 0
// when none of them is set.
struct Expected {
  ControlKind kind;
  int id;
  std::string text;
  int x, y, cx, cy;
  unsigned style;
};

void ExpectControls(const DialogTemplate& t, const std::vector<Expected>& expected) {
  // A fatal failure returns from this helper alone, before the loop can index past the shorter
  // list; the calling test carries on with its next statement.
  ASSERT_EQ(t.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    const Expected& e = expected[i];
    SCOPED_TRACE("control " + std::to_string(i) + " \"" + e.text + "\"");
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.id, e.id);
    EXPECT_EQ(c.text, e.text);
    EXPECT_EQ(c.x, e.x);
    EXPECT_EQ(c.y, e.y);
    EXPECT_EQ(c.cx, e.cx);
    EXPECT_EQ(c.cy, e.cy);
    // Only these four flags are compared. A difference in any other flag passes unseen, and an
    // expected style holding another flag could never match.
    EXPECT_EQ(c.style & (kDefaultButton | kNoPrefix | kDisabled | kReadOnly), e.style);
    // Fields, buttons and the icon must be nameable; labels speak their text.
    EXPECT_FALSE(std::string(c.accessibleName).empty() && std::string(c.text).empty());
  }
}

TEST(AboutTemplate, FrameAndControls) {
  const DialogTemplate& t = AboutTemplate();
  EXPECT_EQ(t.id, 100);
  EXPECT_STREQ(t.caption, "Quillbrook のﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(t.pointSize, 9);
  EXPECT_EQ(t.cx, 235);
  EXPECT_EQ(t.cy, 55);
  EXPECT_FALSE(t.hasMenu);
  ExpectControls(t, {
                        {ControlKind::kIcon, kStaticId, "", 11, 17, 20, 20, 0},
                        {ControlKind::kLabel, kStaticId, "Quillbrook Version " QB_PROJECT_VERSION,
                         40, 10, 119, 8, kNoPrefix},
                        {ControlKind::kLabel, kStaticId, kMakerNotice, 40, 25, 119, 8, 0},
                        {ControlKind::kPushButton, 1, "OK", 178, 7, 50, 14, kDefaultButton},
                    });
  EXPECT_FALSE(std::string(kMakerNotice).empty());
  // The version is the project's, as the build was configured with it.
  EXPECT_STREQ(kVersionText, QB_PROJECT_VERSION);
}

TEST(SearchTemplate, FrameAndControls) {
  const DialogTemplate& t = SearchTemplate();
  EXPECT_EQ(t.id, 131);
  EXPECT_STREQ(t.caption, "兵器の検索");
  EXPECT_EQ(t.pointSize, 9);
  EXPECT_EQ(t.cx, 187);
  EXPECT_EQ(t.cy, 45);
  EXPECT_FALSE(t.hasMenu);
  ExpectControls(t, {
                        {ControlKind::kEdit, 1245, "", 5, 5, 175, 15, 0},
                        {ControlKind::kPushButton, 1, "OK", 75, 25, 50, 14, kDefaultButton},
                        {ControlKind::kPushButton, 2, "ｷｬﾝｾﾙ", 130, 25, 50, 14, 0},
                    });
}

TEST(MainMenu, ItemsInOrderAndOnlyOpenEnabled) {
  struct Item {
    std::string popup;
    const char* text;  // nullptr: separator
    int command;
    bool enabled;
  } expected[] = {
      {"ﾌｧｲﾙ(&F)", "開く(&O)...", 57601, true},
      {"ﾌｧｲﾙ(&F)", "名前を付けて保存(&S)...", 57603, false},
      {"ﾌｧｲﾙ(&F)", nullptr, 0, false},
      {"ﾌｧｲﾙ(&F)", "単体データの読み込み...", 32773, false},
      {"ﾌｧｲﾙ(&F)", "一括読み込み...", 32774, false},
      {"ﾌｧｲﾙ(&F)", "単体データの書き出し...", 32772, false},
      {"編集(&E)", "検索(&S)...", 32771, false},
  };
  const auto& menu = MainMenu();
  // Both lists are read with one index below, so a difference in length has to stop the test here.
  ASSERT_EQ(menu.size(), std::size(expected));
  for (std::size_t i = 0; i < menu.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(menu[i].popup, expected[i].popup);
    // A separator is known by its null text and must be disabled. Its command is not compared, so
    // the 0 in the table is only a filler.
    if (expected[i].text == nullptr) {
      EXPECT_EQ(menu[i].text, nullptr);
      EXPECT_FALSE(menu[i].enabled);
      continue;
    }
    ASSERT_NE(menu[i].text, nullptr);
    EXPECT_STREQ(menu[i].text, expected[i].text);
    EXPECT_EQ(menu[i].command, expected[i].command);
    EXPECT_EQ(menu[i].enabled, expected[i].enabled);
  }
}

TEST(SystemMenuAboutItem, TextAndCommand) {
  EXPECT_STREQ(kAboutMenuText, "Quillbrook のﾊﾞｰｼﾞｮﾝ情報(&A)...");
  EXPECT_EQ(kAboutCommand, 16);
}

}  // namespace
}  // namespace qb
