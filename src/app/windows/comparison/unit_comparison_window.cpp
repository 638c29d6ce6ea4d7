#include "app/windows/comparison/unit_comparison_window.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_model.h"

namespace qb {
namespace {

constexpr const char* kCaption = "比較";
constexpr const char* kDifferentMark = "≠";
// A light amber behind the differing rows, beside their mark.
const QColor kDifferentColour(255, 228, 170);

QStandardItem* Item(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

}  // namespace

UnitComparisonWindow::UnitComparisonWindow(QWidget* owner, const TableModel& table,
                                           const std::vector<int>& units)
    : QWidget(owner, Qt::Window),
      model_(new QStandardItemModel(this)),
      view_(new QTableView(this)),
      differencesOnly_(new QCheckBox(QStringLiteral("違いのみ(&D)"), this)) {
  SetUpOwnedWindow(*this, kCaption);

  differencesOnly_->setAccessibleName(QStringLiteral("違いのみ"));
  view_->setObjectName(QStringLiteral("comparison"));
  SetUpRowTable(*view_, QStringLiteral("比較表"));
  view_->setModel(model_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(differencesOnly_);
  layout->addWidget(view_, 1);
  connect(differencesOnly_, &QCheckBox::toggled, this, &UnitComparisonWindow::ApplyDifferencesOnly);

  resize(640, 600);
  Show(table, units);
}

void UnitComparisonWindow::Show(const TableModel& table, const std::vector<int>& units) {
  const std::vector<TableColumn>& columns = TableColumns();
  model_->clear();
  model_->setColumnCount(kFirstUnitColumn + static_cast<int>(units.size()));
  model_->setRowCount(static_cast<int>(columns.size()));
  model_->setHorizontalHeaderItem(kGroupColumn, Item(QStringLiteral("グループ")));
  model_->setHorizontalHeaderItem(kValueColumn, Item(QStringLiteral("項目")));
  model_->setHorizontalHeaderItem(kMarkColumn, Item(QStringLiteral("違い")));
  for (std::size_t u = 0; u < units.size(); ++u) {
    model_->setHorizontalHeaderItem(kFirstUnitColumn + static_cast<int>(u),
                                    Item(table.Shown(units[u], TableModel::NameColumn())));
  }
  differs_.assign(columns.size(), false);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int row = static_cast<int>(c);
    const int column = static_cast<int>(c);
    bool differs = false;
    for (std::size_t u = 1; u < units.size(); ++u) {
      if (!table.SameValue(units[0], units[u], column)) differs = true;
    }
    differs_[c] = differs;
    model_->setItem(row, kGroupColumn, Item(Utf8Text(columns[c].group)));
    model_->setItem(row, kValueColumn, Item(Utf8Text(columns[c].name)));
    model_->setItem(row, kMarkColumn,
                    Item(differs ? QString::fromUtf8(kDifferentMark) : QString()));
    for (std::size_t u = 0; u < units.size(); ++u) {
      QStandardItem* value = Item(table.Shown(units[u], column));
      if (table.IsNumberColumn(column)) value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      model_->setItem(row, kFirstUnitColumn + static_cast<int>(u), value);
    }
    if (differs) {
      for (int i = 0; i < model_->columnCount(); ++i)
        model_->item(row, i)->setBackground(kDifferentColour);
    }
  }
  view_->resizeColumnToContents(kGroupColumn);
  view_->resizeColumnToContents(kValueColumn);
  view_->resizeColumnToContents(kMarkColumn);
  for (int i = kFirstUnitColumn; i < model_->columnCount(); ++i) view_->setColumnWidth(i, 110);
  ApplyDifferencesOnly();
}

void UnitComparisonWindow::ApplyDifferencesOnly() {
  const bool only = differencesOnly_->isChecked();
  for (std::size_t c = 0; c < differs_.size(); ++c) {
    view_->setRowHidden(static_cast<int>(c), only && !differs_[c]);
  }
}

}  // namespace qb
