/*
 * Builds unit files, reads them back without a window, and drives the unit table window, so that
 * tests can compare what is shown with what is exported. A test calls OpenUnits, then OpenTable,
 * and only then Rows or Names, which read the open table through Table(). ExportedRows goes
 * through OpenDataSet instead and needs no window.
 */
#include "support/gui/unit_table_fixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/data/data_set_files.h"
#include "core/data/unit_catalog.h"
#include "platform/codec.h"

namespace qb::test {

int ColumnNamed(const char* name) {
  const std::vector<TableColumn>& columns = TableColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == name) return static_cast<int>(i);
  }
  // Not fatal: the test is marked failed but runs on with column 0.
  ADD_FAILURE() << "no column " << name;
  return 0;
}

QString DemoUnitFile() {
  return QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/demo/weapon.dat"));
}

QString ShownForm(const TableValue& value) {
  switch (value.kind) {
    case TableValueKind::kText:
      return FromCp932(value.text);
    case TableValueKind::kNumber:
      return QString::number(value.number);
    case TableValueKind::kFlag:
      return value.flag ? QStringLiteral("○") : QString();
  }
  return QString();
}

DataSet OpenDataSet(const QString& unitFile) {
  const std::filesystem::path path = ToPath(unitFile);
  DataSet dataSet;
  dataSet.AllocateImages();
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; after a
  // failed load the catalog is still built.
  EXPECT_EQ(dataSet.Load(path, path.parent_path()).outcome, LoadOutcome::kOk);
  dataSet.BuildCatalog();
  return dataSet;
}

std::vector<std::vector<TableValue>> ExportedRows(const QString& unitFile) {
  const DataSet dataSet = OpenDataSet(unitFile);
  DataSetWalk walk(dataSet);
  Presentation shown;
  std::vector<std::vector<TableValue>> rows;
  std::vector<TableValue> row;
  while (NextTableRow(walk, shown, row)) rows.push_back(row);
  return rows;
}

// Units are numbered from 0 in list order: a first unit of durability 45 gets "0" in column 0 and
// "45" in column 8.
std::string SmallUnitFile(const std::vector<SmallUnit>& units) {
  std::string file = "header,line\r\n";
  int number = 0;
  for (const SmallUnit& unit : units) {
    file += UnitLine()
                .Set(0, std::to_string(number++))
                .Set(1, Cp932(unit.name))
                .Set(7, "4")
                .Set(8, std::to_string(unit.durability))
                .Build();
  }
  return file;
}

QString UnitTableTest::OpenUnits(const std::vector<SmallUnit>& units) {
  // Held in a member so that the folder object outlives this call; a second call replaces it.
  folder_ = std::make_unique<DataSetFolder>();
  const QString unitFile = folder_->Write("weapon.dat", SmallUnitFile(units));
  folder_->Write("warm.dat", WeaponLine({"gun", "mk1", "1"}));
  window_->OpenDataSet(ToPath(unitFile));
  ProcessEvents();
  return unitFile;
}

UnitTableWindow& UnitTableTest::OpenTable() {
  // Table() dereferences the window pointer, so the action must have run first.
  Host().Action(WindowId::kUnitTable)->trigger();
  ProcessEvents();
  return Table();
}

std::vector<int> UnitTableTest::Rows() const {
  std::vector<int> rows;
  for (int row = 0; row < Table().Shown().rowCount(); ++row) rows.push_back(Table().UnitAt(row));
  return rows;
}

std::vector<QString> UnitTableTest::Names() const {
  std::vector<QString> names;
  const TableSortFilterProxy& shown = Table().Shown();
  // Rows are the proxy's, so names come in the order shown.
  for (int row = 0; row < shown.rowCount(); ++row) {
    names.push_back(shown.index(row, TableModel::NameColumn()).data().toString());
  }
  return names;
}

}  // namespace qb::test
