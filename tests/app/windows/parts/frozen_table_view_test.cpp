// The view with frozen columns every table window shows: painted once when shown, and again on
// a window's activation only where its colours change. (Whether the first paint comes before or
// after what Qt leaves for the next turn depends on the platform; the benchmark of the windows
// coming back at open shows the other order.)
#include "app/windows/parts/frozen_table_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include "support/gui/gui_test_support.h"

namespace qb {
namespace {

// Counts the paints of the cells of a view.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& cells) { cells.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

TEST(FrozenTableViewTest, ShownItPaintsOnceAndAgainOnActivationOnlyWhereItsColoursChange) {
  QStandardItemModel model(40, 12);
  for (int row = 0; row < model.rowCount(); ++row) {
    for (int column = 0; column < model.columnCount(); ++column)
      model.setItem(row, column, new QStandardItem(QStringLiteral("%1-%2").arg(row).arg(column)));
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // The focus is the filter's, as in the windows.
  auto* filter = new QLineEdit(&window);
  auto* view = new FrozenTableView(2, &window);
  layout->addWidget(filter);
  layout->addWidget(view);
  filter->setFocus();
  view->setModel(&model);
  // As the windows size their columns before they are shown.
  for (int column = 0; column < model.columnCount(); ++column)
    view->setColumnWidth(column, 50 + column);
  window.resize(500, 300);
  PaintCount cells(*view->viewport());
  window.show();
  for (int pass = 0; pass < 5; ++pass) test::ProcessEvents();
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(cells.count, 1);

  ASSERT_EQ(window.focusWidget(), filter);
  // Another window takes the focus and gives it back: the cells look the same.
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  test::ProcessEvents();
  window.activateWindow();
  test::ProcessEvents();
  ASSERT_TRUE(window.isActiveWindow());
  EXPECT_EQ(cells.count, 1);

  // Where the inactive colours differ (as in the system's own style on Windows), they paint again.
  QPalette colours = view->palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
  view->setPalette(colours);
  test::ProcessEvents();
  const int before = cells.count;
  other.activateWindow();
  test::ProcessEvents();
  EXPECT_GT(cells.count, before);
}

}  // namespace
}  // namespace qb
