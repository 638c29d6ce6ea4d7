/*
 * Lays chosen units side by side, one column per unit and one row per column of the unit table,
 * and marks the rows where they differ. Show copies the texts into its own item model and notes in
 * differs_ which rows differ; the table is not kept, so later changes to it do not appear here.
 * The checkbox only hides or shows rows according to differs_, without rebuilding anything.
 */
#include "app/unit_comparison_window.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/unit_table_model.h"
#include "platform/dialog.h"

namespace qb {
namespace {

constexpr const char* kCaption = "比較";
constexpr const char* kDifferentMark = "≠";
// A light amber behind the differing rows, beside their mark.
const QColor kDifferentColour(255, 228, 170);

QString Utf8(std::string_view text) {
  // A string_view need not end in a zero byte, so the length is passed along.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The item has no owner until the caller puts it into the model, which then deletes it.
QStandardItem* Item(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

}  // namespace

UnitComparisonWindow::UnitComparisonWindow(QWidget* owner, const UnitTableModel& table,
                                           const std::vector<int>& units)
    : QWidget(owner, Qt::Window),
      model_(new QStandardItemModel(this)),
      view_(new QTableView(this)),
      differencesOnly_(new QCheckBox(QStringLiteral("違いのみ(&D)"), this)) {
  // Closing the window, also with Escape, deletes it, so a plain pointer to it must not be used
  // after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kCaption));
  setAccessibleName(QString::fromUtf8(kCaption));
  QFont windowFont(font());
  windowFont.setFamilies(Dialog::FontFamilies());
  windowFont.setPointSize(9);
  setFont(windowFont);

  differencesOnly_->setAccessibleName(QStringLiteral("違いのみ"));
  view_->setObjectName(QStringLiteral("comparison"));
  view_->setAccessibleName(QStringLiteral("比較表"));
  view_->setModel(model_);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setTabKeyNavigation(false);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Uses the font set above, so setFont has to come first. A font 15 pixels high gives rows of 21.
  view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(differencesOnly_);
  layout->addWidget(view_, 1);
  connect(differencesOnly_, &QCheckBox::toggled, this, &UnitComparisonWindow::ApplyDifferencesOnly);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  resize(640, 600);
  Show(table, units);
}

void UnitComparisonWindow::Show(const UnitTableModel& table, const std::vector<int>& units) {
  const std::vector<TableColumn>& columns = TableColumns();
  // clear() also drops the headers and both counts, so these are set anew before the cells.
  model_->clear();
  model_->setColumnCount(kFirstUnitColumn + static_cast<int>(units.size()));
  model_->setRowCount(static_cast<int>(columns.size()));
  model_->setHorizontalHeaderItem(kGroupColumn, Item(QStringLiteral("グループ")));
  model_->setHorizontalHeaderItem(kValueColumn, Item(QStringLiteral("項目")));
  model_->setHorizontalHeaderItem(kMarkColumn, Item(QStringLiteral("違い")));
  for (std::size_t u = 0; u < units.size(); ++u) {
    model_->setHorizontalHeaderItem(kFirstUnitColumn + static_cast<int>(u),
                                    Item(table.Shown(units[u], UnitTableModel::NameColumn())));
  }
  differs_.assign(columns.size(), false);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int row = static_cast<int>(c);
    const int column = static_cast<int>(c);
    bool differs = false;
    for (std::size_t u = 1; u < units.size(); ++u) {
      // Comparing with the first unit is enough: for 5, 5, 7 the third differs and marks the row.
      // With one unit or none the loop does not run, so units[0] is not read from an empty list
      // and no row is marked.
      if (!table.SameValue(units[0], units[u], column)) differs = true;
    }
    differs_[c] = differs;
    model_->setItem(row, kGroupColumn, Item(Utf8(columns[c].group)));
    model_->setItem(row, kValueColumn, Item(Utf8(columns[c].name)));
    model_->setItem(row, kMarkColumn, Item(differs ? QString::fromUtf8(kDifferentMark) : QString()));
    for (std::size_t u = 0; u < units.size(); ++u) {
      QStandardItem* value = Item(table.Shown(units[u], column));
      if (table.IsNumberColumn(column)) value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      model_->setItem(row, kFirstUnitColumn + static_cast<int>(u), value);
    }
    if (differs) {
      // Runs once the whole row is filled, since item() gives null for a cell that has not been
      // set.
      for (int i = 0; i < model_->columnCount(); ++i) model_->item(row, i)->setBackground(kDifferentColour);
    }
  }
  view_->resizeColumnToContents(kGroupColumn);
  view_->resizeColumnToContents(kValueColumn);
  view_->resizeColumnToContents(kMarkColumn);
  // Unit columns get a fixed width, so one long text cannot push the others out of view.
  for (int i = kFirstUnitColumn; i < model_->columnCount(); ++i) view_->setColumnWidth(i, 110);
  // The rows are new and differs_ has changed, so a checkbox that is already ticked must be
  // applied again.
  ApplyDifferencesOnly();
}

void UnitComparisonWindow::ApplyDifferencesOnly() {
  const bool only = differencesOnly_->isChecked();
  for (std::size_t c = 0; c < differs_.size(); ++c) {
    // Sets both states, so unticking the box brings the hidden rows back. An index into differs_
    // is also the view's row.
    view_->setRowHidden(static_cast<int>(c), only && !differs_[c]);
  }
}

}  // namespace qb
