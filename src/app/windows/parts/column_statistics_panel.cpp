/*
 * Shows the statistics of one table column in a panel: figures, histogram, value counts and
 * figures by group. Recompute is the centre: it takes the rows from CoveredRows, fills
 * statistics_, and the Show methods then bring each part up to date from it. Activating a value or
 * a group sets the table's filter through Choose, and activating it again restores the filter
 * before. While such a choice is the filter in force, the panel goes on covering the rows shown
 * before it, so the other values stay in the lists. RecomputeSoon gathers several requests into
 * one through a timer.
 */
#include "app/windows/parts/column_statistics_panel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/windows/parts/colour_scale.h"
#include "app/windows/parts/column_histogram.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_window_parts.h"

namespace qb {
namespace {

// The column 兵器型 groups a number column by at first, where the table has it.
constexpr const char16_t* kFirstGroupColumn = u"兵器型";
// What the histogram's mark stands for.
constexpr const char16_t* kMarkName = u"表示中のユニット";

QTreeWidget* NewList(QWidget* parent, const QString& name, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setAccessibleName(name);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setHeaderLabels(headers);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The figures' columns are sized from their texts when filled (Fill): measuring them through
  // the view's delegate, row by row, would cost more than the rest of the panel.
  for (int c = 1; c < headers.size(); ++c)
    list->header()->setSectionResizeMode(c, QHeaderView::Interactive);
  return list;
}

// A row of a list: the first cell at the left, the figures at the right.
QTreeWidgetItem* NewRow(const QStringList& cells) {
  auto* item = new QTreeWidgetItem(cells);
  // The texts are right-aligned from the second cell on; a row given fewer cells than the list has
  // columns leaves the others empty.
  for (int c = 1; c < cells.size(); ++c)
    item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// The rows of a list in place of those it had, added at once: the list measures its columns once.
void Fill(QTreeWidget& list, const QList<QTreeWidgetItem*>& rows) {
  // The current row is remembered by its place, since clear() deletes the old items.
  const int current = list.currentIndex().row();
  list.setUpdatesEnabled(false);
  // The old items are deleted here and the list takes over the new ones, so callers must keep no
  // pointers to either for later use.
  list.clear();
  list.addTopLevelItems(rows);
  const QFontMetrics metrics(list.font());
  const QFontMetrics headerMetrics(list.header()->font());
  const int padding = 2 * metrics.horizontalAdvance(u'0');
  for (int c = 1; c < list.columnCount(); ++c) {
    // The heading may be wider than each figure below it, so it is measured too, in its own font.
    // Column 0 is left out because it stretches.
    int widest = headerMetrics.horizontalAdvance(list.headerItem()->text(c));
    for (const QTreeWidgetItem* row : rows)
      widest = std::max(widest, metrics.horizontalAdvance(row->text(c)));
    list.header()->resizeSection(c, widest + padding);
  }
  // Keeps the keyboard's place in the list without selecting the row. A list now shorter than that
  // place is left without it.
  if (current >= 0 && current < list.topLevelItemCount())
    list.setCurrentItem(list.topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
  list.setUpdatesEnabled(true);
}

}  // namespace

ColumnStatisticsPanel::ColumnStatisticsPanel(TableWindowParts& parts, QWidget* parent)
    : QWidget(parent), parts_(parts), soon_(new QTimer(this)) {
  setAccessibleName(QStringLiteral("列の統計"));
  soon_->setSingleShot(true);
  // An interval of 0 fires once control is back in the event loop, so several requests made before
  // that become one recompute.
  soon_->setInterval(0);
  connect(soon_, &QTimer::timeout, this, &ColumnStatisticsPanel::Recompute);

  title_ = new QLabel(this);
  title_->setAccessibleName(QStringLiteral("列の統計の列"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  close_ = new QToolButton(this);
  close_->setText(QStringLiteral("×"));
  close_->setAccessibleName(QStringLiteral("列の統計を閉じる"));
  close_->setToolTip(QStringLiteral("列の統計を閉じる (Esc)"));
  close_->setAutoRaise(true);
  connect(close_, &QToolButton::clicked, this, &ColumnStatisticsPanel::CloseRequested);
  auto* head = new QHBoxLayout;
  head->addWidget(title_, 1);
  head->addWidget(close_);

  auto* grid = new QGridLayout;
  // ShowFigures fills the labels by position, so its array must keep this order and length, with
  // 件数 and 値の種類 first.
  const QStringList names = {QStringLiteral("件数"), QStringLiteral("値の種類"),
                             QStringLiteral("最小"), QStringLiteral("最大"),
                             QStringLiteral("平均"), QStringLiteral("中央値"),
                             QStringLiteral("合計"), QStringLiteral("0 の件数")};
  for (int i = 0; i < names.size(); ++i) {
    auto* name = new QLabel(names[i], this);
    auto* value = new QLabel(this);
    value->setAccessibleName(names[i]);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(name, i / 2, (i % 2) * 2);
    grid->addWidget(value, i / 2, (i % 2) * 2 + 1);
    figures_.emplace_back(name, value);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setHorizontalSpacing(12);

  histogram_ = new ColumnHistogram(this);

  valuesLabel_ = new QLabel(QStringLiteral("値の内訳(&V)"), this);
  values_ = NewList(this, QStringLiteral("値の内訳"),
                    {QStringLiteral("値"), QStringLiteral("件数"), QStringLiteral("割合")});
  valuesLabel_->setBuddy(values_);
  // The index is passed on and not the item: choosing refills the list, which deletes the item.
  connect(values_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ChooseValue(values_->indexOfTopLevelItem(item)); });

  // One box around the label, the combo box and the list, so that ShowGroups hides them together.
  groupsBox_ = new QWidget(this);
  auto* groupsLabel = new QLabel(QStringLiteral("グループ別(&G):"), groupsBox_);
  groupBy_ = new QComboBox(groupsBox_);
  groupBy_->setAccessibleName(QStringLiteral("グループの列"));
  groupBy_->setMaxVisibleItems(20);
  groupsLabel->setBuddy(groupBy_);
  int first = -1;
  for (int c = 0; static_cast<std::size_t>(c) < parts_.description.columns.size(); ++c) {
    const QString name = ColumnName(c);
    // The column's index goes along as the item's data; GroupColumn and SetGroupColumn work with
    // that and not with the place in the box.
    groupBy_->addItem(name, c);
    if (name == QString::fromUtf16(kFirstGroupColumn)) first = groupBy_->count() - 1;
  }
  // Without 兵器型, the first text column.
  for (int i = 0; first < 0 && i < groupBy_->count(); ++i) {
    if (!IsNumberColumn(groupBy_->itemData(i).toInt())) first = i;
  }
  // With no column to group by this is -1, which GroupColumn reports and ShowGroups takes as
  // nothing to show.
  groupBy_->setCurrentIndex(first);
  groupList_ = NewList(groupsBox_, QStringLiteral("グループ別"),
                       {QStringLiteral("グループ"), QStringLiteral("件数"), QStringLiteral("最小"),
                        QStringLiteral("最大"), QStringLiteral("平均"), QStringLiteral("中央値")});
  connect(groupList_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ChooseGroup(groupList_->indexOfTopLevelItem(item)); });
  // Connected after the first setCurrentIndex, which would otherwise run ShowGroups before
  // groupList_ is made. Another group column leaves the other figures as they are, so just the
  // groups are computed again.
  connect(groupBy_, &QComboBox::currentIndexChanged, this, [this] { ShowGroups(CoveredRows()); });
  auto* groupHead = new QHBoxLayout;
  groupHead->addWidget(groupsLabel);
  groupHead->addWidget(groupBy_, 1);
  auto* groupsLayout = new QVBoxLayout(groupsBox_);
  groupsLayout->setContentsMargins(0, 0, 0, 0);
  groupsLayout->addLayout(groupHead);
  groupsLayout->addWidget(groupList_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 0, 0, 0);
  layout->addLayout(head);
  layout->addLayout(grid);
  layout->addWidget(histogram_);
  // 値の内訳 above グループ別, the line between them to be moved.
  auto* valuesBox = new QWidget(this);
  auto* valuesLayout = new QVBoxLayout(valuesBox);
  valuesLayout->setContentsMargins(0, 0, 0, 0);
  valuesLayout->addWidget(valuesLabel_);
  valuesLayout->addWidget(values_, 1);
  auto* lists = new QSplitter(Qt::Vertical, this);
  lists->setChildrenCollapsible(false);
  lists->addWidget(valuesBox);
  lists->addWidget(groupsBox_);
  lists->setStretchFactor(0, 3);
  lists->setStretchFactor(1, 2);
  layout->addWidget(lists, 1);

  QWidget::setTabOrder(values_, groupBy_);
  QWidget::setTabOrder(groupBy_, groupList_);
  // The close button is made first, so without this order it would come before the lists on the
  // way through with Tab.
  QWidget::setTabOrder(groupList_, close_);
  // The children are watched as well as the panel, because a key press goes to the widget with the
  // focus first.
  for (QWidget* watched :
       std::initializer_list<QWidget*>{this, values_, groupBy_, groupList_, close_})
    watched->installEventFilter(this);
}

QString ColumnStatisticsPanel::ColumnName(int column) const {
  return parts_.description.IsDataColumn(column)
             ? parts_.description.columns[static_cast<std::size_t>(column)].name
             : QString();
}

bool ColumnStatisticsPanel::IsNumberColumn(int column) const {
  const QAbstractItemModel* model = parts_.proxy.sourceModel();
  return model != nullptr && model->headerData(column, Qt::Horizontal, kNumberColumnRole).toBool();
}

// Decides whether a column gets figures and a histogram. IsNumberColumn asks a different question,
// and here just helps to pick the first group column.
bool ColumnStatisticsPanel::HasFigures(int column) const {
  const QAbstractItemModel* model = parts_.proxy.sourceModel();
  return model != nullptr && IsValueColumn(*model, column);
}

int ColumnStatisticsPanel::GroupColumn() const {
  return groupBy_->currentIndex() >= 0 ? groupBy_->currentData().toInt() : -1;
}

void ColumnStatisticsPanel::SetGroupColumn(int column) {
  // A column that is not in the box is not found, which clears the choice and hides the groups. A
  // changed index runs ShowGroups through the connected signal.
  groupBy_->setCurrentIndex(groupBy_->findData(column));
}

void ColumnStatisticsPanel::ShowColumn(int column) {
  const QAbstractItemModel* model = parts_.proxy.sourceModel();
  // A column the model does not have leaves the panel as it was, shown or hidden.
  if (model == nullptr || column < 0 || column >= model->columnCount()) return;
  column_ = column;
  title_->setText(QStringLiteral("列の統計: ") + ColumnName(column));
  // Computed at once and before show(), so the panel does not appear with the column shown
  // earlier.
  Recompute();
  show();
}

void ColumnStatisticsPanel::RecomputeSoon() {
  // A hidden panel does no work; ShowColumn computes everything when it is opened again.
  if (isVisible()) soon_->start();
}

bool ColumnStatisticsPanel::ChoiceIsTheFilter() const {
  // Asks the proxy for the filter in force instead of keeping a flag, so a filter changed
  // elsewhere ends the choice by itself. Text and column must both match.
  return choice_ && parts_.proxy.FilterText() == choice_->text &&
         parts_.proxy.FilterScope() == choice_->column;
}

std::vector<int> ColumnStatisticsPanel::CoveredRows() {
  // The filter of a choice would leave one value in the list; the rows from before it keep the
  // whole breakdown and let another value be chosen.
  if (ChoiceIsTheFilter()) return rowsBefore_;
  choice_.reset();  // the player typed another filter over it
  return parts_.ShownSourceRows();
}

void ColumnStatisticsPanel::Recompute() {
  // A recompute still waiting would repeat this work.
  soon_->stop();
  const QAbstractItemModel* model = parts_.proxy.sourceModel();
  if (model == nullptr || column_ < 0 || column_ >= model->columnCount()) return;
  // Asked for once, so that the statistics and the groups cover the same rows.
  const std::vector<int> rows = CoveredRows();
  statistics_ = ComputeColumnStatistics(*model, rows, column_, HasFigures(column_));
  ShowFigures();
  ShowHistogram();
  ShowValues();
  ShowGroups(rows);
}

void ColumnStatisticsPanel::ShowFigures() {
  const std::optional<NumberFigures>& numbers = statistics_.numbers;
  // A number column without rows has figures with a count of 0: its labels stay visible and show
  // the dash. A text column has no figures at all, and its labels are hidden below.
  const bool any = numbers && numbers->count > 0;
  const QString none = QStringLiteral("—");
  const QString shown[] = {
      QString::number(statistics_.count),         QString::number(statistics_.distinct),
      any ? QString::number(numbers->min) : none, any ? QString::number(numbers->max) : none,
      any ? MeanText(numbers->mean) : none,       any ? MedianText(numbers->median) : none,
      any ? QString::number(numbers->sum) : none, any ? QString::number(numbers->zeros) : none,
  };
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    figures_[i].second->setText(shown[i]);
    // A label named otherwise tells no text over the accessibility bus: the value is told as
    // its description.
    figures_[i].second->setAccessibleDescription(shown[i]);
    // 件数 and 値の種類 for every column; the rest for numbers that are values.
    const bool visible = i < 2 || numbers.has_value();
    figures_[i].first->setVisible(visible);
    figures_[i].second->setVisible(visible);
  }
}

int ColumnStatisticsPanel::MarkedBin() const {
  // markedRow may be unset. What it gives is used as a row of the source model, not of the
  // filtered view.
  const int row = parts_.markedRow ? parts_.markedRow() : -1;
  const QAbstractItemModel* model = parts_.proxy.sourceModel();
  if (row < 0 || model == nullptr || row >= model->rowCount()) return -1;
  // The marked row need not be among the covered rows: its value is looked up in the bins, and one
  // that falls in none gives -1 and no mark.
  return BinOf(statistics_.bins, model->index(row, column_).data(kSortKeyRole).toLongLong());
}

void ColumnStatisticsPanel::ShowHistogram() {
  if (!statistics_.numbers) {
    histogram_->hide();
    return;
  }
  histogram_->Show(statistics_.bins, ColumnName(column_), MarkedBin(),
                   QString::fromUtf16(kMarkName));
  histogram_->show();
}

void ColumnStatisticsPanel::ShowMark() {
  // Moves the mark over the bins as they are, without reading the column again.
  if (isVisible() && statistics_.numbers) histogram_->SetMarked(MarkedBin());
}

void ColumnStatisticsPanel::ShowValues() {
  QList<QTreeWidgetItem*> rows;
  for (std::size_t i = 0; i < statistics_.values.size(); ++i) {
    // Line i of the list is entry i of statistics_.values, which ChooseValue relies on; the line
    // for the other values therefore comes last.
    const ValueCount& value = statistics_.values[i];
    rows.append(NewRow({ValueText(value.text), QString::number(value.count),
                        ShareText(value.count, statistics_.count)}));
  }
  if (statistics_.otherValues > 0) {
    QTreeWidgetItem* other =
        NewRow({QStringLiteral("その他 %1 種類").arg(statistics_.otherValues)});
    other->setFlags(Qt::ItemIsEnabled);  // no value to choose
    rows.append(other);
  }
  Fill(*values_, rows);
}

void ColumnStatisticsPanel::ShowGroups(const std::vector<int>& rows) {
  const int groupColumn = GroupColumn();
  const bool shown = statistics_.numbers.has_value() && groupColumn >= 0;
  groupsBox_->setVisible(shown);
  // Emptied even when nothing is shown, so that ChooseGroup and Text do not work with the groups
  // of an earlier column.
  groups_.clear();
  if (shown) groups_ = ComputeGroupFigures(*parts_.proxy.sourceModel(), rows, column_, groupColumn);
  QList<QTreeWidgetItem*> items;
  for (const GroupFigures& group : groups_) {
    const NumberFigures& n = group.figures;
    items.append(NewRow({ValueText(group.group), QString::number(n.count), QString::number(n.min),
                         QString::number(n.max), MeanText(n.mean), MedianText(n.median)}));
  }
  Fill(*groupList_, items);
}

void ColumnStatisticsPanel::ChooseValue(int index) {
  // Also turns away the line その他, whose index is one past the last value.
  if (index < 0 || static_cast<std::size_t>(index) >= statistics_.values.size()) return;
  // Passes the value's own text: an empty cell filters as "=", not as the （空） shown in the list.
  Choose(column_, statistics_.values[static_cast<std::size_t>(index)].text);
}

void ColumnStatisticsPanel::ChooseGroup(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= groups_.size()) return;
  Choose(GroupColumn(), groups_[static_cast<std::size_t>(index)].group);
}

void ColumnStatisticsPanel::Choose(int column, const QString& value) {
  // Copied before anything else, because `value` refers into statistics_ or groups_, and the
  // recompute at the end replaces both.
  const QString text = u'=' + value;
  if (ChoiceIsTheFilter() && choice_->column == column && choice_->text == text) {
    // The same value again: the filter before comes back.
    choice_.reset();
    parts_.SetFilter(filterBefore_, scopeBefore_);
  } else {
    // Saved just when no choice is in force. Starting from a filter F, choosing A and then B keeps
    // F as the filter before, so choosing B again brings back F and not A.
    if (!ChoiceIsTheFilter()) {
      filterBefore_ = parts_.filterBar->Edit()->text();
      scopeBefore_ = parts_.filterBar->Scope()->currentData().toInt();
      // The rows must be taken before SetFilter narrows them to the chosen value.
      rowsBefore_ = parts_.ShownSourceRows();
    }
    // Set before the filter, so that a recompute set off by the change already finds the choice it
    // belongs to.
    choice_ = Choice{column, text};
    parts_.SetFilter(text, column);
  }
  // Runs after SetFilter, since CoveredRows compares the choice with the proxy's filter and would
  // drop it while the old one is still there.
  Recompute();
}

QString ColumnStatisticsPanel::Text() const {
  return StatisticsText(ColumnName(column_), statistics_,
                        groupsBox_->isVisibleTo(this) ? ColumnName(GroupColumn()) : QString(),
                        groups_);
}

void ColumnStatisticsPanel::Copy() const { QApplication::clipboard()->setText(Text()); }

// Looks a value's label up by the name shown beside it, and gives null for a name that is not
// there. A label now hidden is found too.
QLabel* ColumnStatisticsPanel::Figure(const QString& name) const {
  for (const auto& [label, value] : figures_) {
    if (label->text() == name) return value;
  }
  return nullptr;
}

bool ColumnStatisticsPanel::eventFilter(QObject* watched, QEvent* event) {
  // Esc closes the panel, not the window, and Ctrl+C copies the panel, not a list's cell.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    const bool copy = key->matches(QKeySequence::Copy);
    // While the list of the combo box is open, Esc is left to the box, which closes that list and
    // not the panel.
    if (escape && watched == groupBy_ && groupBy_->view()->isVisible()) return false;
    if (escape || copy) {
      event->accept();
      if (event->type() == QEvent::KeyPress) {
        if (escape) emit CloseRequested();
        if (copy) Copy();
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qb
