#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/windows/parts/table_model.h"
#include "core/export/weapon_list.h"

namespace qb {

class DataSetDocument;

// The weapon list of `document`'s data set, which it keeps alive.
std::shared_ptr<const WeaponList> WeaponListOf(std::shared_ptr<const DataSetDocument> document);

// Every weapon line of a weapon list as a table of WeaponListColumns(), in file order. A line the
// lookup never reaches is marked in its 行 cell and shaded, and every cell of it says why in its
// tooltip and accessible description.
class WeaponListModel : public TableModel {
  Q_OBJECT
 public:
  explicit WeaponListModel(QObject* parent = nullptr);

  // Takes the lines of `list`: the model is reset. `rows`, when given, are Rows(*list) made
  // beforehand.
  void Refill(std::shared_ptr<const WeaponList> list,
              std::shared_ptr<TableModel::Store> rows = nullptr);
  // The rows of `list`'s lines: on any thread, the list only read.
  static std::shared_ptr<TableModel::Store> Rows(const WeaponList& list);
  const WeaponList& List() const { return *list_; }
  // Why the lookup never reaches line `line` (a row of the model); empty for a line it finds.
  QString Unreached(int line) const;
  bool IsUnreached(int line) const;

  static int KeyColumn();      // キー1, where the filter looks first
  static int CarriedColumn();  // 搭載数

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const WeaponList> list_;
  // Per line, whether the lookup never reaches it: a paint asks this of every cell.
  std::vector<bool> unreached_;
  mutable QIcon warning_;
};

// The units that carry one weapon: 番号, 名前 and 武器 (the slot, 1 to 5), one row per slot.
class WeaponCarriersModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit WeaponCarriersModel(QObject* parent = nullptr);

  // The carriers of line `line` of `list` (none for -1): the model is reset.
  void Show(const WeaponList* list, std::int32_t line);
  // The unit-list entry of a row, -1 for none.
  std::int32_t UnitAt(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Row {
    std::int32_t unit;
    QString number;
    QString name;
    QString slot;
  };
  std::vector<Row> rows_;
};

}  // namespace qb
