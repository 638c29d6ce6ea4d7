// Qt's model tester over the unit table's model and the sort and filter in front of it, while the
// table sorts, filters and is refilled, and over the weapon list's; and the frozen columns' view
// following a model of its own.
#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include "app/document/folded_text.h"
#include "app/windows/parts/column_jump.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "app/windows/window_host.h"
#include "platform/codec.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/unit_table_fixture.h"

#if defined(QB_MODEL_TESTER)
#include <QAbstractItemModelTester>
#endif

namespace qb {
namespace {

using test::ColumnNamed;

class UnitTableModelsTest : public test::UnitTableTest {};

#if defined(QB_MODEL_TESTER)
TEST_F(UnitTableModelsTest, TheModelAndItsSortAndFilterPassQtsModelTester) {
  OpenUnits({{"う", 30}, {"ア", 30}, {"Tank", 50}, {"い", 10}, {"センシャ", 20}, {"ab", 5}});
  UnitTableWindow& table = OpenTable();
  test::StartCollectingModelTesterComplaints();
  {
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    QAbstractItemModelTester model(const_cast<TableModel*>(&table.Model()), Mode::Warning);
    QAbstractItemModelTester shown(&table.Shown(), Mode::Warning);
    const int durability = ColumnNamed("耐久");
    for (int click = 0; click < 3; ++click) table.ClickHeader(durability);
    table.ClickHeader(TableModel::NameColumn());
    table.ScopeBox()->setCurrentIndex(table.ScopeBox()->findText(QStringLiteral("耐久")));
    table.FilterEdit()->setText(QStringLiteral(">=20"));
    OpenUnits({{"甲", 20}, {"乙", 5}, {"丙", 90}, {"丁", 40}});
    table.FilterEdit()->setText(QStringLiteral("10-30"));
    table.SortBy(durability, Qt::DescendingOrder);
    OpenUnits({});
    table.FilterEdit()->clear();
    OpenUnits({{"a", 1}});
  }
  const QStringList complaints = test::StopCollectingModelTesterComplaints();
  EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
  EXPECT_EQ(Rows(), std::vector<int>{0});
}

// The weapon list of the demo data set (a pair of keys given twice among its lines), its sort
// and filter, and the carriers below it, while it sorts, filters, shows other weapons and is
// refilled by F5 and by another data set.
TEST_F(UnitTableModelsTest, TheWeaponListsModelsPassQtsModelTester) {
  window_->OpenDataSet(ToPath(
      QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/demo/weapon.dat"))));
  WeaponListWindow& list =
      *qobject_cast<WeaponListWindow*>(WindowHost::Of(*window_)->Open(WindowId::kWeaponList));
  test::StartCollectingModelTesterComplaints();
  {
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    QAbstractItemModelTester model(const_cast<WeaponListModel*>(&list.Model()), Mode::Warning);
    QAbstractItemModelTester shown(&list.Shown(), Mode::Warning);
    QAbstractItemModelTester carriers(const_cast<WeaponCarriersModel*>(&list.Carriers()),
                                      Mode::Warning);
    for (int click = 0; click < 3; ++click) list.ClickHeader(WeaponListModel::CarriedColumn());
    list.SortBy(WeaponListModel::KeyColumn(), Qt::DescendingOrder);
    for (int line = 0; line < list.Model().rowCount(); line += 3) list.ShowWeaponLine(line);
    list.FilterEdit()->setText(QStringLiteral("砲"));
    window_->Reload();
    list.FilterEdit()->setText(QStringLiteral("nothing"));
    OpenUnits({{"甲", 20}});
    list.FilterEdit()->clear();
    list.ShowWeaponLine(0);
  }
  const QStringList complaints = test::StopCollectingModelTesterComplaints();
  EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
  EXPECT_EQ(list.Model().rowCount(), 1);
}
#endif

// A view given another model lets the first go: a reset of the old one no longer reaches it,
// and a reset of the new one with other columns keeps only the frozen ones in the left view.
TEST(FrozenTableView, FollowsTheModelItHasAndItsResets) {
  QStandardItemModel first(2, 5);
  QStandardItemModel second(2, 3);
  FrozenTableView view(2);
  view.setModel(&first);
  view.setModel(&second);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(view.Frozen()->isColumnHidden(c), c >= 2) << c;
  first.clear();
  first.setColumnCount(7);
  EXPECT_EQ(view.model(), &second);
  second.clear();
  second.setRowCount(1);
  second.setColumnCount(6);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(view.Frozen()->isColumnHidden(c), c >= 2) << c;
}

// The frozen columns paint the chosen rows as the main view does while it has the focus, where
// a style grays the selection of a view without it (Windows), and as a view without it after.
TEST(FrozenTableView, PaintsTheChosenRowsAsTheMainViewDoes) {
  QStandardItemModel model(3, 4);
  QWidget window;
  FrozenTableView view(2, &window);
  QLineEdit elsewhere(&window);
  view.setModel(&model);
  QPalette colours = view.palette();
  colours.setColor(QPalette::Active, QPalette::Highlight, Qt::blue);
  colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
  view.setPalette(colours);
  window.show();
  window.activateWindow();
  test::ProcessEvents();
  view.setFocus();
  test::ProcessEvents();
  ASSERT_TRUE(view.hasFocus());
  EXPECT_EQ(view.Frozen()->palette().color(QPalette::Inactive, QPalette::Highlight),
            QColor(Qt::blue));
  elsewhere.setFocus();
  test::ProcessEvents();
  EXPECT_EQ(view.Frozen()->palette().color(QPalette::Inactive, QPalette::Highlight),
            QColor(Qt::lightGray));
}

// The column a typed name finds: the same name folded first, then the first that holds it.
TEST(ColumnNamedBy, FoldsWidthAndCaseAndPrefersTheWholeName) {
  const std::vector<QString> names = {QStringLiteral("武器1"), QStringLiteral("ｶｳﾝﾄ"),
                                      QStringLiteral("武器"), QStringLiteral("Class")};
  const struct {
    const char* typed;
    int column;
  } cases[] = {{"カウント", 1},   {"ｶｳﾝﾄ", 1},  {"  ｶｳﾝﾄ ", 1}, {"武器", 2}, {"武", 0},
               {"ＣＬＡＳＳ", 3}, {"class", 3}, {"", -1},       {"無い", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnNamedBy(names, QString::fromUtf8(c.typed)), c.column) << c.typed;
  }
}

// Rows of made-up texts, "r<row>c<column>", as many as asked, made when asked for.
class TextsModel : public QAbstractTableModel {
 public:
  explicit TextsModel(int rows) : rows_(rows) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : 12;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const QString text = QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
    if (role == Qt::DisplayRole) return text;
    if (role == kFoldedTextRole) return FoldedText(text);
    if (role == kSortKeyRole) return index.row();
    return QVariant();
  }

 private:
  int rows_;
};

// A new filter keeps what the player made of the columns: the hidden ones, the widths (of the
// frozen ones too), the sort and the sideways scroll; only the rows are made again. So for a
// small table, and for one so large that a filter resets the views.
TEST(FrozenTableView, KeepsItsColumnsThroughEachNewFilter) {
  for (const int rows : {40, TableSortFilterProxy::kResetPastRows + 1}) {
    SCOPED_TRACE(rows);
    TextsModel model(rows);
    TableSortFilterProxy proxy;
    proxy.setSourceModel(&model);
    FrozenTableView view(2);
    view.setModel(&proxy);
    view.resize(300, 200);
    view.show();
    view.setColumnHidden(5, true);
    view.setColumnWidth(0, 77);
    view.setColumnWidth(7, 140);
    proxy.sort(3, Qt::DescendingOrder);
    view.horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    const int scrolled = view.horizontalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    for (const QString& text : {QStringLiteral("r1c"), QStringLiteral("r12c"), QString()}) {
      SCOPED_TRACE(text.toStdString());
      proxy.SetFilter(text, 0);
      EXPECT_EQ(proxy.rowCount(), text == QStringLiteral("r1c")    ? 1
                                  : text == QStringLiteral("r12c") ? 1
                                                                   : rows);
      EXPECT_TRUE(view.isColumnHidden(5));
      EXPECT_EQ(view.columnWidth(0), 77);
      EXPECT_EQ(view.Frozen()->columnWidth(0), 77);
      EXPECT_EQ(view.columnWidth(7), 140);
      EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), 3);
      EXPECT_EQ(view.horizontalScrollBar()->value(), scrolled);
      for (int c = 0; c < 12; ++c) EXPECT_EQ(view.Frozen()->isColumnHidden(c), c >= 2) << c;
    }
    proxy.SetFilter(QStringLiteral("r1"), 0);
    EXPECT_EQ(proxy.rowCount(), rows == 40 ? 11 : 11111);  // r1, r10 to r19, r100 to ...
  }
}

}  // namespace
}  // namespace qb
