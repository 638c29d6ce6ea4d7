/*
 * Runs the data check over a document and shows its findings as a table that can be sorted,
 * filtered, copied and written out. Check makes the findings and their table rows without a
 * window, and ShowDocument takes both over together. Row n of the model stands for entry n of
 * findings_, and the level test, the row identities, the signals and the export all rest on that
 * pairing. Rows on screen are proxy rows, so they pass through FindingAt before they index
 * findings_.
 */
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
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/document/document_findings.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/parts/table_write.h"
#include "core/sheet/data_set_document.h"

namespace qb {
namespace {

constexpr const char* kCaption = "データチェック";
constexpr const char* kWriteTitle = "データチェックの書き出し";
constexpr const char* kWriteName = "データチェック.csv";
constexpr int kWidestColumn = 420;

}  // namespace

DataCheckWindow::DataCheckWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document)
    : DataCheckWindow(owner, document, Check(*document)) {}

DataCheckWindow::DataCheckWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                 Checked checked)
    : QWidget(owner, Qt::Window), model_(FindingColumns(), TableTexts::kUtf8, this), proxy_(this) {
  proxy_.setSourceModel(&model_);
  SetUpOwnedWindow(*this, kCaption);

  counts_ = new QLabel(this);
  counts_->setObjectName(QStringLiteral("findingCounts"));
  // Its accessible name is its text, as the count line's below the table.

  const char* levelTexts[] = {"エラー(&R)", "警告(&W)", "情報(&I)"};
  // The loop's number is both the place in levels_ and the FindingLevel value, so the texts above
  // must stand in the order of that enumeration.
  for (int level = 0; level < 3; ++level) {
    QCheckBox* box = new QCheckBox(QString::fromUtf8(levelTexts[level]), this);
    box->setAccessibleName(Utf8Text(LevelName(static_cast<FindingLevel>(level))));
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, &DataCheckWindow::Refilter);
    levels_[static_cast<std::size_t>(level)] = box;
  }
  // ShowDocument replaces findings_ before the model's rows, so for a moment a row number can lie
  // past the end of a shorter list; such a row is left out.
  proxy_.SetRowTest([this](int sourceRow) {
    const auto row = static_cast<std::size_t>(sourceRow);
    if (row >= findings_.size()) return false;
    return levels_[static_cast<std::size_t>(findings_[row].level)]->isChecked();
  });

  // The filter looks in every column at first.
  parts_ = std::make_unique<TableWindowParts>(
      *this, DescribeTable(FindingColumns(), TableSortFilterProxy::kAllColumns), proxy_,
      QStringLiteral("findingTable"), QStringLiteral("データチェックの結果"));
  // A finding is known by its file, its line and what was found.
  parts_->rowIdentity = [this](int row) {
    const Finding& finding = findings_[static_cast<std::size_t>(row)];
    return QString::number(static_cast<int>(finding.file)) + QChar(u'\x1F') +
           QString::number(finding.line) + QChar(u'\x1F') + Utf8Text(finding.text);
  };
  view_ = parts_->view;
  filterBar_ = parts_->filterBar;
  exportButton_ = parts_->exportButton;
  QVBoxLayout* layout = parts_->LayOut(*this, {}, {levels_[0], levels_[1], levels_[2]});
  layout->insertWidget(0, counts_);

  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentRowChanged(current); });
  connect(view_, &QAbstractItemView::activated, this, &DataCheckWindow::OnActivated);
  connect(exportButton_, &QPushButton::clicked, this, &DataCheckWindow::WriteShownFindings);

  resize(960, 480);
  ShowDocument(std::move(document), std::move(checked));
}

// Defined here and not in the header, where TableWindowParts is only declared: the unique_ptr
// needs the complete type to delete it.
DataCheckWindow::~DataCheckWindow() = default;

DataCheckWindow::Checked DataCheckWindow::Check(const DataSetDocument& document) {
  Checked checked;
  if (document.HasFile()) checked.findings = CheckDocument(document);
  const TableSources sources = document.Sources();
  checked.rows = TableModel::MakeValues(
      FindingColumns(), TableTexts::kUtf8,
      [&](const UnitValuesSink& sink) {
        std::vector<TableValue> row;
        // The rows go to the sink in the order of the findings, which pairs row n with finding n.
        for (const Finding& finding : checked.findings) {
          FindingRow(finding, sources, row);
          sink(row);
        }
      },
      static_cast<int>(checked.findings.size()));
  return checked;
}

void DataCheckWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document) {
  // In a statement of its own: inside the call below, the document could be moved from before
  // Check reads it.
  Checked checked = Check(*document);
  ShowDocument(std::move(document), std::move(checked));
}

void DataCheckWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                   Checked checked) {
  // Has to run before findings_ changes, as the row identities are read from it; RestoreSelection
  // then looks for them among the new rows.
  const TableWindowParts::SavedSelection saved = parts_->SaveSelection();
  document_ = std::move(document);
  findings_ = std::move(checked.findings);
  // Keeps OnCurrentRowChanged quiet while the rows are swapped and the selection is put back, so
  // that a reload does not send the main window to another unit.
  following_ = true;
  model_.Share(std::move(checked.rows));
  parts_->RestoreSelection(saved);
  following_ = false;
  // Done once, at the first fill that has rows: an empty first table leaves it for later, and
  // later documents keep the widths.
  if (!widthsSet_ && model_.rowCount() > 0) {
    widthsSet_ = true;
    parts_->SetWidthsFromContent(kWidestColumn);
  }
  exportButton_->setEnabled(document_->HasFile());
  UpdateCounts();
}

void DataCheckWindow::SetLevelShown(FindingLevel level, bool shown) {
  LevelBox(level)->setChecked(shown);
}

void DataCheckWindow::Refilter() {
  parts_->ApplyFilter();
  UpdateCounts();
}

void DataCheckWindow::UpdateCounts() {
  counts_->setText(Utf8Text(CountsText(CountFindings(findings_))));
  parts_->UpdateCount();
}

void DataCheckWindow::OnCurrentRowChanged(const QModelIndex& current) {
  if (following_ || parts_->moving || !current.isValid()) return;
  const int finding = FindingAt(current.row());
  if (finding < 0) return;
  const Finding& chosen = findings_[static_cast<std::size_t>(finding)];
  // A negative unit means the finding concerns none. A weapon finding with unit 12 sends both
  // signals, UnitChosen(12) and then its line with `open` false.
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

QString DataCheckWindow::SelectedRowsText() const { return parts_->SelectedRowsText(); }

void DataCheckWindow::CopySelectedRows() { parts_->CopySelectedRows(); }

std::unique_ptr<QMenu> DataCheckWindow::ColumnMenu(int column) {
  return parts_->ColumnMenu(this, column);
}

std::unique_ptr<QMenu> DataCheckWindow::TableMenu() { return parts_->TableMenu(this); }

QComboBox* DataCheckWindow::ScopeBox() const { return filterBar_->Scope(); }
QLabel* DataCheckWindow::CountLabel() const { return filterBar_->Count(); }
QPushButton* DataCheckWindow::ColumnsButton() const { return parts_->columnsButton; }

void DataCheckWindow::WriteShownFindings() {
  if (!document_->HasFile()) return;
  std::vector<Finding> shown;
  for (const int finding : ShownFindings())
    shown.push_back(findings_[static_cast<std::size_t>(finding)]);
  // The lambda holds `shown` by reference, so `types` must not be used after this function
  // returns.
  const std::vector<TableWriteType> types = CsvAndJson(
      [&](TableFormat format) { return FormatFindings(format, shown, document_->Sources()); });
  const DataSetDocument* const documents[] = {document_.get()};
  parts_->WriteThroughDialog(kWriteTitle, kWriteName, types, documents);
}

}  // namespace qb
