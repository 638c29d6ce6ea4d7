/*
 * Drives a small dialog, built from a hand-written control table, with keys, close requests and
 * menu commands. SmallDialog keeps counters and lists of the calls it receives, so a test can tell
 * an exchange that ran from one that was skipped. Values cross in DoDataExchange in both
 * directions: a push fills the controls from the fields, a pull reads them back and may fail with
 * a message. Modal windows block the test's own code, so their answers are set up on a
 * ModalAnswerer before the step that opens them.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "platform/data_exchange.h"
#include "platform/system_commands.h"
#include "support/gui/gui_test_support.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace qb {
namespace {

// The order of the rows matters: it is the order of Controls() and of the tab stops, and the label
// "&Name" leads to the edit in the row after it. The tests also pick rows by position, such as 1
// for that label and 5 for the one with kNoPrefix.
const DialogTemplate& SmallTemplate() {
  static const DialogTemplate kTemplate{
      900,
      "Small",
      9,
      200,
      100,
      false,
      {
          {ControlKind::kEdit, 10, "", 5, 5, 20, 12, kTabStop | kAlignRight, "count"},
          {ControlKind::kLabel, kStaticId, "&Name", 30, 5, 30, 10, kAlignLeft, ""},
          {ControlKind::kEdit, 11, "", 60, 5, 60, 12, kTabStop | kAlignLeft, ""},
          {ControlKind::kEdit, 12, "", 5, 20, 20, 12, kTabStop | kAlignRight, "free"},
          {ControlKind::kCheckBox, 13, "Flag", 5, 35, 40, 8, kTabStop, ""},
          {ControlKind::kLabel, kStaticId, "A&&B & C", 5, 50, 60, 8, kNoPrefix, ""},
          {ControlKind::kPushButton, 3, "Other", 100, 80, 40, 14, kTabStop, ""},
          {ControlKind::kPushButton, 2, "Cancel", 150, 80, 40, 14, kTabStop, ""},
          {ControlKind::kGroupBox, kStaticId, "Group", 1, 1, 198, 70, kStyleNone, ""},
      }};
  return kTemplate;
}

// Records what reaches the overridden handlers, and holds the four values that are exchanged with
// the controls.
class SmallDialog : public Dialog {
 public:
  SmallDialog() : Dialog(SmallTemplate(), nullptr, DialogFrame::kApplicationWindow) {}

  std::int32_t count = 0;
  std::string name;
  std::int32_t free = 0;
  int flag = 0;
  int pulls = 0;
  int inits = 0;
  std::vector<int> commands;
  std::vector<int> sysCommands;

 protected:
  bool OnInitDialog() override {
    ++inits;
    return Dialog::OnInitDialog();
  }
  // The pull is counted before any field is exchanged, so one that fails on its first field still
  // shows in pulls. Edit 10 accepts 1 to 10; edit 12 has no range of its own.
  void DoDataExchange(DataExchange& exchange) override {
    if (exchange.Saving()) ++pulls;
    exchange.IntRange(10, count, 1, 10);
    exchange.Text(11, name);
    exchange.Int(12, free);
    exchange.Check(13, flag);
  }
  // Returns true without asking the base class, so a recorded command has no further effect here.
  bool OnCommand(int command) override {
    commands.push_back(command);
    return true;
  }
  // Only the test's own item, 16, ends here; minimise and close must go on to the base class,
  // which carries them out. The mask drops the low four bits, so 16 | 0x3 counts as 16 too, while
  // the list keeps the number as it came.
  void OnSysCommand(int command) override {
    sysCommands.push_back(command);
    if ((command & kSysCommandMask) != 16) Dialog::OnSysCommand(command);
  }

 public:
#ifdef Q_OS_WIN
  // A message as the system's own menu sends it; true when the window took it.
  bool SendNativeMessage(UINT message, WPARAM wParam) {
    // nativeEvent is protected in QWidget, so the call has to come from a member. The message is
    // passed straight in and does not go through the system's queue.
    MSG msg{};
    msg.message = message;
    msg.wParam = wParam;
    qintptr result = 0;
    return nativeEvent(QByteArrayLiteral("windows_generic_MSG"), &msg, &result);
  }
#endif
};

// GoogleTest makes a new fixture for each test, so every test starts with an open dialog and empty
// records.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_.ShowModeless();
    test::ProcessEvents();
  }
  QLineEdit* Edit(int id) { return dialog_.ItemAs<QLineEdit>(id); }
  SmallDialog dialog_;
};

TEST_F(DialogTest, BuildsEveryControlOfTheTable) {
  const std::vector<QWidget*>& controls = dialog_.Controls();
  ASSERT_EQ(controls.size(), SmallTemplate().controls.size());
  EXPECT_EQ(controls[0]->objectName(), QStringLiteral("10"));
  EXPECT_EQ(controls[1]->objectName(), QStringLiteral("-1"));
  EXPECT_EQ(controls[0]->accessibleName(), QStringLiteral("count"));
  EXPECT_EQ(controls[1]->accessibleName(), QStringLiteral("Name"));  // from the text, no "&"
  EXPECT_EQ(dialog_.Item(13)->accessibleName(), QStringLiteral("Flag"));
  EXPECT_EQ(dialog_.Item(99), nullptr);

  // The label marked to show "&" shows it as it stands; the other one's "&N" leads to the edit
  // after it.
  EXPECT_EQ(qobject_cast<QLabel*>(controls[5])->text(), QStringLiteral("A&&B & C"));
  EXPECT_EQ(qobject_cast<QLabel*>(controls[1])->buddy(), dialog_.Item(11));

  // Tab order is table order; labels and group boxes take no focus.
  std::vector<QWidget*> chain;
  QWidget* widget = dialog_.Item(10);
  // Takes six steps from edit 10. The focus chain is a ring through the whole window, so the inner
  // loop passes over widgets that take no focus and those outside the client area.
  for (int i = 0; i < 6; ++i) {
    chain.push_back(widget);
    do widget = widget->nextInFocusChain();
    while (widget->focusPolicy() == Qt::NoFocus || !dialog_.Client()->isAncestorOf(widget));
  }
  const std::vector<QWidget*> expected = {dialog_.Item(10), dialog_.Item(11), dialog_.Item(12),
                                          dialog_.Item(13), dialog_.Item(3),  dialog_.Item(2)};
  EXPECT_EQ(chain, expected);
  EXPECT_EQ(controls[1]->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(dialog_.focusWidget(), dialog_.Item(10)) << "the first tab stop has the focus";

  // A fixed window with a minimise box and no maximise box.
  EXPECT_EQ(dialog_.minimumSize(), dialog_.maximumSize());
  EXPECT_TRUE(dialog_.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog_.windowFlags() & Qt::WindowMaximizeButtonHint);
  // The template's 200 x 100 are dialog units, and they measure the client area, not the window
  // with its frame.
  EXPECT_EQ(dialog_.Client()->size(),
            QSize(dialog_.BaseUnits().ToPixelsX(200), dialog_.BaseUnits().ToPixelsY(100)));
}

// One row gives the texts for edits 10 and 12 and the outcome of Enter. The focus id is read only
// when a message is expected.
struct PullCase {
  const char* count;
  const char* free;
  const char* message;  // nullptr: the pull passes and the dialog closes
  int focus;
};

TEST_F(DialogTest, EnterPullsAndStopsAtTheFirstFailingField) {
  // 0 and 11 lie just outside the range and 10 is its upper end. Blanks around a number are
  // accepted, an empty field is not, and -2147483648 is the smallest 32-bit value. In the row with
  // "x" the count passes, so the focus must land on 12.
  const PullCase cases[] = {
      {"0", "0", "1 から 10 までの整数を入力してください。", 10},
      {"11", "0", "1 から 10 までの整数を入力してください。", 10},
      {"", "0", "整数を入力してください。", 10},
      {"12a", "0", "整数を入力してください。", 10},
      {"１", "0", "整数を入力してください。", 10},  // full-width digit
      {"5", "x", "整数を入力してください。", 12},
      {"10", "-2147483648", nullptr, 0},
      {" 1 ", "-5", nullptr, 0},
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.count);
    // A pull that passes closes the dialog, so each row needs a new one.
    SmallDialog dialog;
    dialog.ShowModeless();
    dialog.ItemAs<QLineEdit>(10)->setText(QString::fromUtf8(c.count));
    dialog.ItemAs<QLineEdit>(11)->setText(QStringLiteral("名前"));
    dialog.ItemAs<QLineEdit>(12)->setText(QString::fromUtf8(c.free));
    dialog.ItemAs<QCheckBox>(13)->setChecked(true);
    // The focus starts on 11, which no row expects at the end, so finding it on 10 or 12 shows
    // that the failed pull moved it.
    dialog.Item(11)->setFocus();
    QString message;
    {
      test::ModalAnswerer answers;
      // Set up before the key is sent: the message box is modal, and SendKey does not come back
      // until it is closed.
      if (c.message != nullptr) answers.PressOk(&message);
      test::SendKey(dialog.Item(11), Qt::Key_Return);
    }
    if (c.message != nullptr) {
      EXPECT_EQ(message, QString::fromUtf8(c.message));
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(dialog.focusWidget(), dialog.Item(c.focus));
    } else {
      EXPECT_TRUE(message.isEmpty());
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.name, "\x96\xBC\x91\x4F");  // 名前 in code page 932
      EXPECT_EQ(dialog.flag, 1);
    }
  }
}

TEST_F(DialogTest, PushShowsValuesUnchecked) {
  dialog_.count = 99;  // outside 1 to 10
  dialog_.free = -7;
  dialog_.name = "\x83\x41";  // ア
  dialog_.flag = 1;
  // false pushes from the fields to the controls. The range applies to a pull only, so 99 is shown
  // as it is.
  dialog_.UpdateData(false);
  EXPECT_EQ(Edit(10)->text(), QStringLiteral("99"));
  EXPECT_EQ(Edit(12)->text(), QStringLiteral("-7"));
  EXPECT_EQ(Edit(11)->text(), QStringLiteral("ア"));
  EXPECT_TRUE(dialog_.ItemAs<QCheckBox>(13)->isChecked());
  EXPECT_EQ(dialog_.pulls, 0);
}

TEST_F(DialogTest, EnterOnAPushButtonPressesIt) {
  dialog_.Item(3)->setFocus();
  test::SendKey(dialog_.Item(3), Qt::Key_Return);
  // Enter on a focused button sends that button's command in place of confirming the dialog, so
  // nothing is pulled and the window stays open.
  EXPECT_EQ(dialog_.commands, std::vector<int>{3});
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(dialog_.pulls, 0);

  // The keypad's Enter is a different key code in Qt and has to press the button as well.
  dialog_.Item(2)->setFocus();
  test::SendKey(dialog_.Item(2), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  EXPECT_EQ(dialog_.pulls, 0);
}

TEST_F(DialogTest, EscAndTheCloseBoxCancelWithoutExchange) {
  // The field would fail a pull; cancelling never pulls.
  Edit(10)->setText(QStringLiteral("0"));
  test::SendKey(Edit(10), Qt::Key_Escape);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);

  // Esc has already closed the fixture's dialog, so the close box is tried on a second one.
  SmallDialog other;
  other.ShowModeless();
  other.ItemAs<QLineEdit>(10)->setText(QStringLiteral("0"));
  EXPECT_TRUE(other.close());
  EXPECT_FALSE(other.isVisible());

#ifndef Q_OS_WIN
  // Windows turns Alt+F4 into the close command itself, which arrives as the close box's does.
  SmallDialog third;
  third.ShowModeless();
  test::ProcessEvents();
  third.ItemAs<QLineEdit>(10)->setText(QStringLiteral("0"));
  test::SendKey(third.Item(10), Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(third.isVisible());
  EXPECT_EQ(third.pulls, 0);
#endif
  // Neither count can be negative, so a sum of 0 means that neither dialog pulled.
  EXPECT_EQ(other.pulls + dialog_.pulls, 0);
}

TEST_F(DialogTest, DoModalInitialisesOnceAndFocusesTheFirstTabStop) {
  SmallDialog dialog;
  QWidget* focusWhileOpen = nullptr;
  {
    test::ModalAnswerer answers;
    // The callback runs while DoModal is still waiting, the only time the focus of the open dialog
    // can be seen. Its Esc then lets DoModal return.
    answers.Answer([](QWidget*) { return true; },
                   [&](QWidget* modal) {
                     focusWhileOpen = modal->focusWidget();
                     test::SendKey(modal->focusWidget(), Qt::Key_Escape);
                   });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
  }
  EXPECT_EQ(focusWhileOpen, dialog.Item(10));
  {
    test::ModalAnswerer answers;
    answers.PressKey(Qt::Key_Escape);
    dialog.DoModal();
  }
  // The dialog has been run twice by now, yet OnInitDialog ran only for the first.
  EXPECT_EQ(dialog.inits, 1);
}

TEST_F(DialogTest, SystemMenuDeliversSystemCommands) {
  ASSERT_TRUE(dialog_.AppendSystemMenuItem(16, QStringLiteral("About")));
  EXPECT_FALSE(dialog_.AppendSystemMenuItem(17, QString())) << "an empty text appends nothing";
  QMenu* menu = dialog_.SystemMenu();
  const QList<QAction*> actions = menu->actions();
  // The count also shows that the refused item 17 left neither an entry nor a second separator.
  ASSERT_EQ(actions.size(), 4);  // minimise, close, separator, About
  EXPECT_EQ(actions[0]->data().toInt(), kSysCommandMinimize);
  EXPECT_EQ(actions[1]->data().toInt(), kSysCommandClose);
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_EQ(actions[3]->text(), QStringLiteral("About"));

#ifdef Q_OS_WIN
  // On Windows, Alt+Space and a right click on the title bar open the system's own menu; the
  // window's popup stays shut, on an empty part of the window too.
  constexpr bool kOwnPopup = false;
#else
  // Alt+Space opens it, as does a right click on an empty part of the window.
  constexpr bool kOwnPopup = true;
#endif
  test::SendKey(Edit(10), Qt::Key_Space, Qt::AltModifier);
  test::ProcessEvents();
  EXPECT_EQ(menu->isVisible(), kOwnPopup);
  menu->hide();

  // In dialog units, (150, 60) is inside the group box but on no other control: the label at y 50
  // ends at x 65, and the buttons begin at y 80.
  const QPoint empty(dialog_.BaseUnits().ToPixelsX(150), dialog_.BaseUnits().ToPixelsY(60));
  QContextMenuEvent onEmpty(QContextMenuEvent::Mouse, empty, dialog_.Client()->mapToGlobal(empty));
  QApplication::sendEvent(dialog_.Client(), &onEmpty);
  EXPECT_EQ(menu->isVisible(), kOwnPopup);
  menu->hide();
  QContextMenuEvent onEdit(QContextMenuEvent::Mouse, QPoint(2, 2),
                           Edit(12)->mapToGlobal(QPoint(2, 2)));
  // A right click on an edit must not open the window's menu. It may open the edit's own, which
  // the loop below closes so that it does not stay up during the next steps.
  QApplication::sendEvent(Edit(12), &onEdit);
  EXPECT_FALSE(menu->isVisible());
  for (QWidget* popup : QApplication::topLevelWidgets()) {
    if (popup != menu && qobject_cast<QMenu*>(popup) && popup->isVisible()) popup->close();
  }

  // The entry's number arrives through OnSysCommand, which keeps 16 to itself, so the window stays
  // as it was.
  actions[3]->trigger();
  EXPECT_EQ(dialog_.sysCommands, std::vector<int>{16});
  EXPECT_TRUE(dialog_.isVisible());

  // Minimise takes the same path but is passed on to the base class. The window is restored
  // afterwards so that the close command meets a visible one.
  actions[0]->trigger();
  test::ProcessEvents();
  EXPECT_TRUE(dialog_.windowState() & Qt::WindowMinimized);
  dialog_.showNormal();

  dialog_.SendSysCommand(kSysCommandClose | 0x2);  // the low four bits do not matter
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.pulls, 0);
}

#ifdef Q_OS_WIN
TEST_F(DialogTest, SystemMenuOfWindowsDeliversAppendedCommands) {
  ASSERT_TRUE(dialog_.AppendSystemMenuItem(16, QStringLiteral("About")));
  // The appended item's command reaches the window, whatever its low four bits.
  EXPECT_TRUE(dialog_.SendNativeMessage(WM_SYSCOMMAND, 16 | 0x3));
  EXPECT_EQ(dialog_.sysCommands, std::vector<int>{16 | 0x3});
  // The system's own commands (move, size, close and so on) keep the system's handling.
  for (const WPARAM command : {WPARAM{SC_MOVE}, WPARAM{SC_CLOSE}, WPARAM{SC_MINIMIZE}}) {
    EXPECT_FALSE(dialog_.SendNativeMessage(WM_SYSCOMMAND, command)) << command;
  }
  // The same number under another message is not a system command and must be left alone.
  EXPECT_FALSE(dialog_.SendNativeMessage(WM_COMMAND, 16));
  // Still the one entry from the appended item: none of the declined messages reached
  // OnSysCommand.
  EXPECT_EQ(dialog_.sysCommands.size(), 1u);
  EXPECT_TRUE(dialog_.isVisible());
}
#endif

}  // namespace
}  // namespace qb
