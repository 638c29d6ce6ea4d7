#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>

#include "core/resources/templates.h"
#include "platform/dialog.h"
#include "platform/edit_box.h"
#include "platform/picture_frame.h"
#include "support/gui/gui_test_support.h"

namespace qb {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {190, 6, 4, 285},
      {145, 12, 8, 218},  // 217.5
      {125, 6, 4, 188},   // 187.5
      {10, 6, 4, 15},
      {-5, 6, 4, -8},  // -7.5
      {0, 7, 4, 0},
      {7, 1, 0, -1},                   // no division by zero
      {2000000000, 3, 4, 1500000000},  // no 32-bit overflow on the way
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
  }
}

// The sheet with the base units of the game's platform at 9 points: 6 x 12.
class FixedUnitsSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Dialog::ForceBaseUnitsForTesting(DialogUnits{6, 12}); }
  static void TearDownTestSuite() { Dialog::ForceBaseUnitsForTesting(std::nullopt); }
  Dialog sheet_{UnitSheetTemplate()};
};

TEST_F(FixedUnitsSheet, PictureFrameClientIsTheGamesFrame) {
  auto* frame = sheet_.ItemAs<PictureFrame>(1236);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->ClientRect().size(), QSize(285, 218));
  // The paint area, not the frame's edge, stands at the template's position (125, 140).
  EXPECT_EQ(frame->mapTo(sheet_.Client(), frame->ClientRect().topLeft()), QPoint(188, 210));
}

TEST_F(FixedUnitsSheet, ControlsStandAtTheirPixelRectangles) {
  struct Case {
    int id;
    QRect pixels;
  };
  const Case cases[] = {
      {1008, QRect(8, 15, 165, 420)},  // (5, 10) 110 x 280
      {1022, QRect(353, 38, 30, 18)},  // (235, 25) 20 x 12
      {1027, QRect(443, 38, 38, 18)},  // (295, 25) 25 x 12
      {1049, QRect(323, 98, 15, 18)},  // (215, 65) 10 x 12
      {1136, QRect(600, 98, 12, 12)},  // (400, 65) 8 x 8
      {2, QRect(698, 443, 75, 21)},    // (465, 295) 50 x 14
  };
  for (const Case& c : cases) {
    QWidget* item = sheet_.Item(c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->geometry(), c.pixels) << c.id;
  }
  EXPECT_EQ(sheet_.Client()->size(), QSize(809, 473));  // 539 x 315
}

// With the units the dialog font gives, the narrow number boxes show their widest values whole.
class SheetAtFontUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet_.show();
    test::ProcessEvents();
  }
  Dialog sheet_{UnitSheetTemplate()};
};

TEST_F(SheetAtFontUnits, NarrowBoxesShowTheirValuesWhole) {
  struct Case {
    int id;
    const char* value;
  };
  // 10 units: two digits (0 to 99); 20 units: five digits (0 to 99,999).
  const Case cases[] = {{1049, "99"}, {1172, "99"}, {1087, "99999"}, {1173, "99999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto* box = sheet_.ItemAs<EditBox>(c.id);
    ASSERT_NE(box, nullptr);
    box->setText(QString::fromLatin1(c.value));
    box->setCursorPosition(0);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->TextWidthAvailable());

    // And on the screen: every column of ink the text has is inside the border.
    const QImage shown = box->grab().toImage();
    QImage alone(200, shown.height(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
      QPainter painter(&alone);
      painter.setFont(box->font());
      painter.setPen(Qt::black);
      painter.drawText(QRect(20, 0, 180, shown.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       box->text());
    }
    const QRect inside = shown.rect().adjusted(EditBox::kBorder, EditBox::kBorder,
                                               -EditBox::kBorder, -EditBox::kBorder);
    EXPECT_EQ(test::InkColumns(shown, inside), test::InkColumns(alone, alone.rect()));
  }
}

TEST_F(SheetAtFontUnits, SmallCheckBoxesShowTheirIndicator) {
  for (const int id : {1136, 1170, 1025, 1042}) {
    SCOPED_TRACE(id);
    auto* box = sheet_.ItemAs<QCheckBox>(id);
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    EXPECT_TRUE(box->rect().contains(indicator)) << indicator.width() << "x" << indicator.height();
    box->setChecked(false);
    const QImage clear = box->grab().toImage();
    box->setChecked(true);
    const QImage ticked = box->grab().toImage();
    EXPECT_NE(clear, ticked);
  }
}

}  // namespace
}  // namespace qb
