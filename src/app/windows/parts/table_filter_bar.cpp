#include "app/windows/parts/table_filter_bar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/windows/parts/table_sort_filter_proxy.h"

namespace qb {

TableFilterBar::TableFilterBar(QWidget& window, const QStringList& columns, int first)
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
  for (int c = 0; c < columns.size(); ++c) {
    if (c != first) scope_->addItem(columns[c], c);
  }
  scope_->setMaxVisibleItems(20);
  count_->setObjectName(QStringLiteral("count"));
  count_->setAccessibleDescription(QStringLiteral("件数"));
  connect(edit_, &QLineEdit::textChanged, this, &TableFilterBar::Changed);
  connect(scope_, &QComboBox::currentIndexChanged, this, &TableFilterBar::Changed);
}

void TableFilterBar::AddTo(QBoxLayout& bar) const {
  bar.addWidget(editLabel_);
  bar.addWidget(edit_, 1);
  bar.addWidget(scopeLabel_);
  bar.addWidget(scope_);
}

void TableFilterBar::Apply(TableSortFilterProxy& proxy) const {
  proxy.SetFilter(edit_->text(), scope_->currentData().toInt());
}

}  // namespace qb
