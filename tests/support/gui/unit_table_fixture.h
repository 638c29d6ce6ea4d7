#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/windows/unit_table/unit_table_window.h"
#include "app/windows/window_host.h"
#include "core/export/unit_table.h"
#include "core/sheet/data_set.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb::test {

// The index in TableColumns() of the column named `name` (UTF-8).
int ColumnNamed(const char* name);
// How many columns of the unit table hold data: the model's past them is the mark column.
inline int DataColumns() { return static_cast<int>(TableColumns().size()); }

// The demo data set's unit file (samples/demo/weapon.dat).
QString DemoUnitFile();
// What the table shows for an exported value ("○" for a set flag, nothing for a clear one).
QString ShownForm(const TableValue& value);

// The data set of the unit file at `unitFile`, read as File > Open reads it, its catalog built.
DataSet OpenDataSet(const QString& unitFile);

// The export's values of every unit of the unit file at `unitFile`, in list order.
std::vector<std::vector<TableValue>> ExportedRows(const QString& unitFile);

// A unit file of the given units (name as UTF-8, 耐久) after a header line, and a weapon file.
struct SmallUnit {
  const char* name;
  int durability;
};
std::string SmallUnitFile(const std::vector<SmallUnit>& units);

// The main window with a data set open and the unit table opened through 表示.
class UnitTableTest : public ViewerWindowTest {
 protected:
  WindowHost& Host() const { return *WindowHost::Of(*window_); }
  // Writes the units into a fresh data set folder and opens it as File > Open does.
  QString OpenUnits(const std::vector<SmallUnit>& units);
  UnitTableWindow& OpenTable();
  UnitTableWindow& Table() const { return *Host().WindowAs<UnitTableWindow>(WindowId::kUnitTable); }
  // The units shown, row by row, as list indexes.
  std::vector<int> Rows() const;
  // The names shown, row by row.
  std::vector<QString> Names() const;

  std::unique_ptr<DataSetFolder> folder_;
};

}  // namespace qb::test
