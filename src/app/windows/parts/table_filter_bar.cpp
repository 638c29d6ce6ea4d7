/*
 * Builds a table's filter controls and hands what they say to the table's proxy. Each entry of the
 * scope box that can be chosen carries a column number, or the value for all columns, as its item
 * data; a group heading carries none, and that absence is how the rest of the code tells headings
 * apart. Typing in the filter or a change of scope emits Changed, while the filter itself is set
 * only when Apply is called.
 */
#include "app/windows/parts/table_filter_bar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include "app/windows/parts/column_jump.h"
#include "app/windows/parts/table_sort_filter_proxy.h"

namespace qb {

TableFilterBar::TableFilterBar(QWidget& window, const QStringList& columns, int first,
                               const QStringList& groups)
    : QObject(&window),
      editLabel_(new QLabel(QStringLiteral("絞り込み(&F):"), &window)),
      edit_(new QLineEdit(&window)),
      scopeLabel_(new QLabel(QStringLiteral("検索対象(&T):"), &window)),
      scope_(new QComboBox(&window)),
      count_(new QLabel(&window)) {
  edit_->setAccessibleName(QStringLiteral("絞り込み"));
  edit_->setClearButtonEnabled(true);
  editLabel_->setBuddy(edit_);
  scope_->setAccessibleName(QStringLiteral("検索対象"));
  scopeLabel_->setBuddy(scope_);
  if (first >= 0 && first < columns.size()) scope_->addItem(columns[first], first);
  scope_->addItem(QStringLiteral("すべての列"), TableSortFilterProxy::kAllColumns);
  // `groups` may be shorter than `columns` or empty; a column beyond its end counts as one of no
  // group.
  const auto groupOf = [&](int c) { return c < groups.size() ? groups[c] : QString(); };
  for (int c = 0; c < columns.size(); ++c) {
    if (c != first && groupOf(c).isEmpty()) scope_->addItem(columns[c], c);
  }
  // Each group's columns under its name, which is a heading only: the keys pass over it.
  QStringList seen;
  // The outer loop stops at the first column of each group, and the inner one gathers all its
  // members from there, even when they are not adjacent. `first` is left out because it already
  // has its entry at the top.
  for (int c = 0; c < columns.size(); ++c) {
    const QString group = groupOf(c);
    if (group.isEmpty() || seen.contains(group)) continue;
    seen.append(group);
    scope_->addItem(QStringLiteral("［%1］").arg(group));
    if (auto* model = qobject_cast<QStandardItemModel*>(scope_->model())) {
      QStandardItem* heading = model->item(scope_->count() - 1);
      heading->setFlags(Qt::NoItemFlags);
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
    }
    for (int member = c; member < columns.size(); ++member) {
      if (member != first && groupOf(member) == group) scope_->addItem(columns[member], member);
    }
  }
  scope_->setMaxVisibleItems(20);
  // Typed into as well as chosen from: what is typed is completed, and chooses.
  scope_->setEditable(true);
  scope_->setInsertPolicy(QComboBox::NoInsert);
  // Runs once all entries are in place, so the headings, which have no data, stay out of the
  // completion.
  for (int i = 0; i < scope_->count(); ++i) {
    if (scope_->itemData(i).isValid()) choices_.push_back(scope_->itemText(i));
  }
  // Set before the signals are connected, so it agrees with the initial 0 of `chosen_` and emits
  // no Changed.
  scope_->setCurrentIndex(0);
  CompleteNames(*scope_->lineEdit(), choices_, [this](const QString& name) { ChooseScope(name); });
  connect(scope_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ChooseScope(scope_->lineEdit()->text()); });
  // A heading is no choice, however it was reached.
  connect(scope_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Going back to `chosen_` emits the signal again, this time for an entry with data.
    if (index >= 0 && !scope_->itemData(index).isValid()) {
      scope_->setCurrentIndex(chosen_);
    } else if (index >= 0) {
      chosen_ = index;
    }
  });
  count_->setObjectName(QStringLiteral("count"));
  count_->setAccessibleDescription(QStringLiteral("件数"));
  connect(edit_, &QLineEdit::textChanged, this, &TableFilterBar::Changed);
  // Connected after the handler that leaves headings, and Qt calls slots in the order of
  // connection, so a listener that calls Apply finds a real choice.
  connect(scope_, &QComboBox::currentIndexChanged, this, &TableFilterBar::Changed);
}

// A text that names no entry leaves the index alone. The last line then writes the current entry's
// text back in either case, so the box does not keep a half-typed name.
void TableFilterBar::ChooseScope(const QString& typed) {
  const int choice = ColumnNamedBy(choices_, typed);
  if (choice >= 0) {
    const int index = scope_->findText(choices_[static_cast<std::size_t>(choice)]);
    if (index >= 0) scope_->setCurrentIndex(index);
  }
  scope_->lineEdit()->setText(scope_->itemText(scope_->currentIndex()));
}

void TableFilterBar::AddTo(QBoxLayout& bar) const {
  bar.addWidget(editLabel_);
  // The stretch of 1 gives the spare width to the filter text.
  bar.addWidget(edit_, 1);
  bar.addWidget(scopeLabel_);
  bar.addWidget(scope_);
}

void TableFilterBar::Apply(TableSortFilterProxy& proxy) const {
  proxy.SetFilter(edit_->text(), scope_->currentData().toInt());
}

}  // namespace qb
