#include "app/windows/comparison/unit_comparison_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/windows/comparison/unit_head_view.h"
#include "app/windows/parts/colour_scale.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_model.h"
#include "app/windows/parts/table_rows_text.h"
#include "app/windows/parts/table_sort_filter_proxy.h"
#include "app/windows/parts/table_window_parts.h"
#include "core/export/unit_table.h"
#include "portrait/unit_portrait.h"

namespace qb {
namespace {

constexpr const char* kCaption = "比較";
constexpr const char* kDifferentMark = "≠";
// Amber behind the differing rows, beside their mark: a light tint under dark text, a deep one
// under light text.
const QColor kDifferentOnLight(255, 200, 90);
const QColor kDifferentOnDark(150, 100, 20);
constexpr double kDifferentTint = 0.5;
constexpr int kWidestColumn = 320;
// The units the window opens wide enough for, and its first height.
constexpr int kUnitsInView = 4;
constexpr int kNarrowest = 480;
constexpr int kOpenHeight = 640;

// The column of the unit's picture number.
int PictureNumberColumn() {
  static const int column = [] {
    const std::vector<TableColumn>& columns = TableColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].name == "画像番号") return static_cast<int>(i);
    }
    return -1;
  }();
  return column;
}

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
                                           const std::vector<int>& units, QString pictureFolder)
    : QWidget(owner, Qt::Window),
      pictureFolder_(std::move(pictureFolder)),
      model_(new QStandardItemModel(this)),
      heads_(nullptr),
      view_(new QTableView(this)),
      differencesOnly_(new QCheckBox(QStringLiteral("違いのみ(&D)"), this)),
      count_(new QLabel(this)) {
  SetUpOwnedWindow(*this, kCaption);

  differencesOnly_->setAccessibleName(QStringLiteral("違いのみ"));
  view_->setObjectName(QStringLiteral("comparison"));
  SetUpRowTable(*view_, QStringLiteral("比較表"));
  heads_ = new UnitHeadView(view_);
  heads_->setSectionsClickable(false);
  view_->setHorizontalHeader(heads_);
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

  Show(table, units);
  // Wide enough for the first four units side by side, within the screen.
  int wanted = 2 * view_->frameWidth() +
               view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_) +
               layout->contentsMargins().left() + layout->contentsMargins().right();
  const int lastShown = std::min(model_->columnCount(), kFirstUnitColumn + kUnitsInView);
  for (int i = 0; i < lastShown; ++i) {
    if (!view_->isColumnHidden(i)) wanted += view_->columnWidth(i);
  }
  QSize size(std::max(wanted, kNarrowest), kOpenHeight);
  if (const QScreen* shown = owner != nullptr ? owner->screen() : QApplication::primaryScreen())
    size = size.boundedTo(shown->availableGeometry().size());
  resize(size);
}

QImage UnitComparisonWindow::Picture(int unit) const {
  return heads_->Picture(kFirstUnitColumn + unit);
}

void UnitComparisonWindow::Show(const TableModel& table, const std::vector<int>& units) {
  const std::vector<TableColumn>& columns = TableColumns();
  const int width = kFirstUnitColumn + static_cast<int>(units.size());
  model_->clear();
  view_->clearSpans();
  model_->setColumnCount(width);
  model_->setHorizontalHeaderItem(kGroupColumn, Item(QStringLiteral("グループ")));
  model_->setHorizontalHeaderItem(kValueColumn, Item(QStringLiteral("項目")));
  model_->setHorizontalHeaderItem(kMarkColumn, Item(QStringLiteral("違い")));
  for (std::size_t u = 0; u < units.size(); ++u) {
    model_->setHorizontalHeaderItem(kFirstUnitColumn + static_cast<int>(u),
                                    Item(table.Shown(units[u], TableModel::NameColumn())));
  }
  differs_.assign(columns.size(), false);
  rowOf_.assign(columns.size(), -1);
  columnAt_.clear();
  std::vector<std::vector<TableValue>> values(units.size());
  for (std::size_t u = 0; u < units.size(); ++u) table.Values(units[u], values[u]);
  QFont bold = view_->font();
  bold.setBold(true);
  const QPalette& palette = view_->palette();
  const QColor sectionColour = palette.color(QPalette::Window);
  const QColor differentColour = ReadableTint(palette.color(QPalette::Active, QPalette::Text),
                                              palette.color(QPalette::Active, QPalette::Base),
                                              kDifferentOnLight, kDifferentOnDark, kDifferentTint);
  QList<QStandardItem*> line;
  std::vector<int> sections;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const QString group = Utf8Text(columns[c].group);
    if (!group.isEmpty() && (c == 0 || columns[c - 1].group != columns[c].group)) {
      // A section row across the table: the group's name, then its values.
      line.clear();
      for (int i = 0; i < width; ++i) {
        QStandardItem* item = Item(i == kGroupColumn || i == kValueColumn ? group : QString());
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(sectionColour);
        if (i == kValueColumn) {
          item->setFont(bold);
          item->setData(QStringLiteral("グループ"), Qt::AccessibleDescriptionRole);
        }
        line.append(item);
      }
      sections.push_back(model_->rowCount());
      model_->appendRow(line);
      columnAt_.push_back(-1);
    }
    const int column = static_cast<int>(c);
    bool differs = false;
    for (std::size_t u = 1; u < units.size(); ++u) {
      if (!table.SameValue(units[0], units[u], column)) differs = true;
    }
    differs_[c] = differs;
    line.clear();
    line.append(Item(group));
    line.append(Item(Utf8Text(columns[c].name)));
    const NumberRange range = differs ? RangeOf(columns[c], values, c) : NumberRange{};
    // The spread of a number row that differs; the mark of any other.
    line.append(Item(range.numbers ? QString::number(std::int64_t{range.largest} - range.smallest)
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
      line.append(value);
    }
    if (differs) {
      for (QStandardItem* item : line) item->setData(differentColour, kComparisonShadeRole);
    }
    rowOf_[c] = model_->rowCount();
    model_->appendRow(line);
    columnAt_.push_back(column);
  }
  for (const int row : sections) view_->setSpan(row, kValueColumn, 1, width - kValueColumn);
  view_->setColumnHidden(kGroupColumn, true);
  heads_->SetPictures(kFirstUnitColumn, Pictures(values));
  SetWidths();
  ApplyDifferencesOnly();
}

std::vector<QImage> UnitComparisonWindow::Pictures(
    const std::vector<std::vector<TableValue>>& values) const {
  std::vector<QImage> pictures(values.size());
  if (pictureFolder_.isEmpty()) return pictures;
  const int number = PictureNumberColumn();
  for (std::size_t u = 0; u < values.size(); ++u) {
    if (number < 0 || static_cast<std::size_t>(number) >= values[u].size() ||
        values[u][number].kind != TableValueKind::kNumber) {
      continue;
    }
    // The sheet's own loader: the same file, found and decoded as the sheet finds and decodes it.
    UnitPortrait portrait;
    if (portrait.LoadPortrait(pictureFolder_, values[u][number].number))
      pictures[u] = portrait.Picture();
  }
  return pictures;
}

// Each column as wide as its widest text or its head: a value with its standing beside it, the
// largest in bold. The section rows span the table and size nothing.
void UnitComparisonWindow::SetWidths() {
  const QFontMetrics metrics(view_->font());
  QFont boldFont = view_->font();
  boldFont.setBold(true);
  const QFontMetrics boldMetrics(boldFont);
  const QFontMetrics smallMetrics(StandingFont(view_->font()));
  const QFontMetrics headerMetrics(heads_->font());
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  for (int i = 0; i < model_->columnCount(); ++i) {
    int content = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
      if (columnAt_[static_cast<std::size_t>(row)] < 0) continue;
      const QStandardItem* item = model_->item(row, i);
      const bool isBold = item->font().bold();
      int wide = (isBold ? boldMetrics : metrics).horizontalAdvance(item->text());
      const QString standing = item->data(kStandingRole).toString();
      if (!standing.isEmpty()) wide += smallMetrics.horizontalAdvance(standing) + padding / 2;
      content = std::max(content, wide);
    }
    const int header = headerMetrics.horizontalAdvance(model_->horizontalHeaderItem(i)->text());
    view_->setColumnWidth(i, std::min(std::max(content, header) + padding, kWidestColumn));
  }
}

void UnitComparisonWindow::ApplyDifferencesOnly() {
  const bool only = differencesOnly_->isChecked();
  // From the last row up, so that a section row knows whether any row below it shows.
  bool anyBelow = false;
  for (int row = static_cast<int>(columnAt_.size()) - 1; row >= 0; --row) {
    const int column = columnAt_[static_cast<std::size_t>(row)];
    if (column < 0) {
      view_->setRowHidden(row, !anyBelow);
      anyBelow = false;
      continue;
    }
    const bool hidden = only && !differs_[static_cast<std::size_t>(column)];
    view_->setRowHidden(row, hidden);
    anyBelow = anyBelow || !hidden;
  }
  UpdateCount();
}

void UnitComparisonWindow::UpdateCount() {
  int shown = 0;
  for (std::size_t c = 0; c < rowOf_.size(); ++c) shown += view_->isRowHidden(rowOf_[c]) ? 0 : 1;
  int selected = 0;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
    if (ColumnAt(index.row()) >= 0 && !view_->isRowHidden(index.row())) ++selected;
  }
  count_->setText(CountLine(static_cast<int>(rowOf_.size()), shown, selected));
}

QString UnitComparisonWindow::SelectedRowsText() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
    if (ColumnAt(index.row()) >= 0 && !view_->isRowHidden(index.row())) rows.push_back(index.row());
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
