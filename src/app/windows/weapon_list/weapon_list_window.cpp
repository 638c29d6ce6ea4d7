/*
 * Shows the weapon lines in a sortable, filterable table with the carriers of the current line
 * below it. Lines pass from model_ through proxy_ to the view, and parts_ does the shared table
 * work. A change of the current line leads to ShowCarriers, and picking a carrier emits
 * UnitChosen. While following_ is set, moves made by the program are not taken for the player's,
 * so code that sets it calls ShowCarriers itself afterwards. Line indices refer to the model; rows
 * refer to the proxy and change with sort and filter.
 */
#include "app/windows/weapon_list/weapon_list_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/windows/parts/frozen_table_view.h"
#include "app/windows/parts/owned_window.h"
#include "app/windows/parts/table_columns_menu.h"
#include "app/windows/parts/table_filter_bar.h"
#include "app/windows/parts/table_marks_bar.h"
#include "app/windows/parts/table_rows_text.h"
#include "app/windows/parts/table_window_parts.h"
#include "core/export/diff_marks.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

constexpr const char* kCaption = "武器一覧";
constexpr const char* kWriteTitle = "武器一覧の書き出し";
constexpr const char* kWriteName = "武器一覧.csv";
// The limit, in pixels, for the columns of both tables.
constexpr int kWidestColumn = 200;

// Built at the first call and shared by later ones, so the reference stays valid while the program
// runs.
const TableShape& WeaponListShape() {
  static const TableShape shape{WeaponListColumns(), "weapons"};
  return shape;
}

}  // namespace

// The order matters: the models come first, then the parts and views on them, then the
// connections, and the first document last. `document` and `weapons` must not be null.
WeaponListWindow::WeaponListWindow(QWidget* owner, std::shared_ptr<const DataSetDocument> document,
                                   std::shared_ptr<const WeaponList> weapons,
                                   std::shared_ptr<TableModel::Store> rows)
    : QWidget(owner, Qt::Window), model_(this), proxy_(this), carriers_(this) {
  model_.AllowMarkColumn();
  proxy_.setSourceModel(&model_);
  SetUpOwnedWindow(*this, kCaption);

  // 行, キー1 and キー2 always show and stay at the left.
  TableWindowActions actions;
  // These actions read parts_ only when they run; it is not yet assigned while they are being
  // built. Going through the window's own methods makes a header click refresh the carriers too.
  actions.clickHeader = [this](int column) { ClickHeader(column); };
  actions.sortBy = [this](int column, Qt::SortOrder order) { SortBy(column, order); };
  // Filtering can leave another line current, so the carriers are checked afterwards.
  actions.filter = [this] {
    parts_->ApplyFilter();
    ShowCarriers();
  };
  TableDescription description = DescribeTable(WeaponListColumns(), WeaponListModel::KeyColumn());
  description.marked = true;
  parts_ = std::make_unique<TableWindowParts>(*this, std::move(description), proxy_,
                                              QStringLiteral("weaponList"),
                                              QStringLiteral("武器一覧表"), std::move(actions));
  // A weapon line is known by its two keys and which of the lines of those keys it is.
  parts_->rowIdentity = [this](int line) {
    const WeaponLine& weapon = model_.List().Index().Lines()[static_cast<std::size_t>(line)];
    // Latin-1 maps each byte to one character, so different key bytes stay different without any
    // decoding. The separator keeps the pair apart: "AB" with "C" does not equal "A" with "BC".
    return QString::fromLatin1(weapon.key1.data(), static_cast<qsizetype>(weapon.key1.size())) +
           QChar(u'\x1F') +
           QString::fromLatin1(weapon.key2.data(), static_cast<qsizetype>(weapon.key2.size()));
  };
  view_ = parts_->view;

  // Below the table, the units that carry the current weapon.
  carriersLabel_ = new QLabel(this);
  carriersView_ = new QTableView(this);
  carriersView_->setObjectName(QStringLiteral("weaponCarriers"));
  SetUpRowTable(*carriersView_, QStringLiteral("搭載ユニット"));
  // A current row here stands for one chosen unit.
  carriersView_->setSelectionMode(QAbstractItemView::SingleSelection);
  carriersView_->setModel(&carriers_);
  // Makes the &U in the label's text move the focus to this table.
  carriersLabel_->setBuddy(carriersView_);
  parts_->AddColourScale();
  QVBoxLayout* layout = parts_->LayOut(*this, {});
  // A weapon line's changes are those of its line in "warm.dat".
  TableMarkPlaces places;
  places.subject = DiffSubject::kWeapon;
  places.rowsOf = [this](const DiffMarks& marks, int row) {
    const std::vector<WeaponLine>& lines = model_.List().Index().Lines();
    // A row outside the list has no marks, hence the empty span.
    if (row < 0 || static_cast<std::size_t>(row) >= lines.size())
      return std::span<const std::int32_t>();
    // Marks are asked for by line number in the file, not by model row, so the row is translated
    // first.
    return marks.WeaponRows(lines[static_cast<std::size_t>(row)].lineNumber);
  };
  places.columnOf = WeaponListColumnOf;
  places.itemOf = WeaponColumnOfList;
  marksBar_ = new TableMarksBar(*this, *parts_, model_, std::move(places), false);
  marksBar_->LayOut(*layout, 1, parts_->exportButton);
  // The change runs inside the parts' own selection keeping; the carriers are brought up to date
  // once it is over.
  marksBar_->keepingSelection = [this](const std::function<void()>& change) {
    parts_->KeepingSelection(change);
    ShowCarriers();
  };
  parts_->countSuffix = [this] { return marksBar_->CountSuffix(); };
  // The weapon table gets three parts of the spare height to the carriers' one.
  layout->setStretchFactor(parts_->TableArea(), 3);
  layout->addWidget(carriersLabel_);
  layout->addWidget(carriersView_, 1);
  setTabOrder(view_, carriersView_);

  // Moves made by the program are skipped here, and the code making them refreshes the carriers
  // when it is done.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!following_ && !parts_->moving) ShowCarriers();
  });
  // Connected after setModel, which is what gives the view the selection model used here.
  // Refilling the carriers happens under following_, so it does not count as choosing a unit.
  connect(carriersView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (following_ || !current.isValid()) return;
            const std::int32_t unit = carriers_.UnitAt(current.row());
            if (unit >= 0) emit UnitChosen(unit);
          });
  connect(parts_->exportButton, &QPushButton::clicked, this, &WeaponListWindow::WriteShownTable);

  resize(860, 620);
  // Needs the views, the marks bar and the export button, so it comes after all of them.
  ShowDocument(std::move(document), std::move(weapons), std::move(rows));
}

// Defined here because destroying the unique_ptr needs TableWindowParts as a complete type.
WeaponListWindow::~WeaponListWindow() = default;

QLineEdit* WeaponListWindow::FilterEdit() const { return parts_->filterBar->Edit(); }
QComboBox* WeaponListWindow::ScopeBox() const { return parts_->filterBar->Scope(); }
QLabel* WeaponListWindow::CountLabel() const { return parts_->filterBar->Count(); }
QPushButton* WeaponListWindow::ColumnsButton() const { return parts_->columnsButton; }
QPushButton* WeaponListWindow::ExportButton() const { return parts_->exportButton; }

// Used for the first document and for each later one. The current line and the selection are read
// before Refill, while the rows still belong to the old list; the carriers are shown last, once
// the new selection stands.
void WeaponListWindow::ShowDocument(std::shared_ptr<const DataSetDocument> document,
                                    std::shared_ptr<const WeaponList> weapons,
                                    std::shared_ptr<TableModel::Store> rows) {
  // -1 at the first call, when nothing is current yet.
  const int line = CurrentLine();
  const TableWindowParts::SavedSelection saved = parts_->SaveSelection();
  document_ = std::move(document);
  following_ = true;
  model_.Refill(std::move(weapons), std::move(rows));
  if (!parts_->RestoreSelection(saved))
    SelectLine(line >= 0 && line < model_.rowCount() ? line : 0);
  following_ = false;
  // Done once, so later documents keep the widths the player has set. An empty list does not use
  // up the chance: the first list with rows sets them.
  if (!widthsSet_ && model_.rowCount() > 0) {
    widthsSet_ = true;
    parts_->SetWidthsFromContent(kWidestColumn);
  }
  SetCarrierWidths();
  UpdateSortIndicator();
  parts_->UpdateCount();
  parts_->exportButton->setEnabled(document_->HasFile());
  // CurrentLine gives -1 or an index, so -2 equals neither and ShowCarriers cannot stop early when
  // the new list has the same line index current.
  carriersOf_ = -2;  // the carriers are those of the new list
  ShowCarriers();
}

// Takes a line index and falls back to the first row shown when the filter hides that line. With
// no rows shown the selection is cleared. Callers set following_ around it, so the carriers do not
// follow by themselves.
void WeaponListWindow::SelectLine(int line) {
  int row = RowOf(line);
  if (row < 0) row = proxy_.rowCount() > 0 ? 0 : -1;
  QItemSelectionModel* selection = view_->selectionModel();
  if (row < 0) {
    selection->clear();
    return;
  }
  // Keeps the column the player was in; without a current cell the column is -1, which becomes 0.
  const int column = std::max(view_->currentIndex().column(), 0);
  selection->setCurrentIndex(proxy_.index(row, column),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(proxy_.index(row, column));
}

// The view's row is one of the proxy's, so it is mapped back to a line of the list.
int WeaponListWindow::CurrentLine() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? LineAt(current.row()) : -1;
}

// Returns false, changing nothing, for an index outside the list.
bool WeaponListWindow::ShowWeaponLine(int lineIndex) {
  if (lineIndex < 0 || lineIndex >= model_.rowCount()) return false;
  // A weapon asked for by name shows, whatever the filter: the filter goes.
  if (RowOf(lineIndex) < 0) FilterEdit()->clear();
  following_ = true;
  SelectLine(lineIndex);
  following_ = false;
  // The handler of the current row was held off by following_, so the refresh is made here.
  ShowCarriers();
  return true;
}

// Set once per data set, so that showing another weapon's carriers lays nothing out again: 番号
// and 武器 as wide as their headers or five digits, 名前 as the longest unit name (the longest in
// bytes stands for the widest).
void WeaponListWindow::SetCarrierWidths() {
  const QFontMetrics metrics(carriersView_->font());
  const QFontMetrics headerMetrics(carriersView_->horizontalHeader()->font());
  // Two digit widths plus 8 pixels: 22 for digits 7 pixels wide.
  const int padding = 2 * metrics.horizontalAdvance(u'0') + 8;
  const std::string* longest = nullptr;
  for (const UnitEntry& unit : document_->Data().Catalog().units) {
    // Stays null for a catalog without units; the name column is then sized by its header.
    if (longest == nullptr || unit.name.size() > longest->size()) longest = &unit.name;
  }
  const int longestName = longest != nullptr ? metrics.horizontalAdvance(FromCp932(*longest)) : 0;
  for (int column = 0; column < carriers_.columnCount(); ++column) {
    const int header =
        headerMetrics.horizontalAdvance(
            carriers_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) +
        padding;
    // Only the name gets padding; the five digits are measured bare.
    const int content =
        column == 1 ? longestName + padding : metrics.horizontalAdvance(QStringLiteral("99999"));
    // The wider of header and content, up to the limit: a name of 230 pixels with 22 of padding
    // asks for 252 and gets 200.
    carriersView_->setColumnWidth(column, std::min(std::max(header, content), kWidestColumn));
  }
}

// Brings the lower table and its label in line with the current line. It is cheap to call after
// anything that might have moved that line, since an unchanged one returns at once.
void WeaponListWindow::ShowCarriers() {
  const int line = CurrentLine();
  if (line == carriersOf_) return;
  carriersOf_ = line;
  // Keeps the reset from being taken for a chosen carrier. The flag is cleared afterwards, not put
  // back, so this must not be called while a caller still relies on it.
  following_ = true;
  carriers_.Show(&model_.List(), line);
  following_ = false;
  QString text = QStringLiteral("搭載ユニット(&U)");
  if (line >= 0) {
    const WeaponLine& weapon = model_.List().Index().Lines()[static_cast<std::size_t>(line)];
    // Gives, for keys A and B with three carriers, ": A : B（3 件）" after the caption. With no
    // current line the caption stands alone.
    text += QStringLiteral(": %1 : %2（%3 件）")
                .arg(FromCp932(weapon.key1), FromCp932(weapon.key2))
                .arg(carriers_.rowCount());
  }
  carriersLabel_->setText(text);
}

// Refreshes the carriers after the sort, because the handler of the current row does nothing while
// parts_->moving is set.
void WeaponListWindow::ClickHeader(int column) {
  parts_->ClickHeader(column);
  ShowCarriers();
}

void WeaponListWindow::SortBy(int column, Qt::SortOrder order) {
  parts_->SortBy(column, order);
  ShowCarriers();
}

void WeaponListWindow::UpdateSortIndicator() { parts_->ShowSortIndicator(); }

void WeaponListWindow::SetColumnShown(int column, bool shown) {
  parts_->columns->SetShown(column, shown);
}

bool WeaponListWindow::IsColumnShown(int column) const { return parts_->columns->IsShown(column); }

std::unique_ptr<QMenu> WeaponListWindow::ColumnMenu(int column) {
  return parts_->ColumnMenu(this, column);
}

std::unique_ptr<QMenu> WeaponListWindow::TableMenu() { return parts_->TableMenu(this); }

std::vector<std::size_t> WeaponListWindow::ShownColumns() const {
  return parts_->columns->ShownColumns();
}

// Line indices in the order shown, not rows of the proxy.
std::vector<int> WeaponListWindow::ShownLines() const { return parts_->ShownSourceRows(); }

QString WeaponListWindow::SelectedRowsText() const { return parts_->SelectedRowsText(); }

void WeaponListWindow::CopySelectedRows() { parts_->CopySelectedRows(); }

void WeaponListWindow::WriteShownTable() {
  // The lines are model indices, so the values come from model_ and not from the proxy; the order
  // of ShownLines carries the sort and the filter into what is written.
  parts_->WriteShownRows(kWriteTitle, kWriteName, WeaponListShape(), model_, ShownLines(),
                         ShownColumns(), *document_);
}

}  // namespace qb
