/*
 * Drives the sheet through key presses to pin down how it is left. Enter in the unit list reads
 * the boxes and closes the window if all values pass; otherwise one message appears and the focus
 * goes to the box at fault. Esc, close() and button 2 leave without reading anything. The tests
 * build on an in-range baseline and type single values over it, so a message can be traced to the
 * value that caused it.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/sheet/unit_sheet.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

class SheetPullTest : public test::ViewerWindowTest {
 protected:
  // Every ranged field at its minimum, typed into its box.
  void FillInRange() {
    // Integer fields without a range are skipped and keep the text they already hold.
    for (const SheetField& field : SheetFields()) {
      if (field.kind == FieldKind::kInteger && field.hasRange) {
        Edit(field.id)->setText(QString::number(field.min));
      }
    }
  }
  // Enter in the unit list; the message a failed pull shows is answered with OK and returned.
  QString PressEnter(bool expectMessage) {
    QString message;
    test::ModalAnswerer answers;
    // The answer has to be set up before the key is sent, because the modal message would
    // otherwise wait for a click. When no message is expected the returned string stays empty.
    if (expectMessage) answers.PressOk(&message);
    window_->Item(kUnitList)->setFocus();
    test::SendKey(window_->Item(kUnitList), Qt::Key_Return);
    return message;
  }
};

// The boxes start at 0, which lies below the minimum of 1022, so the pull stops there.
TEST_F(SheetPullTest, EnterRightAfterStartStopsAtTheFirstRange) {
  EXPECT_EQ(PressEnter(true), QStringLiteral("1 から 10 までの整数を入力してください。"));
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(window_->focusWidget(), window_->Item(1022));
}

TEST_F(SheetPullTest, AnInRangeSheetCloses) {
  FillInRange();
  EXPECT_EQ(PressEnter(false), QString());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Accepted);
}

struct PullCase {
  const char* name;
  // The map iterates by id, not in the order written. 1082 is therefore typed before 1083, and
  // 1083 being the one reported shows that the typing order has no influence.
  std::map<int, const char*> typed;  // over an in-range sheet
  const char* message;               // nullptr: the window closes
  int focus;
};

TEST_F(SheetPullTest, ReportsTheFirstFailingFieldInExchangeOrder) {
  const PullCase cases[] = {
      {"1083 is read before 1082",
       {{1082, "1000"}, {1083, "1000"}},
       "0 から 999 までの整数を入力してください。",
       1083},
      {"1022 before 1172",
       {{1172, "100"}, {1022, "11"}},
       "1 から 10 までの整数を入力してください。",
       1022},
      {"price at its maximum", {{1027, "1000000"}}, nullptr, 0},
      {"price above it",
       {{1027, "1000001"}},
       "0 から 1000000 までの整数を入力してください。",
       1027},
      {"1081 above 4", {{1081, "5"}}, "0 から 4 までの整数を入力してください。", 1081},
      {"1082 and 1083 at 999", {{1082, "999"}, {1083, "999"}}, nullptr, 0},
      {"fields without range take negatives",
       {{1012, "-5"},
        {1173, "-1"},
        {1174, "-2"},
        {1214, "-3"},
        {1215, "-4"},
        {1216, "-2147483648"},
        {1047, "-6"},
        {1084, "-7"},
        {1218, "-8"},
        {1219, "-9"},
        {1220, "-10"}},
       nullptr,
       0},
      {"an emptied box", {{1012, ""}}, "整数を入力してください。", 1012},
      {"digits and a letter", {{1023, "12a"}}, "整数を入力してください。", 1023},
      {"a fuel cell above 99,999",
       {{1207, "100000"}},
       "0 から 99999 までの整数を入力してください。",
       1207},
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A passing case closes the window and a failing one leaves its text behind, so a new window
    // is built for every case.
    TearDown();
    SetUp();
    FillInRange();
    for (const auto& [id, text] : c.typed) Edit(id)->setText(QString::fromUtf8(text));
    const QString message = PressEnter(c.message != nullptr);
    if (c.message == nullptr) {
      EXPECT_FALSE(window_->isVisible());
      // A closed window has no message and no focus left to compare.
      continue;
    }
    EXPECT_EQ(message, QString::fromUtf8(c.message));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->focusWidget(), window_->Item(c.focus));
  }
}

TEST_F(SheetPullTest, CancelClosesAtOnceWithoutAnyMessage) {
  // 1022 holds 0, which a pull would refuse; none of these pulls.
  test::SendKey(window_->Item(kUnitList), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);

  // The step before closed the window, so the next way out needs a new one.
  SetUp();
  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(window_->isVisible());

  SetUp();
  window_->Item(2)->setFocus();
  test::SendKey(window_->Item(2), Qt::Key_Return);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);
}

TEST_F(SheetPullTest, TheLineNumberBoxCannotBeTypedInto) {
  Edit(1240)->setFocus();
  test::SendKey(Edit(1240), Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  EXPECT_EQ(Text(1240), QStringLiteral("0"));
  test::SendKey(Edit(1022), Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  EXPECT_EQ(Text(1022), QStringLiteral("50"));  // the push leaves the cursor at the start
}

}  // namespace
}  // namespace qb
