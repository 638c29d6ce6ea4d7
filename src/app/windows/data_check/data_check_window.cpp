#include "app/windows/data_check/data_check_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/document/document_findings.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_rows_text.h"
#include "app/windows/parts/table_write.h"
#include "core/sheet/data_set_document.h"

namespace qb {
namespace {

constexpr const char* kCaption = "データチェック";
constexpr const char* kWriteTitle = "データチェックの書き出し";
constexpr const char* kWriteName = "データチェック.csv";
constexpr int kContentColumn = kFindingContentColumn;

}  // namespace

DataCheckWindow::DataCheckWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document)
    : QWidget(owner, Qt::Window), model_(FindingColumns(), TableTexts::kUtf8, this), proxy_(this) {
  proxy_.setSourceModel(&model_);
  SetUpOwnedWindow(*this, kCaption);

  counts_ = new QLabel(this);
  counts_->setObjectName(QStringLiteral("findingCounts"));
  // Its accessible name is its text, as the count line's below the table.

  const char* levelTexts[] = {"エラー(&R)", "警告(&W)", "情報(&I)"};
  for (int level = 0; level < 3; ++level) {
    QCheckBox* box = new QCheckBox(QString::fromUtf8(levelTexts[level]), this);
    box->setAccessibleName(Utf8Text(LevelName(static_cast<FindingLevel>(level))));
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, &DataCheckWindow::Refilter);
    levels_[static_cast<std::size_t>(level)] = box;
  }
  proxy_.SetRowTest([this](int sourceRow) {
    const auto row = static_cast<std::size_t>(sourceRow);
    if (row >= findings_.size()) return false;
    return levels_[static_cast<std::size_t>(findings_[row].level)]->isChecked();
  });

  QStringList names;
  for (const TableColumn& column : FindingColumns()) names.append(Utf8Text(column.name));
  filterBar_ = new TableFilterBar(*this, names, kContentColumn);
  proxy_.SetFilter(QString(), kContentColumn);
  exportButton_ = new QPushButton(QStringLiteral("書き出し(&E)..."), this);
  exportButton_->setAccessibleName(QStringLiteral("書き出し"));

  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("findingTable"));
  SetUpRowTable(*view_, QStringLiteral("データチェックの結果"));
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setModel(&proxy_);
  QHeaderView* header = view_->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
    proxy_.SortAfterClick(column);
    view_->horizontalHeader()->setSortIndicator(proxy_.sortColumn(), proxy_.sortOrder());
  });
  auto* copy = new QShortcut(QKeySequence::Copy, view_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(copy, &QShortcut::activated, this, &DataCheckWindow::CopySelectedRows);

  auto* bar = new QHBoxLayout;
  for (QCheckBox* box : levels_) bar->addWidget(box);
  bar->addSpacing(12);
  filterBar_->AddTo(*bar);
  bar->addSpacing(12);
  bar->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(counts_);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  layout->addWidget(filterBar_->Count());
  QWidget* previous = levels_[0];
  for (QWidget* next :
       {static_cast<QWidget*>(levels_[1]), static_cast<QWidget*>(levels_[2]),
        static_cast<QWidget*>(filterBar_->Edit()), static_cast<QWidget*>(filterBar_->Scope()),
        static_cast<QWidget*>(exportButton_), static_cast<QWidget*>(view_)}) {
    setTabOrder(previous, next);
    previous = next;
  }

  connect(filterBar_, &TableFilterBar::Changed, this, [this] {
    filterBar_->Apply(proxy_);
    UpdateCounts();
  });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentRowChanged(current); });
  connect(view_, &QAbstractItemView::activated, this, &DataCheckWindow::OnActivated);
  connect(exportButton_, &QPushButton::clicked, this, &DataCheckWindow::WriteShownFindings);

  resize(960, 480);
  ShowDocument(std::move(document));
  view_->setColumnWidth(0, 60);
  view_->setColumnWidth(1, 90);
  view_->setColumnWidth(2, 50);
  view_->setColumnWidth(3, 50);
  view_->setColumnWidth(4, 150);
  view_->setColumnWidth(5, 110);
}

DataCheckWindow::~DataCheckWindow() = default;

void DataCheckWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document) {
  document_ = std::move(document);
  findings_ = document_->HasFile() ? CheckDocument(*document_) : std::vector<Finding>();
  const TableSources sources = document_->Sources();
  following_ = true;
  model_.Refill(
      [&](const UnitValuesSink& sink) {
        std::vector<TableValue> row;
        for (const Finding& finding : findings_) {
          FindingRow(finding, sources, row);
          sink(row);
        }
      },
      static_cast<int>(findings_.size()));
  following_ = false;
  exportButton_->setEnabled(document_->HasFile());
  UpdateCounts();
}

void DataCheckWindow::SetLevelShown(FindingLevel level, bool shown) {
  LevelBox(level)->setChecked(shown);
}

void DataCheckWindow::Refilter() {
  following_ = true;
  proxy_.LetPersistentIndexesGo();
  filterBar_->Apply(proxy_);
  following_ = false;
  UpdateCounts();
}

void DataCheckWindow::UpdateCounts() {
  counts_->setText(Utf8Text(CountsText(CountFindings(findings_))));
  filterBar_->ShowCount(proxy_);
}

void DataCheckWindow::OnCurrentRowChanged(const QModelIndex& current) {
  if (following_ || !current.isValid()) return;
  const int finding = FindingAt(current.row());
  if (finding < 0) return;
  const Finding& chosen = findings_[static_cast<std::size_t>(finding)];
  if (chosen.unit >= 0) emit UnitChosen(chosen.unit);
  if (chosen.file == FindingFile::kWeapon) emit WeaponLineChosen(chosen.line, false);
}

void DataCheckWindow::OnActivated(const QModelIndex& index) {
  const int finding = index.isValid() ? FindingAt(index.row()) : -1;
  if (finding < 0) return;
  const Finding& chosen = findings_[static_cast<std::size_t>(finding)];
  if (chosen.file == FindingFile::kWeapon) emit WeaponLineChosen(chosen.line, true);
}

std::vector<int> DataCheckWindow::ShownFindings() const {
  std::vector<int> shown;
  shown.reserve(static_cast<std::size_t>(proxy_.rowCount()));
  for (int row = 0; row < proxy_.rowCount(); ++row) shown.push_back(FindingAt(row));
  return shown;
}

QString DataCheckWindow::SelectedRowsText() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  std::vector<int> findings;
  for (const int row : rows) findings.push_back(FindingAt(row));
  std::vector<std::size_t> columns(FindingColumns().size());
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
  return RowsAsText(model_, findings, columns);
}

void DataCheckWindow::CopySelectedRows() {
  if (view_->selectionModel()->selectedRows().isEmpty()) return;
  QApplication::clipboard()->setText(SelectedRowsText());
}

void DataCheckWindow::WriteShownFindings() {
  if (!document_->HasFile()) return;
  std::vector<Finding> shown;
  for (const int finding : ShownFindings())
    shown.push_back(findings_[static_cast<std::size_t>(finding)]);
  const std::vector<TableWriteType> types = CsvAndJson(
      [&](TableFormat format) { return FormatFindings(format, shown, document_->Sources()); });
  const DataSetDocument* const documents[] = {document_.get()};
  WriteTableThroughDialog(this, QString::fromUtf8(kWriteTitle), QString::fromUtf8(kWriteName),
                          types, documents);
}

}  // namespace qb
