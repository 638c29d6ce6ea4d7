/*
 * Shows what changed between two data sets as one table for units and one for weapons, each on its
 * own tab with a count line above the tabs. ShowDocuments stores both documents and their diff,
 * ShowRows hands that diff to both models, and UpdateCounts then rewrites the count lines. The
 * weapon-values tick is read afresh whenever rows, counts or an export are made, so the tick box
 * itself is the only record of that choice. Row moves made while the tables refill are kept from
 * reaching the UnitChosen signal by a shared flag.
 */
#include "app/windows/differences/data_set_diff_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "app/document/diff_sources.h"
#include "app/document/export_decoder.h"
#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_window_parts.h"
#include "app/windows/parts/table_write.h"
#include "core/data/data_set_files.h"
#include "core/export/data_set_diff_format.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

constexpr const char* kCaption = "差分";
constexpr const char* kWriteTitle = "差分の書き出し";
constexpr const char* kWriteName = "変更点.md";
constexpr int kWidestColumn = 260;

QString FileLine(const char* which, const DataSetDocument& document) {
  return QString::fromUtf8(which) + QDir::toNativeSeparators(FromPath(document.UnitFile()));
}

}  // namespace

DataSetDiffWindow::DataSetDiffWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> before,
                                     std::shared_ptr<const DataSetDocument> after,
                                     std::shared_ptr<const DataSetDiff> diff)
    : QWidget(owner, Qt::Window) {
  SetUpOwnedWindow(*this, kCaption);
  beforeLabel_ = new QLabel(this);
  afterLabel_ = new QLabel(this);
  for (QLabel* label : {beforeLabel_, afterLabel_}) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  weaponValues_ = new QCheckBox(QStringLiteral("武器の値を含める(&W)"), this);
  weaponValues_->setAccessibleName(QStringLiteral("武器の値を含める"));
  weaponValues_->setChecked(true);
  tabs_ = new QTabWidget(this);
  tabs_->setAccessibleName(QStringLiteral("差分の部"));
  // The tab order is relied on elsewhere: index 0 is units and index 1 is weapons in ShownPart,
  // ShowRemoved and WriteDifferences. MakePart also creates the count labels, so both calls must
  // come before the layout below uses them.
  tabs_->addTab(MakePart(DiffSubject::kUnit, weaponValues_), QStringLiteral("ユニット(&U)"));
  tabs_->addTab(MakePart(DiffSubject::kWeapon, nullptr), QStringLiteral("武器(&P)"));
  exportButton_ = new QPushButton(QStringLiteral("書き出し(&E)..."), this);
  exportButton_->setAccessibleName(QStringLiteral("書き出し"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(beforeLabel_);
  layout->addWidget(afterLabel_);
  layout->addWidget(PartOf(DiffSubject::kUnit).counts);
  layout->addWidget(PartOf(DiffSubject::kWeapon).counts);
  layout->addWidget(tabs_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(exportButton_);
  layout->addLayout(buttons);

  // Connected after the initial setChecked(true), so that call does not run ShowRows while there
  // is still no diff to show.
  connect(weaponValues_, &QCheckBox::toggled, this, [this] { ShowRows(); });
  connect(exportButton_, &QPushButton::clicked, this, &DataSetDiffWindow::WriteDifferences);
  // The action is added to the window itself because a shortcut works only once its action belongs
  // to a widget; no menu or button carries these two.
  const auto addKey = [this](QKeySequence key, auto handler) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
  };
  addKey(QKeySequence(Qt::Key_F8), [this] { GoToChange(true); });
  addKey(QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { GoToChange(false); });

  resize(820, 560);
  // Comes last because it fills the labels, tables and count lines built above.
  ShowDocuments(std::move(before), std::move(after), std::move(diff));
}

// Defined here rather than in the header, which only forward-declares TableWindowParts; the
// unique_ptr in Part needs the complete type to delete it. The same holds for Part's own
// constructor and destructor.
DataSetDiffWindow::~DataSetDiffWindow() = default;

DataSetDiffWindow::Part::Part() = default;
DataSetDiffWindow::Part::~Part() = default;

// Builds one tab from the bottom up: model, then the sorting and filtering proxy over it, then the
// table parts over the proxy. The view and filter bar kept in Part are borrowed from those table
// parts. A non-null `beside` is a widget to lay out with the table.
QWidget* DataSetDiffWindow::MakePart(DiffSubject subject, QWidget* beside) {
  auto* page = new QWidget(this);
  Part& part = PartOf(subject);
  part.model = new DataSetDiffModel(subject, this);
  part.proxy = new TableSortFilterProxy(this);
  part.proxy->setSourceModel(part.model);
  TableDescription description;
  // Titles and the number flag are read from the model's own headers, so the description follows
  // the model when its columns change.
  for (int c = 0; c < DataSetDiffModel::kColumnCount; ++c) {
    description.columns.push_back(
        {part.model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QString(),
         part.model->headerData(c, Qt::Horizontal, kNumberColumnRole).toBool()});
  }
  description.filterFirst = DataSetDiffModel::kName;
  const bool units = subject == DiffSubject::kUnit;
  part.parts = std::make_unique<TableWindowParts>(
      *page, std::move(description), *part.proxy,
      units ? QStringLiteral("unitDiffTable") : QStringLiteral("weaponDiffTable"),
      units ? QStringLiteral("ユニットの差分表") : QStringLiteral("武器の差分表"),
      TableWindowActions{}, false);
  // A change is known by its unit or weapon and its item.
  const DataSetDiffModel* model = part.model;
  part.parts->rowIdentity = [model](int row) { return model->Identity(row); };
  part.view = part.parts->view;
  part.filter = part.parts->filterBar;
  // Parented to the window, not the page, since it is placed above the tabs and both counts stay
  // visible whichever tab is open.
  part.counts = new QLabel(this);
  if (beside != nullptr) {
    part.parts->LayOut(*page, {beside});
  } else {
    part.parts->LayOut(*page, {});
  }

  // Points into the parts_ array, a member of the window, so the address holds for as long as the
  // connection does.
  const Part* shown = &part;
  connect(part.view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this, shown](const QModelIndex& current) { OnCurrentRowChanged(*shown, current); });
  return page;
}

// Both documents must be non-null, as they are dereferenced here; only `diff` may be null, and it
// is then computed from the two.
void DataSetDiffWindow::ShowDocuments(std::shared_ptr<const DataSetDocument> before,
                                      std::shared_ptr<const DataSetDocument> after,
                                      std::shared_ptr<const DataSetDiff> diff) {
  before_ = std::move(before);
  after_ = std::move(after);
  if (!diff) {
    std::optional<DataSetDiff> made = TryDiffDataSets(before_->Data(), after_->Data());
    // If the comparison yields nothing, a default-constructed diff takes its place, so diff_ is
    // never null for the code that dereferences it.
    diff = std::make_shared<const DataSetDiff>(made ? std::move(*made) : DataSetDiff());
  }
  diff_ = std::move(diff);
  beforeLabel_->setText(FileLine("変更前: ", *before_));
  // One file given as both sets has no changes to show, and says why.
  afterLabel_->setText(FileLine("変更後: ", *after_) +
                       (SameFileOnDisk(before_->UnitFileOnDisk(), after_->UnitFileOnDisk())
                            ? QStringLiteral("（変更前と同じファイルです）")
                            : QString()));
  ShowRows();
}

void DataSetDiffWindow::ShowRows() {
  // Refilling the models and restoring the selection can change the current row; while this is
  // set, OnCurrentRowChanged ignores that and no unit is reported as chosen.
  following_ = true;
  for (const DiffSubject subject : {DiffSubject::kUnit, DiffSubject::kWeapon}) {
    Part& part = PartOf(subject);
    // Saved before the model takes the new rows and restored after, so the user's selection is
    // carried across the refill.
    const TableWindowParts::SavedSelection saved = part.parts->SaveSelection();
    part.model->Show(diff_, WithWeaponValues());
    part.parts->RestoreSelection(saved);
    // Widths are fitted once per part, at the first refill that has rows. A part that starts empty
    // waits for its first rows, and later refills leave the widths alone.
    if (!part.widthsSet && part.model->rowCount() > 0) {
      part.widthsSet = true;
      part.parts->SetWidthsFromContent(kWidestColumn);
    }
    part.parts->UpdateCount();
  }
  following_ = false;
  UpdateCounts();
}

void DataSetDiffWindow::UpdateCounts() {
  // Only the unit count depends on the tick; the weapon count below is the same either way.
  PartOf(DiffSubject::kUnit)
      .counts->setText(QStringLiteral("ユニット: ") +
                       Utf8Text(CountsLine(diff_->Units(WithWeaponValues()))));
  PartOf(DiffSubject::kWeapon)
      .counts->setText(QStringLiteral("武器: ") + Utf8Text(CountsLine(diff_->weapons)));
}

bool DataSetDiffWindow::WithWeaponValues() const { return weaponValues_->isChecked(); }

// Qt emits toggled only when the state really changes, so setting the present value again does not
// refill the tables.
void DataSetDiffWindow::SetWithWeaponValues(bool with) { weaponValues_->setChecked(with); }

QTableView* DataSetDiffWindow::View(DiffSubject subject) const { return PartOf(subject).view; }
TableSortFilterProxy& DataSetDiffWindow::Shown(DiffSubject subject) {
  return *PartOf(subject).proxy;
}
const DataSetDiffModel& DataSetDiffWindow::Model(DiffSubject subject) const {
  return *PartOf(subject).model;
}
TableFilterBar* DataSetDiffWindow::Filter(DiffSubject subject) const {
  return PartOf(subject).filter;
}
QLabel* DataSetDiffWindow::CountsLabel(DiffSubject subject) const { return PartOf(subject).counts; }

DataSetDiffWindow::Part& DataSetDiffWindow::ShownPart() {
  return PartOf(tabs_->currentIndex() == 1 ? DiffSubject::kWeapon : DiffSubject::kUnit);
}

// Reports a chosen unit only for moves in the unit table that neither ShowRows nor the table parts
// are making. The index comes from the proxy, so its row is mapped to the model's row before the
// lookup. Positions count from 1 and the signal from 0: position 5 is emitted as 4.
void DataSetDiffWindow::OnCurrentRowChanged(const Part& part, const QModelIndex& current) {
  if (following_ || part.parts->moving || !current.isValid() ||
      part.model != PartOf(DiffSubject::kUnit).model)
    return;
  const int row = part.proxy->SourceRow(current.row());
  if (row < 0) return;
  const DiffRow& shown = part.model->RowAt(row);
  // A removed unit is not in the set on show.
  if (shown.state != DiffState::kRemoved) emit UnitChosen(shown.position - 1);
}

// Moves by runs of neighbouring rows with the same subject, in the order shown. With rows 0-2 for
// A, 3-4 for B and 5 for C, going forward from 3 lands on 5, and going back from 4 finds B's start
// at 3, then A's start at 0. A sort that scatters a unit's rows makes each run a separate stop. At
// either end nothing moves.
void DataSetDiffWindow::GoToChange(bool forward) {
  Part& part = ShownPart();
  const int rows = part.proxy->rowCount();
  if (rows == 0) return;
  const auto same = [&](int a, int b) {
    return part.model->SameSubject(part.proxy->SourceRow(a), part.proxy->SourceRow(b));
  };
  // With no current row this is -1: going forward then picks row 0, and going back does nothing.
  const int current = part.view->currentIndex().isValid() ? part.view->currentIndex().row() : -1;
  int target = -1;
  if (forward) {
    target = current < 0 ? 0 : current + 1;
    while (target < rows && current >= 0 && same(target, current)) ++target;
    if (target >= rows) return;
  } else {
    if (current <= 0) return;
    int start = current;  // the first row of the current unit, then of the one before it
    while (start > 0 && same(start - 1, current)) --start;
    if (start == 0) return;
    target = start - 1;
    while (target > 0 && same(target - 1, start - 1)) --target;
  }
  const QModelIndex index =
      part.proxy->index(target, std::max(part.view->currentIndex().column(), 0));
  // following_ is not set here, so a jump in the unit table announces its unit just as a click
  // would.
  part.view->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  part.view->scrollTo(index);
}

bool DataSetDiffWindow::ShowRemoved(DiffSubject subject) {
  Part& part = PartOf(subject);
  std::vector<int> removed;
  // Goes over the model's rows, not the proxy's, so removed entries hidden by the filter are found
  // too.
  for (int row = 0; row < part.model->rowCount(); ++row) {
    if (part.model->RowAt(row).state == DiffState::kRemoved) removed.push_back(row);
  }
  // Returns before the tab or filter is touched, leaving the window as it was.
  if (removed.empty()) return false;
  tabs_->setCurrentIndex(subject == DiffSubject::kUnit ? 0 : 1);
  // Done before selecting, since a row that is filtered out has no place in the view to select.
  if (!part.filter->Edit()->text().isEmpty()) part.filter->Edit()->clear();
  part.parts->SelectSourceRows(removed, removed.front(), DataSetDiffModel::kName);
  part.view->setFocus();
  return true;
}

void DataSetDiffWindow::CopySelectedRows(DiffSubject subject) const {
  PartOf(subject).parts->CopySelectedRows();
}

QString DataSetDiffWindow::SelectedRowsText(DiffSubject subject) const {
  return PartOf(subject).parts->SelectedRowsText();
}

TableWindowParts& DataSetDiffWindow::PartsOf(DiffSubject subject) const {
  return *PartOf(subject).parts;
}

void DataSetDiffWindow::WriteDifferences() {
  // The writers below capture this pointer, the sources and the tick by value, so what is written
  // stays what was shown when the export began, even if diff_ is replaced meanwhile.
  const std::shared_ptr<const DataSetDiff> diff = diff_;
  const DiffSources sources = DiffSourcesOf(*before_, *after_);
  const bool withWeaponValues = WithWeaponValues();
  // The change notes first (the file name proposed is theirs), then the rows as a table.
  std::vector<TableWriteType> types = {
      {QStringLiteral("変更点 Markdown ファイル (*.md)"), QStringLiteral("*.md"), [=] {
         return FormatDiff(DiffFormat::kMarkdown, *diff, sources, withWeaponValues,
                           ExportDecoder());
       }}};
  for (TableWriteType& type : CsvAndJson([=](TableFormat format) {
         return FormatDiff(format == TableFormat::kJson ? DiffFormat::kJson : DiffFormat::kCsv,
                           *diff, sources, withWeaponValues, ExportDecoder());
       })) {
    types.push_back(std::move(type));
  }
  const DataSetDocument* documents[] = {before_.get(), after_.get()};
  // The open tab only decides which table's parts run the dialog. The formatters receive the whole
  // diff, with units and weapons both, and neither filter nor sort is passed to them.
  PartsOf(tabs_->currentIndex() == 0 ? DiffSubject::kUnit : DiffSubject::kWeapon)
      .WriteThroughDialog(kWriteTitle, kWriteName, types, documents);
}

}  // namespace qb
