// What the table window writes: the export's form for the rows and columns shown, through the
// save dialog, and the refusals.
#include "app/windows/parts/shown_table_text.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "app/cli/table_export.h"
#include "core/data/data_set_files.h"
#include "core/export/unit_table.h"
#include "platform/codec.h"
#include "platform/file_save_dialog.h"
#include "support/core/awkward_data_set.h"
#include "support/gui/unit_table_fixture.h"

namespace qb {
namespace {

using test::ColumnNamed;

// A file that cannot be opened yields the text "<unreadable>" rather than nothing, so a missing
// export shows up in the failure instead of passing for an empty one.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return file.readAll();
}

// The expected bytes come straight from ExportText on the same unit file, past the window and its
// dialog, so the window's file is held against the export and not against a copy kept here.
std::string ExportOf(const QString& unitFile, TableFormat format) {
  return Joined(
      ExportText(format, test::OpenDataSet(unitFile), {"weapon.dat", "warm.dat"}).value());
}

// Presses the open table's export button and leaves the files in a temporary folder outside the
// data set. A table must be open before Write is called.
class UnitTableFileTest : public test::UnitTableTest {
 protected:
  // 書き出し with the save dialog answered by `path` and the filter `filter` (0 CSV, 1 JSON).
  void Write(const QString& path, int filter, QString* message = nullptr) {
    // The answer has to be waiting before the click, because the click is what asks for the path.
    AnswerNextFileSaveDialog(FileSaveChoice{ToPath(path), filter});
    test::ModalAnswerer answers;
    // Without a `message` no box is expected. With one, OK is pressed on it and its text is handed
    // back to the caller.
    if (message != nullptr) answers.PressOk(message);
    Table().ExportButton()->click();
    test::ProcessEvents();
  }
  test::TempDir out_;
};

// With nothing hidden, sorted or filtered, the window's file must equal the export byte for byte,
// for a plain data set and for an awkward one.
TEST_F(UnitTableFileTest, EveryRowAndColumnIsTheExportItself) {
  for (const bool demo : {true, false}) {
    QString unitFile;
    // Declared for the whole pass and not inside the branch, since ExportOf reads these files
    // again after the window has opened them.
    test::DataSetFolder awkward;
    if (demo) {
      unitFile =
          QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/demo/weapon.dat"));
    } else {
      unitFile = awkward.Write("weapon.dat", test::AwkwardUnitFile());
      awkward.Write("warm.dat", test::AwkwardWeaponFile());
    }
    window_->OpenDataSet(ToPath(unitFile));
    test::ProcessEvents();
    OpenTable();
    // The number picks the type in the dialog and the TableFormat picks the expected text. The two
    // must agree, or CSV would be compared with JSON.
    for (const auto& [format, filter, name] : {std::tuple{TableFormat::kCsv, 0, "all.csv"},
                                               std::tuple{TableFormat::kJson, 1, "all.json"}}) {
      const QString path = FromPath(out_.Path() / name);
      Write(path, filter);
      EXPECT_EQ(ReadAll(path).toStdString(), ExportOf(unitFile, format))
          << name << (demo ? " demo" : " awkward");
      // The count line says where it went.
      EXPECT_TRUE(Table().CountLabel()->text().endsWith(QDir::toNativeSeparators(path) +
                                                        QStringLiteral(" に書き出しました")))
          << Table().CountLabel()->text().toStdString();
    }
  }
}

TEST_F(UnitTableFileTest, TheShownRowsInTheirOrderAndTheShownColumnsOnly) {
  // The units get the numbers 1, 2 and 3 in this order, which is how the rows are recognised in
  // the files below.
  OpenUnits({{"甲", 30}, {"乙", 5}, {"丙", 45}});
  UnitTableWindow& table = OpenTable();
  // Descending gives 丙 45, 甲 30, 乙 5, and ">=10" then drops 乙. So the files must hold number 3 and
  // then number 1.
  table.SortBy(ColumnNamed("耐久"), Qt::DescendingOrder);
  table.ScopeBox()->setCurrentIndex(table.ScopeBox()->findText(QStringLiteral("耐久")));
  table.FilterEdit()->setText(QStringLiteral(">=10"));
  // Shown: 番号, 名前, 耐久, and of the weapon rows only 武器2's 射 and 武器4's name.
  for (int c = 0; c < table.Model().columnCount(); ++c) table.SetColumnShown(c, false);
  // The loop above asks to hide 番号 and 名前 too, yet the expected header still begins with them:
  // these two stay whatever is asked.
  for (const char* name : {"耐久", "武器2.射", "武器4.名前"})
    table.SetColumnShown(ColumnNamed(name), true);

  const QString csv = FromPath(out_.Path() / "shown.csv");
  Write(csv, 0);
  // The text starts with the UTF-8 byte order mark and each line ends in CR LF, the last one too.
  // The comma at the end of a row is 武器4's empty name, while 武器2's 射 is written as 0.
  EXPECT_EQ(ReadAll(csv).toStdString(),
            "\xEF\xBB\xBF番号,名前,耐久,武器2.射,武器4.名前\r\n3,丙,45,0,\r\n1,甲,30,0,\r\n");

  const QString json = FromPath(out_.Path() / "shown.json");
  Write(json, 1);
  const QJsonObject document = QJsonDocument::fromJson(ReadAll(json)).object();
  EXPECT_EQ(document.value(QStringLiteral("unitFile")).toString(), QStringLiteral("weapon.dat"));
  EXPECT_EQ(document.value(QStringLiteral("weaponFile")).toString(), QStringLiteral("warm.dat"));
  const QJsonArray units = document.value(QStringLiteral("units")).toArray();
  ASSERT_EQ(units.size(), 2);
  const QJsonObject first = units.at(0).toObject();
  // QJsonObject::keys() returns the keys sorted by character code (名, 武, 番, 耐), so this list is
  // not in the order of the columns.
  EXPECT_EQ(first.keys(), (QStringList{QStringLiteral("名前"), QStringLiteral("武器"),
                                       QStringLiteral("番号"), QStringLiteral("耐久")}));
  EXPECT_EQ(first.value(QStringLiteral("名前")).toString(), QStringLiteral("丙"));
  EXPECT_EQ(first.value(QStringLiteral("耐久")).toInt(), 45);
  const QJsonArray weapons = first.value(QStringLiteral("武器")).toArray();
  // Weapons without a shown column are left out and leave no gap: 武器2 comes at index 0 and 武器4 at
  // index 1.
  ASSERT_EQ(weapons.size(), 2);
  EXPECT_EQ(weapons.at(0).toObject().keys(), QStringList{QStringLiteral("射")});
  EXPECT_EQ(weapons.at(1).toObject().keys(), QStringList{QStringLiteral("名前")});
  EXPECT_EQ(units.at(1).toObject().value(QStringLiteral("名前")).toString(), QStringLiteral("甲"));

  // Without a shown weapon column there is no "武器" at all.
  table.SetGroupShown(QStringLiteral("武器2"), false);
  table.SetGroupShown(QStringLiteral("武器4"), false);
  Write(json, 1);
  const QJsonObject unit = QJsonDocument::fromJson(ReadAll(json))
                               .object()
                               .value(QStringLiteral("units"))
                               .toArray()
                               .at(0)
                               .toObject();
  // The key itself has to be absent. Reading its value as an array would give an empty one in
  // either case and prove nothing.
  EXPECT_FALSE(unit.contains(QStringLiteral("武器")));
}

// The dialog itself is driven here, not answered in advance, because its folder, proposed name and
// filters can be seen only while it is open.
TEST_F(UnitTableFileTest, TheDialogOpensInTheDocumentsFolderAndAddsTheExtension) {
  OpenUnits({{"甲", 30}});
  OpenTable();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // canonicalPath() is empty for a folder that does not exist, so without this step two missing
  // folders would compare as equal.
  ASSERT_TRUE(QDir().mkpath(documents));
  test::FileDialogSeen seen;
  const QString typed = FromPath(out_.Path() / "typed");
  {
    test::ModalAnswerer answers;
    answers.TypeFileName(typed, &seen);
    Table().ExportButton()->click();
  }
  test::ProcessEvents();
  EXPECT_EQ(QDir(seen.folder).canonicalPath(), QDir(documents).canonicalPath());
  EXPECT_EQ(seen.proposedName, QStringLiteral("ユニット一覧.csv"));
  EXPECT_EQ(seen.filters, (QStringList{QStringLiteral("CSV ファイル (*.csv)"),
                                       QStringLiteral("JSON ファイル (*.json)")}));
  // The name was typed without an extension, and no filter was chosen, so ".csv" comes from the
  // type the dialog starts with.
  EXPECT_TRUE(ReadAll(typed + QStringLiteral(".csv")).startsWith("\xEF\xBB\xBF番号,名前,"));
}

TEST_F(UnitTableFileTest, TheDataSetsFolderAndAFolderThatCannotBeWrittenAreRefused) {
  const QString unitFile = OpenUnits({{"甲", 30}});
  OpenTable();
  const QByteArray unitBytes = ReadAll(unitFile);
  const QString folder = folder_->Folder();
  // This file lies beside the data set's folder. Used as a folder in a path below it makes a place
  // that cannot be written, without relying on permissions.
  const QString notAFolder = folder_->Write("../plain.txt", "x");
  struct Case {
    QString path;
    bool inDataSet;
  };
  // A path inside the data set is refused for its place, whether the file exists (the first two),
  // is new (the third) or needs a folder that does not exist (the fourth). The last one drops the
  // folder's closing separator before adding to its name, so a bare comparison of beginnings would
  // wrongly take it for the data set's.
  const std::vector<Case> cases = {
      {unitFile, true},
      {folder + QStringLiteral("warm.dat"), true},
      {folder + QStringLiteral("table.csv"), true},
      {folder + QStringLiteral("unit") + QDir::separator() + QStringLiteral("table.csv"), true},
      {notAFolder + QDir::separator() + QStringLiteral("table.csv"), false},
      // A folder whose name only begins like the data set's is another folder.
      {folder.chopped(1) + QStringLiteral("の写し") + QDir::separator() +
           QStringLiteral("table.csv"),
       false},
  };
  for (const Case& c : cases) {
    QString message;
    Write(c.path, 0, &message);
    // A name without ".csv" or ".json" gets the chosen type's extension: "weapon.dat.csv".
    const QString written =
        c.path.endsWith(QStringLiteral(".csv")) ? c.path : c.path + QStringLiteral(".csv");
    // The message names the path after the extension is added, the one that would have been
    // written.
    EXPECT_TRUE(message.contains(written)) << message.toStdString();
    if (c.inDataSet) {
      EXPECT_EQ(message,
                QStringLiteral("書き出し先「%1」はデータのフォルダ「%2」の中です。"
                               "ゲームのフォルダには書き込みません。別の場所を選んでください。")
                    .arg(written, folder));
    } else {
      EXPECT_TRUE(message.contains(QStringLiteral("書き込めません"))) << message.toStdString();
    }
  }
  // The refusal has to come before anything is opened or created: the unit file keeps its bytes,
  // and neither the table nor the subfolder appears.
  EXPECT_EQ(ReadAll(unitFile), unitBytes);
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("table.csv")));
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("unit")));
}

}  // namespace
}  // namespace qb
