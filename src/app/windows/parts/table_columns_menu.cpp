/*
 * Builds the menu entries that sort a table and show or hide its columns, alone or by group. The
 * view itself holds which columns are hidden, so nothing is stored twice and the ticks are read
 * from it whenever a menu is filled. Changes made here to a column's visibility pass through
 * SetShown, which guards the fixed columns, while sorting is handed to the callback given at
 * construction.
 */
#include "app/windows/parts/table_columns_menu.h"

#include <QAction>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <algorithm>

namespace qb {

// The view becomes the parent, so this object is destroyed with it. `fixed_` is limited to the
// number of columns (5 fixed of 3 columns gives 3); it reads the member `columns_`, which is
// declared earlier and so already filled.
TableColumnsMenu::TableColumnsMenu(QTableView& view, std::vector<Column> columns, int fixed,
                                   SortBy sortBy)
    : QObject(&view),
      view_(view),
      columns_(std::move(columns)),
      sortBy_(std::move(sortBy)),
      fixed_(std::clamp(fixed, 0, static_cast<int>(columns_.size()))) {
  for (const Column& column : columns_) {
    if (!column.group.isEmpty() &&
        std::find(groups_.begin(), groups_.end(), column.group) == groups_.end()) {
      groups_.push_back(column.group);
    }
  }
}

bool TableColumnsMenu::IsShown(int column) const { return !view_.isColumnHidden(column); }

// Ignores fixed columns and indexes past the end, which lets SetGroupShown and ShowAll pass every
// index without checking.
void TableColumnsMenu::SetShown(int column, bool shown) {
  if (column < fixed_ || column >= static_cast<int>(columns_.size())) return;
  view_.setColumnHidden(column, !shown);
}

// An empty `group` matches the columns that belong to no group.
void TableColumnsMenu::SetGroupShown(const QString& group, bool shown) {
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].group == group) SetShown(static_cast<int>(c), shown);
  }
}

void TableColumnsMenu::ShowAll() {
  for (std::size_t c = 0; c < columns_.size(); ++c) SetShown(static_cast<int>(c), true);
}

std::vector<std::size_t> TableColumnsMenu::ShownColumns() const {
  std::vector<std::size_t> shown;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (IsShown(static_cast<int>(c))) shown.push_back(c);
  }
  return shown;
}

void TableColumnsMenu::AddItems(QMenu& menu, int column) {
  if (column >= 0) {
    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(view_.model());
    const auto sortItem = [&](const QString& text, int by, Qt::SortOrder order) {
      QAction* action = menu.addAction(text, this, [this, by, order] { sortBy_(by, order); });
      action->setCheckable(true);
      // The order is compared only for a real column: for -1 the table is in its model's order and
      // the direction means nothing. With no sort proxy as the model, no entry is ticked.
      action->setChecked(sorted != nullptr && sorted->sortColumn() == by &&
                         (by < 0 || sorted->sortOrder() == order));
    };
    sortItem(QStringLiteral("昇順(&A)"), column, Qt::AscendingOrder);
    sortItem(QStringLiteral("降順(&D)"), column, Qt::DescendingOrder);
    sortItem(QStringLiteral("元の順(&L)"), -1, Qt::AscendingOrder);
    menu.addSeparator();
    if (column >= fixed_) {
      menu.addAction(QStringLiteral("この列を隠す(&H)"), this,
                     [this, column] { SetShown(column, false); });
    }
    // The hook is optional, and calling an empty std::function would throw.
    if (columnItems) columnItems(menu, column);
  }
  menu.addAction(QStringLiteral("すべての列を表示(&S)"), this, &TableColumnsMenu::ShowAll);
  menu.addSeparator();
  const auto addColumn = [this](QMenu& items, std::size_t c) {
    const int shownColumn = static_cast<int>(c);
    QAction* action = items.addAction(columns_[c].name);
    action->setCheckable(true);
    action->setChecked(IsShown(shownColumn));
    // Connected after the tick is set, so filling the menu does not itself change a column.
    connect(action, &QAction::toggled, this,
            [this, shownColumn](bool on) { SetShown(shownColumn, on); });
  };
  for (std::size_t c = static_cast<std::size_t>(fixed_); c < columns_.size(); ++c) {
    if (columns_[c].group.isEmpty()) addColumn(menu, c);
  }
  for (const QString& group : groups_) {
    QMenu* items = menu.addMenu(group);
    items->addAction(QStringLiteral("グループを表示(&S)"), this,
                     [this, group] { SetGroupShown(group, true); });
    items->addAction(QStringLiteral("グループを隠す(&H)"), this,
                     [this, group] { SetGroupShown(group, false); });
    items->addSeparator();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].group == group) addColumn(*items, c);
    }
  }
}

}  // namespace qb
