/*
 * Runs the row of controls that compares a table with an earlier set, and keeps the model, the row
 * filter and the count line in step with the marks. Show is the centre: it builds the marks for
 * the model's current rows, gives them to the model, renews the filter and then updates the
 * controls. The marks are shared by pointer among this bar, the model and the filter's test. The
 * buttons and the weapon tick only emit signals, and new differences come back through Show.
 */
#include "app/windows/parts/table_marks_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_window_parts.h"

namespace qb {
namespace {

// The mark column is as wide as its longest text among this many marked rows.
constexpr int kMeasuredMarks = 2000;

}  // namespace

TableMarksBar::TableMarksBar(QWidget& window, TableWindowParts& parts, TableModel& model,
                             TableMarkPlaces places, bool withWeaponValues)
    : QObject(&window), parts_(parts), model_(model), places_(std::move(places)) {
  // A default that the window may replace; it is called for changes that add or remove the mark
  // column or filter rows.
  keepingSelection = [this](const std::function<void()>& change) {
    parts_.KeepingSelection(change);
  };
  compare_ = new QPushButton(QStringLiteral("変更前と比べる(&B)..."), &window);
  compare_->setAccessibleName(QStringLiteral("変更前と比べる"));
  before_ = new QLabel(&window);
  before_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  changesOnly_ = new QCheckBox(QStringLiteral("変更のみ(&M)"), &window);
  changesOnly_->setAccessibleName(QStringLiteral("変更のみ"));
  if (withWeaponValues) {
    weaponValues_ = new QCheckBox(QStringLiteral("武器の値を含める(&W)"), &window);
    weaponValues_->setAccessibleName(QStringLiteral("武器の値を含める"));
    // Ticked before the connection below, so construction does not emit WeaponValuesChosen.
    weaponValues_->setChecked(true);
    connect(weaponValues_, &QCheckBox::toggled, this, &TableMarksBar::WeaponValuesChosen);
  }
  removed_ = new QPushButton(&window);
  stop_ = new QPushButton(QStringLiteral("変更前との比較をやめる(&X)"), &window);
  stop_->setAccessibleName(QStringLiteral("変更前との比較をやめる"));

  connect(compare_, &QPushButton::clicked, this, &TableMarksBar::CompareRequested);
  connect(stop_, &QPushButton::clicked, this, &TableMarksBar::StopRequested);
  connect(removed_, &QPushButton::clicked, this, &TableMarksBar::RemovedRequested);
  connect(changesOnly_, &QCheckBox::toggled, this, [this] { ApplyChangesOnly(); });
  const auto addKey = [&](QKeySequence key, bool forward) {
    auto* action = new QAction(&window);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, forward] { GoToChange(forward); });
    // An action's shortcut works only once the action belongs to a widget, so it is added to the
    // window although no menu shows it.
    window.addAction(action);
  };
  addKey(QKeySequence(Qt::Key_F8), true);
  addKey(QKeySequence(Qt::SHIFT | Qt::Key_F8), false);
  // Hides what makes sense only with marks. It also updates the count line, so `parts` must be
  // ready for that when this object is built.
  UpdateControls();
}

TableMarksBar::~TableMarksBar() = default;

// One list gives both the order on screen and the tab order. The label is skipped in the tab
// order, and with a null `after` the chain simply starts at the first button.
void TableMarksBar::LayOut(QVBoxLayout& layout, int at, QWidget* after) {
  auto* row = new QHBoxLayout;
  std::vector<QWidget*> order = {compare_, before_, changesOnly_};
  if (weaponValues_ != nullptr) order.push_back(weaponValues_);
  order.insert(order.end(), {removed_, stop_});
  for (QWidget* widget : order) row->addWidget(widget);
  row->addStretch(1);
  layout.insertLayout(at, row);
  QWidget* previous = after;
  for (QWidget* widget : order) {
    if (widget == before_) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void TableMarksBar::Show(const HeldDifferences& held, const QString& before) {
  // The same differences on the same rows (another window opened, 差分 among them): the marks
  // shown are those already.
  if (held && marks_ != nullptr && model_.Marks() == marks_.get() &&
      marks_->Rows() == model_.rowCount() && marks_->Held().diff == held.diff &&
      marks_->Held().marks == held.marks &&
      marks_->Held().withWeaponValues == held.withWeaponValues)
    return;
  marks_ =
      held ? std::make_shared<const TableChangeMarks>(held, places_, model_.rowCount()) : nullptr;
  // Worked out before ShowMarks, which is what makes the column come or go.
  const bool came = marks_ != nullptr && model_.MarkColumn() < 0;
  if (came || (marks_ == nullptr && model_.MarkColumn() >= 0)) {
    // The mark column comes or goes: the rows chosen stay chosen whole.
    keepingSelection([&] { model_.ShowMarks(marks_); });
  } else {
    model_.ShowMarks(marks_);
  }
  FrozenTableView& view = *parts_.view;
  const int markColumn = model_.MarkColumn();
  // Measured only when the column appears, so a width the user has set since survives later calls.
  // The longest text is picked by its number of characters, the heading included, and then
  // measured in pixels, with two digits' width and 8 pixels added as margin.
  if (came && markColumn >= 0) {
    QString longest = model_.headerData(markColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    int measured = 0;
    for (int row = 0; row < marks_->Rows() && measured < kMeasuredMarks; ++row) {
      if (!marks_->Marked(row)) continue;
      ++measured;
      QString text = marks_->MarkText(row);
      if (text.size() > longest.size()) longest = std::move(text);
    }
    const QFontMetrics metrics(view.font());
    view.setColumnWidth(
        markColumn, metrics.horizontalAdvance(longest) + 2 * metrics.horizontalAdvance(u'0') + 8);
  }
  if (weaponValues_ != nullptr && held) {
    // The tick follows the differences given; without the blocker this would emit
    // WeaponValuesChosen as if the user had asked for a change.
    const QSignalBlocker blocker(weaponValues_);
    weaponValues_->setChecked(held.withWeaponValues);
  }
  before_->setText(held ? QStringLiteral("変更前: ") + before : QString());
  if (marks_ == nullptr && changesOnly_->isChecked()) {
    // Blocked because ApplyChangesOnly is called just below in any case and would otherwise run
    // twice.
    const QSignalBlocker blocker(changesOnly_);
    changesOnly_->setChecked(false);
  }
  // Needed even when the tick did not change: the test given to the proxy holds the previous marks
  // and has to be replaced by one on the new marks.
  ApplyChangesOnly();
  UpdateControls();
}

void TableMarksBar::UpdateControls() {
  const bool held = marks_ != nullptr;
  for (QWidget* widget : {static_cast<QWidget*>(before_), static_cast<QWidget*>(changesOnly_),
                          static_cast<QWidget*>(stop_)}) {
    widget->setVisible(held);
  }
  if (weaponValues_ != nullptr) weaponValues_->setVisible(held);
  // With no marks the count is 0, which also hides the button for the removed ones further down.
  const int removed = held ? marks_->RemovedCount() : 0;
  const QString what =
      places_.subject == DiffSubject::kUnit ? QStringLiteral("ユニット") : QStringLiteral("武器");
  removed_->setText(QStringLiteral("削除された%1 %2 件を差分で表示(&R)").arg(what).arg(removed));
  removed_->setAccessibleName(QStringLiteral("削除された%1を差分で表示").arg(what));
  removed_->setVisible(removed > 0);
  parts_.UpdateCount();
}

void TableMarksBar::ApplyChangesOnly() {
  std::function<bool(int)> test;
  if (marks_ != nullptr && changesOnly_->isChecked()) {
    // The test takes its own share of the marks, so they live as long as the proxy may call it,
    // even after `marks_` is replaced.
    test = [marks = marks_](int row) { return marks->Marked(row); };
  }
  // Every row shown before and after: nothing to filter again.
  if (!test && !filtering_) return;
  // Read before `test` is moved into the proxy. It remembers that a filter is set, so that a later
  // call without a test still clears it.
  filtering_ = static_cast<bool>(test);
  keepingSelection([&] { parts_.proxy.SetRowTest(std::move(test)); });
}

// Walks the rows as the proxy orders and filters them, and translates each to the model's row, by
// which the marks are kept.
void TableMarksBar::GoToChange(bool forward) {
  if (marks_ == nullptr) return;
  const TableSortFilterProxy& proxy = parts_.proxy;
  FrozenTableView& view = *parts_.view;
  const int rows = proxy.rowCount();
  const int current = view.currentIndex().isValid() ? view.currentIndex().row() : -1;
  const int step = forward ? 1 : -1;
  // From row 4 the search starts at 5 going forward and at 3 going back, so the current row is
  // never found again. With no current row, forward starts at 0, while backward starts at -1 and
  // ends at once.
  int target = current < 0 ? (forward ? 0 : -1) : current + step;
  while (target >= 0 && target < rows && !marks_->Marked(proxy.SourceRow(target))) target += step;
  if (target < 0 || target >= rows) return;
  // Stays in the current column; without a current cell the column is -1 and becomes 0.
  const QModelIndex index = proxy.index(target, std::max(view.currentIndex().column(), 0));
  view.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.scrollTo(index);
}

QString TableMarksBar::CountSuffix() const {
  return marks_ != nullptr ? marks_->CountsText() : QString();
}

}  // namespace qb
