/*
 * Supplies the data behind two tables: the weapon lines of a data set, and the units that carry
 * one of those lines. WeaponListOf ties a list to its document, Rows turns the list into cell
 * values, and Refill installs both in the model together with one flag per line. Row numbers of
 * WeaponListModel are indices into the list's lines, which is what ties the values, the flags and
 * the texts of Unreached together. WeaponCarriersModel is filled separately by Show with
 * ready-made strings.
 */
#include "app/windows/weapon_list/weapon_list_model.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QStyle>

#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

// A light red, dark text stays readable on it.
constexpr QColor kUnreachedShade(255, 226, 222);

}  // namespace

// The returned pointer shares ownership of the whole Held while pointing at its list, so the
// document lives as long as anyone holds the list. Members are destroyed in reverse order, so the
// list goes before the document. `document` must not be null.
std::shared_ptr<const WeaponList> WeaponListOf(std::shared_ptr<const DataSetDocument> document) {
  struct Held {
    std::shared_ptr<const DataSetDocument> document;
    WeaponList list;
  };
  // Taken before the move below: braces initialise left to right, so `document` is already empty
  // when the WeaponList is built. The reference stays good because only the pointer moves, not the
  // document.
  const DataSet& dataSet = document->Data();
  auto held = std::make_shared<const Held>(Held{std::move(document), WeaponList(dataSet)});
  return std::shared_ptr<const WeaponList>(held, &held->list);
}

WeaponListModel::WeaponListModel(QObject* parent) : TableModel(WeaponListColumns(), parent) {}

// Looked up by header text, so the index follows the column if WeaponListColumns() is reordered.
int WeaponListModel::KeyColumn() { return WeaponListColumnNamed("キー1"); }

int WeaponListModel::CarriedColumn() { return WeaponListColumnNamed("搭載数"); }

// `list` must not be null, and `rows` must come from the same list, since nothing here compares
// them.
void WeaponListModel::Refill(std::shared_ptr<const WeaponList> list,
                             std::shared_ptr<TableModel::Store> rows) {
  list_ = std::move(list);
  const WeaponList& weapons = *list_;
  // assign also discards the flags of the list before, so a shorter list leaves none behind.
  unreached_.assign(static_cast<std::size_t>(weapons.LineCount()), false);
  for (std::int32_t line = 0; line < weapons.LineCount(); ++line) {
    unreached_[static_cast<std::size_t>(line)] =
        weapons.Index().Lines()[static_cast<std::size_t>(line)].reach != WeaponLineReach::kFound;
  }
  // Last, so that whoever reads cells once the values are in place finds the list and the flags of
  // the same lines. Without `rows` the values are made here, on the calling thread.
  Share(rows != nullptr ? std::move(rows) : Rows(weapons));
}

// Sends one row per line in index order, which keeps model row n equal to line n.
std::shared_ptr<TableModel::Store> WeaponListModel::Rows(const WeaponList& list) {
  return MakeValues(
      WeaponListColumns(), TableTexts::kCodePage932,
      [&list](const UnitValuesSink& sink) {
        // One vector serves every line, so its storage can be reused.
        std::vector<TableValue> row;
        for (std::int32_t line = 0; line < list.LineCount(); ++line) {
          list.Row(line, row);
          sink(row);
        }
      },
      list.LineCount());
}

// Also empty before the first Refill and for a row out of range.
QString WeaponListModel::Unreached(int line) const {
  if (!list_ || line < 0 || line >= list_->LineCount()) return QString();
  const WeaponLine& weapon = list_->Index().Lines()[static_cast<std::size_t>(line)];
  switch (weapon.reach) {
    case WeaponLineReach::kFound:
      return QString();
    case WeaponLineReach::kSameKeysEarlier: {
      // sameKeysAs is an index into the lines, while the message needs the number in the file:
      // with sameKeysAs 4 and that line's lineNumber 9, the text names 9 行目.
      const WeaponLine& earlier =
          list_->Index().Lines()[static_cast<std::size_t>(weapon.sameKeysAs)];
      return QStringLiteral("検索で見つからない行: 同じキーが %1 行目にあります")
          .arg(earlier.lineNumber);
    }
    case WeaponLineReach::kTooShort:
      return QStringLiteral("検索で見つからない行: 21 列がそろっていません");
  }
  // Reached only by a value without a case above, which then reads like a line that is found.
  return QString();
}

// Answers from the flags alone, so it is false for any row while no list has been taken.
bool WeaponListModel::IsUnreached(int line) const {
  return line >= 0 && static_cast<std::size_t>(line) < unreached_.size() &&
         unreached_[static_cast<std::size_t>(line)];
}

QVariant WeaponListModel::data(const QModelIndex& index, int role) const {
  switch (role) {
    case Qt::BackgroundRole:
      // Independent of the column, so the whole row is shaded.
      if (IsUnreached(index.row())) return kUnreachedShade;
      return QVariant();
    case Qt::DecorationRole:
      if (index.column() == 0 && IsUnreached(index.row())) {
        // Fetched from the style at first need and kept, as painting asks for it repeatedly.
        if (warning_.isNull())
          warning_ = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return warning_;
      }
      return QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      // A line that is found keeps whatever tooltip and description TableModel gives it.
      if (!IsUnreached(index.row())) return TableModel::data(index, role);
      return Unreached(index.row());
    default:
      return TableModel::data(index, role);
  }
}

WeaponCarriersModel::WeaponCarriersModel(QObject* parent) : QAbstractTableModel(parent) {}

// Texts are converted here once, so painting only hands out finished strings. A null `list` leaves
// the table empty.
void WeaponCarriersModel::Show(const WeaponList* list, std::int32_t line) {
  beginResetModel();
  rows_.clear();
  if (list != nullptr) {
    for (const WeaponCarrier& carrier : list->CarriersOf(line)) {
      rows_.push_back({carrier.unit, QString::number(carrier.number), FromCp932(carrier.name),
                       QString::number(carrier.slot)});
    }
  }
  endResetModel();
}

std::int32_t WeaponCarriersModel::UnitAt(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < rows_.size()
             ? rows_[static_cast<std::size_t>(row)].unit
             : -1;
}

int WeaponCarriersModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int WeaponCarriersModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant WeaponCarriersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return QVariant();
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) {
    // Only the name is text; the two number columns line up on the right.
    return index.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return QVariant();
  switch (index.column()) {
    case 0:
      return row.number;
    case 1:
      return row.name;
    case 2:
      return row.slot;
    default:
      return QVariant();
  }
}

// The window measures these texts to set the column widths, so a longer header widens its column.
QVariant WeaponCarriersModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case 0:
      return QStringLiteral("番号");
    case 1:
      return QStringLiteral("名前");
    case 2:
      return QStringLiteral("武器");
    default:
      return QVariant();
  }
}

}  // namespace qb
