#include "app/windows/comparison/unit_comparison_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_rows_text.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_window_parts.h"
#include "core/export/unit_table.h"

namespace qb {
namespace {

constexpr const char* kCaption = "比較";
constexpr const char* kDifferentMark = "≠";
// A light amber behind the differing rows, beside their mark.
const QColor kDifferentColour(255, 228, 170);
constexpr int kWidestColumn = 260;

// Ctrl+C in a view: the rows, not the view's own copy of the current cell.
class CopyKey : public QObject {
 public:
  CopyKey(QObject* parent, std::function<void()> copy) : QObject(parent), copy_(std::move(copy)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      copy_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> copy_;
};

// The smallest and the largest value of a number column that stands for a value (not 番号 or
// 画像番号) among the units compared; `numbers` false for another column.
struct NumberRange {
  bool numbers = false;
  std::int32_t smallest = 0;
  std::int32_t largest = 0;
};

NumberRange RangeOf(const TableColumn& column, const std::vector<std::vector<TableValue>>& values,
                    std::size_t c) {
  NumberRange range;
  if (column.name == "番号" || column.name == "画像番号" || values.empty()) return range;
  for (std::size_t u = 0; u < values.size(); ++u) {
    if (c >= values[u].size() || values[u][c].kind != TableValueKind::kNumber) return {};
    const std::int32_t number = values[u][c].number;
    range.smallest = u == 0 ? number : std::min(range.smallest, number);
    range.largest = u == 0 ? number : std::max(range.largest, number);
  }
  range.numbers = true;
  return range;
}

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
      differencesOnly_(new QCheckBox(QStringLiteral("違いのみ(&D)"), this)),
      count_(new QLabel(this)) {
  SetUpOwnedWindow(*this, kCaption);

  differencesOnly_->setAccessibleName(QStringLiteral("違いのみ"));
  view_->setObjectName(QStringLiteral("comparison"));
  SetUpRowTable(*view_, QStringLiteral("比較表"));
  view_->setModel(model_);
  SetUpTableCells(*view_);
  count_->setObjectName(QStringLiteral("count"));
  count_->setAccessibleDescription(QStringLiteral("件数"));
  view_->installEventFilter(new CopyKey(view_, [this] { CopySelectedRows(); }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(differencesOnly_);
  layout->addWidget(view_, 1);
  layout->addWidget(count_);
  connect(differencesOnly_, &QCheckBox::toggled, this, &UnitComparisonWindow::ApplyDifferencesOnly);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &UnitComparisonWindow::UpdateCount);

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
  std::vector<std::vector<TableValue>> values(units.size());
  for (std::size_t u = 0; u < units.size(); ++u) table.Values(units[u], values[u]);
  QFont bold = view_->font();
  bold.setBold(true);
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
    const NumberRange range = differs ? RangeOf(columns[c], values, c) : NumberRange{};
    // The spread of a number row that differs; the mark of any other.
    model_->setItem(
        row, kMarkColumn,
        Item(range.numbers ? QString::number(std::int64_t{range.largest} - range.smallest)
             : differs     ? QString::fromUtf8(kDifferentMark)
                           : QString()));
    for (std::size_t u = 0; u < units.size(); ++u) {
      QStandardItem* value = Item(table.Shown(units[u], column));
      if (table.IsNumberColumn(column)) value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (range.numbers) {
        // Where it stands, tied values alike; which end is better is not claimed.
        const std::int32_t number = values[u][c].number;
        const char* standing = number == range.largest    ? "最大"
                               : number == range.smallest ? "最小"
                                                          : nullptr;
        if (standing != nullptr) {
          value->setData(QString::fromUtf8(standing), kStandingRole);
          value->setData(QString::fromUtf8(standing), Qt::AccessibleDescriptionRole);
          if (number == range.largest) value->setFont(bold);
        }
      }
      model_->setItem(row, kFirstUnitColumn + static_cast<int>(u), value);
    }
    if (differs) {
      for (int i = 0; i < model_->columnCount(); ++i)
        model_->item(row, i)->setData(kDifferentColour, kComparisonShadeRole);
    }
  }
  // Each column as wide as its longest text (which stands for its widest) or its header.
  const QFontMetrics metrics(view_->font());
  const QFontMetrics headerMetrics(view_->horizontalHeader()->font());
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  for (int i = 0; i < model_->columnCount(); ++i) {
    const QStandardItem* longest = nullptr;
    for (int row = 0; row < model_->rowCount(); ++row) {
      const QStandardItem* item = model_->item(row, i);
      if (longest == nullptr || item->text().size() > longest->text().size()) longest = item;
    }
    const int content = longest != nullptr ? metrics.horizontalAdvance(longest->text()) : 0;
    const int header = headerMetrics.horizontalAdvance(model_->horizontalHeaderItem(i)->text());
    view_->setColumnWidth(i, std::min(std::max(content, header) + padding, kWidestColumn));
  }
  ApplyDifferencesOnly();
}

void UnitComparisonWindow::ApplyDifferencesOnly() {
  const bool only = differencesOnly_->isChecked();
  for (std::size_t c = 0; c < differs_.size(); ++c) {
    view_->setRowHidden(static_cast<int>(c), only && !differs_[c]);
  }
  UpdateCount();
}

void UnitComparisonWindow::UpdateCount() {
  int shown = 0;
  for (int row = 0; row < model_->rowCount(); ++row) shown += view_->isRowHidden(row) ? 0 : 1;
  int selected = 0;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    selected += view_->isRowHidden(index.row()) ? 0 : 1;
  count_->setText(CountLine(model_->rowCount(), shown, selected));
}

QString UnitComparisonWindow::SelectedRowsText() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
    if (!view_->isRowHidden(index.row())) rows.push_back(index.row());
  }
  std::sort(rows.begin(), rows.end());  // the rows show in the model's order
  std::vector<std::size_t> columns(static_cast<std::size_t>(model_->columnCount()));
  for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = c;
  return RowsAsText(*model_, rows, columns);
}

void UnitComparisonWindow::CopySelectedRows() const {
  if (!view_->selectionModel()->hasSelection()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

}  // namespace qb
