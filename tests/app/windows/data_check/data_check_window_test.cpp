// The data check's window: the 表示 menu, the findings as the check gives them, the levels and
// the filter, the tie to the sheet, F5 after an edit, and copying.
#include "app/windows/data_check/data_check_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include "app/document/document_findings.h"
#include "app/windows/weapon_list/weapon_list_window.h"
#include "app/windows/window_host.h"
#include "core/sheet/data_set_document.h"
#include "core/sheet/weapon_index.h"
#include "platform/codec.h"
#include "platform/file_save_dialog.h"
#include "support/core/fixtures.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

// The file is read as raw bytes, without the text flag, so line ends and any non-text bytes reach
// the copy unchanged. The name may hold a subfolder, as in unit/101.bmp.
QByteArray SampleFile(const char* name) {
  QFile file(
      QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/faults/") + name));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Each test works on its own copy of the files in folder_, so it may rewrite them and reload. The
// order is OpenFaults, then OpenCheck, and the reference OpenCheck gives holds only while that
// window lives.
class DataCheckWindowTest : public test::ViewerWindowTest {
 protected:
  // A copy of the set of faults, open on the sheet.
  void OpenFaults() {
    for (const char* name : {"weapon.dat", "warm.dat", "unit/101.bmp", "unit/102.bmp"}) {
      const QByteArray bytes = SampleFile(name);
      // The size is passed along because a bitmap may hold zero bytes, where a plain C string
      // would end early.
      unitFile_ = folder_.Write(name, std::string_view(bytes.constData(), bytes.size()));
      if (std::string_view(name) == "weapon.dat") weaponDat_ = unitFile_;
    }
    // Opened only after the loop, so that the weapon file and the pictures already lie beside the
    // unit file.
    window_->OpenDataSet(ToPath(weaponDat_));
    test::ProcessEvents();
  }

  // Finds the item by its exact text, mnemonic and dots included, in the menus under the menu bar.
  // Null means that no menu has it.
  QAction* CheckItem() const {
    for (QMenu* menu : window_->MenuBar()->findChildren<QMenu*>()) {
      for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("データチェック(&K)...")) return action;
      }
    }
    return nullptr;
  }

  // Goes through the menu item as a user would, then asks the host for the window. Neither pointer
  // is tested here, so the item must exist and triggering it must have opened the window.
  DataCheckWindow& OpenCheck() {
    CheckItem()->trigger();
    test::ProcessEvents();
    return *WindowHost::Of(*window_)->WindowAs<DataCheckWindow>(WindowId::kDataCheck);
  }

  // Rows are those on show, after sorting and filtering, and FindingAt turns one into an index
  // into Findings(). With several findings on a line the first row is given; -1 means none is
  // shown, even if the check still holds a hidden one.
  int RowOfUnitFinding(DataCheckWindow& check, int line) {
    for (int row = 0; row < check.Shown().rowCount(); ++row) {
      const Finding& finding = check.Findings()[check.FindingAt(row)];
      if (finding.file == FindingFile::kUnit && finding.line == line) return row;
    }
    return -1;
  }

  test::DataSetFolder folder_;
  QString unitFile_;
  QString weaponDat_;
};

TEST_F(DataCheckWindowTest, TheMenuOpensTheFindingsOfTheSetOnShowAsTheCheckGivesThem) {
  OpenFaults();
  ASSERT_NE(CheckItem(), nullptr);
  DataCheckWindow& check = OpenCheck();
  EXPECT_TRUE(check.isVisible());
  EXPECT_EQ(check.windowTitle(),
            QStringLiteral("データチェック — ") + WindowHost::Of(*window_)->DataSetTitle());
  // Compares against a fresh check of the same document, order included, so sorting may affect the
  // shown rows but not Findings() itself.
  EXPECT_EQ(check.Findings(), CheckDocument(*window_->Document()));
  EXPECT_EQ(check.CountsLabel()->text(), QStringLiteral("エラー 3・警告 19・情報 3"));
  // 3 errors, 19 warnings and 3 notes make 25, so every level is shown at the start.
  ASSERT_EQ(check.Shown().rowCount(), 25);
  // Sorted by file and line: the unit file first.
  EXPECT_EQ(check.Model().index(check.FindingAt(0), 1).data().toString(),
            QStringLiteral("weapon.dat"));
  EXPECT_EQ(check.Model().index(check.FindingAt(24), 1).data().toString(),
            QStringLiteral("warm.dat"));
  EXPECT_EQ(check.Model().index(check.FindingAt(0), 2).data().toString(), QStringLiteral("3"));
  // Opening again raises the same window.
  EXPECT_EQ(&OpenCheck(), &check);
}

TEST_F(DataCheckWindowTest, LevelsAndTheTypedTextChooseTheFindingsShown) {
  OpenFaults();
  DataCheckWindow& check = OpenCheck();
  check.SetLevelShown(FindingLevel::kWarning, false);
  check.SetLevelShown(FindingLevel::kInfo, false);
  // 25 less the 19 warnings and 3 notes leaves the 3 errors.
  EXPECT_EQ(check.Shown().rowCount(), 3);
  for (const int finding : check.ShownFindings()) {
    EXPECT_EQ(check.Findings()[finding].level, FindingLevel::kError);
  }
  // Errors and warnings now pass, 22 findings in all, and the text has to narrow them further;
  // notes stay hidden.
  check.SetLevelShown(FindingLevel::kWarning, true);
  check.FilterEdit()->setText(QStringLiteral("ｕ＋３００７"));  // full-width: folded as typed
  test::ProcessEvents();
  EXPECT_EQ(check.Shown().rowCount(), 3);  // 占領, 歩兵小隊シグレ's column 2, 直 of the rocket
  // The counts above are the check's; the line below says how many show.
  EXPECT_EQ(check.CountsLabel()->text(), QStringLiteral("エラー 3・警告 19・情報 3"));
}

TEST_F(DataCheckWindowTest, ChoosingAFindingShowsItsUnitOnTheSheet) {
  OpenFaults();
  DataCheckWindow& check = OpenCheck();
  // Line 4 is 自走砲アラシ, unit 2.
  const int row = RowOfUnitFinding(check, 4);
  // Stops here on -1, since a negative row would make an invalid index and choose nothing.
  ASSERT_GE(row, 0);
  check.View()->setCurrentIndex(check.Shown().index(row, 0));
  test::ProcessEvents();
  EXPECT_EQ(window_->CurrentIndex(), 2);
  EXPECT_EQ(Text(1011), QStringLiteral("自走砲アラシ"));
  // A weapon line's finding shows the first unit that carries it: ロケット砲 : 70mm, 偵察車ツムジ.
  for (int r = 0; r < check.Shown().rowCount(); ++r) {
    const Finding& finding = check.Findings()[check.FindingAt(r)];
    if (finding.file == FindingFile::kWeapon && finding.line == 8) {
      check.View()->setCurrentIndex(check.Shown().index(r, 0));
      break;
    }
  }
  test::ProcessEvents();
  EXPECT_EQ(Text(1011), QStringLiteral("偵察車ツムジ"));
}

// A weapon line's finding opened (Enter) shows that line in 武器一覧; once the list is open,
// moving onto another weapon finding makes its line current there too.
TEST_F(DataCheckWindowTest, OpeningAWeaponFindingShowsItsLineInTheWeaponList) {
  OpenFaults();
  DataCheckWindow& check = OpenCheck();
  std::vector<int> weaponRows;
  for (int r = 0; r < check.Shown().rowCount(); ++r) {
    const Finding& finding = check.Findings()[check.FindingAt(r)];
    if (finding.file == FindingFile::kWeapon &&
        (weaponRows.empty() ||
         finding.line != check.Findings()[check.FindingAt(weaponRows.back())].line))
      weaponRows.push_back(r);
  }
  ASSERT_GE(weaponRows.size(), 2u);
  const auto lineOf = [&](int row) { return check.Findings()[check.FindingAt(row)].line; };
  // CurrentLine counts entries in the weapon index, not lines of the file, so it is looked up
  // there to compare with a finding's line. No window or no current line gives -1.
  const auto listedLine = [](const WeaponListWindow* list) {
    if (list == nullptr || list->CurrentLine() < 0) return -1;
    const WeaponIndex index(list->Document().Data().WeaponView());
    return index.Lines()[static_cast<std::size_t>(list->CurrentLine())].lineNumber;
  };
  check.View()->setCurrentIndex(check.Shown().index(weaponRows[0], 0));
  test::ProcessEvents();
  EXPECT_EQ(WindowHost::Of(*window_)->WindowAs<WeaponListWindow>(WindowId::kWeaponList),
            nullptr);  // moving onto it opens nothing
  check.View()->setFocus();
  test::SendKey(check.View(), Qt::Key_Return);
  test::ProcessEvents();
  WeaponListWindow* list =
      WindowHost::Of(*window_)->WindowAs<WeaponListWindow>(WindowId::kWeaponList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(listedLine(list), lineOf(weaponRows[0]));
  // No Enter this time: with the list already open, the move alone must carry over.
  check.View()->setCurrentIndex(check.Shown().index(weaponRows[1], 0));
  test::ProcessEvents();
  EXPECT_EQ(listedLine(list), lineOf(weaponRows[1]));
}

TEST_F(DataCheckWindowTest, AFixedFileLosesItsFindingOnF5) {
  OpenFaults();
  DataCheckWindow& check = OpenCheck();
  check.SetLevelShown(FindingLevel::kInfo, false);
  // Counts hidden findings too, so switching notes off above does not lower it.
  const qsizetype before = check.Findings().size();
  ASSERT_GE(RowOfUnitFinding(check, 6), 0);  // 試作戦車ミカヅキ: 編成 11, 価格 1,200,000
  QByteArray units = SampleFile("weapon.dat");
  // replace changes every match, so the patterns keep the commas around the fields to avoid
  // hitting part of a longer number.
  units.replace(QByteArray(",11,40,12,0,1,"), QByteArray(",10,40,12,0,1,"));
  units.replace(QByteArray(",120000,"), QByteArray(",4500,"));
  folder_.Write("weapon.dat", std::string_view(units.constData(), units.size()));
  ASSERT_TRUE(window_->Reload());
  test::ProcessEvents();
  EXPECT_EQ(RowOfUnitFinding(check, 6), -1);
  // One finding goes for each of the two edits; both are warnings, hence 19 becomes 17 below.
  EXPECT_EQ(static_cast<qsizetype>(check.Findings().size()), before - 2);
  EXPECT_FALSE(check.LevelBox(FindingLevel::kInfo)->isChecked());
  EXPECT_EQ(check.CountsLabel()->text(), QStringLiteral("エラー 3・警告 17・情報 3"));
}

TEST_F(DataCheckWindowTest, CtrlCCopiesTheSelectedFindingsWithTheirHeader) {
  OpenFaults();
  DataCheckWindow& check = OpenCheck();
  check.View()->selectRow(0);
  check.View()->setFocus();
  check.CopySelectedRows();
  // Skipping empty parts drops the piece after a final line break, leaving the header and one row.
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("重要度\tファイル\t行\t列番号\t名前\t項目\t内容"));
  EXPECT_TRUE(lines[1].startsWith(
      QStringLiteral("エラー\tweapon.dat\t3\t63\t中戦車イカヅチ\t武器2.名前\t")))
      << lines[1].toStdString();
}

TEST_F(DataCheckWindowTest, WritingGivesTheFindingsShownInTheChosenForm) {
  OpenFaults();
  DataCheckWindow& check = OpenCheck();
  check.SetLevelShown(FindingLevel::kWarning, false);
  std::vector<Finding> shown;
  // Taken in the order shown, because the written file is compared whole: 3 errors and 3 notes.
  for (const int finding : check.ShownFindings()) shown.push_back(check.Findings()[finding]);
  ASSERT_EQ(shown.size(), 6u);
  const test::TempDir out;
  for (const auto& [name, filter, format] : {std::tuple{"findings.csv", 0, TableFormat::kCsv},
                                             std::tuple{"findings.json", 1, TableFormat::kJson}}) {
    const std::filesystem::path path = out.Path() / name;
    // The answer must be set before writing starts, as the save dialog is asked for during that
    // call. The number is the filter chosen, 0 for CSV and 1 for JSON.
    AnswerNextFileSaveDialog(FileSaveChoice{path, filter});
    check.WriteShownFindings();
    QFile file(FromPath(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(file.readAll().toStdString(),
              FormatFindings(format, shown, window_->Document()->Sources()).value())
        << name;
  }
}

}  // namespace
}  // namespace qb
