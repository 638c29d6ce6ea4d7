// The export and the window cannot disagree: for every unit of a data set, what the window shows
// once the player has chosen that unit, widget by widget, is what the export writes for it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

#include "core/data/data_set_files.h"
#include "core/data/game_path.h"
#include "core/data/unit_catalog.h"
#include "core/export/unit_table.h"
#include "core/sheet/unit_sheet.h"
#include "platform/codec.h"
#include "support/core/awkward_data_set.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/unit_table_fixture.h"
#include "support/gui/viewer_window_fixture.h"

namespace qb {
namespace {

class ExportMatchesWindowTest : public test::ViewerWindowTest {
 protected:
  QListWidget* UnitList() const { return window_->ItemAs<QListWidget>(kUnitList); }

  // What the window shows for `column`, next to what the export wrote; empty when they agree.
  QString Disagreement(const TableColumn& column, const TableValue& value) const {
    const QString name =
        QString::fromUtf8(column.name.data(), static_cast<qsizetype>(column.name.size()));
    const auto differs = [&](const QString& shown, const QString& exported) {
      return shown == exported
                 ? QString()
                 : QStringLiteral("%1: window \"%2\", export \"%3\"").arg(name, shown, exported);
    };
    switch (column.source) {
      case TableSource::kField: {
        if (value.kind == TableValueKind::kFlag) {
          const auto* box = window_->ItemAs<QCheckBox>(column.control);
          if (box == nullptr) return name + QStringLiteral(": no check box");
          return differs(box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"),
                         value.flag ? QStringLiteral("true") : QStringLiteral("false"));
        }
        const auto* edit = window_->ItemAs<QLineEdit>(column.control);
        if (edit == nullptr) return name + QStringLiteral(": no edit box");
        return differs(edit->text(), value.kind == TableValueKind::kNumber
                                         ? QString::number(value.number)
                                         : FromCp932(value.text));
      }
      case TableSource::kList: {
        const auto* list = window_->ItemAs<QComboBox>(column.control);
        if (list == nullptr) return name + QStringLiteral(": no list");
        // No selection shows as an empty list, and the export writes an empty text for it.
        const QString shown = list->currentIndex() < 0 ? QString() : list->currentText();
        return differs(shown, FromCp932(value.text));
      }
      case TableSource::kPicture: {
        // The picture on show is the file of that number in the unit picture folder (its name
        // in any letter case).
        const QImage file(FromPath(FindGameFile(ToPath(window_->UnitPictureFolder()),
                                                std::to_string(value.number) + ".bmp")));
        const QString shown = window_->Portrait().Loaded()
                                  ? QStringLiteral("%1x%2")
                                        .arg(window_->Portrait().Picture().width())
                                        .arg(window_->Portrait().Picture().height())
                                  : QStringLiteral("none");
        const QString wanted = file.isNull()
                                   ? QStringLiteral("none")
                                   : QStringLiteral("%1x%2").arg(file.width()).arg(file.height());
        return differs(shown, wanted);
      }
    }
    return QString();
  }

  // Opens the data set as File > Open does, chooses every unit in turn with the Down key as the
  // player would, and compares each unit's sheet with the export's row for it.
  void ExpectWindowShowsTheExport(const QString& unitFile, int expectedUnits) {
    const std::vector<std::vector<TableValue>> rows = test::ExportedRows(unitFile);
    ASSERT_EQ(static_cast<int>(rows.size()), expectedUnits);
    window_->OpenDataSet(ToPath(unitFile));
    test::ProcessEvents();
    ASSERT_EQ(UnitList()->count(), expectedUnits);
    UnitList()->setFocus();
    for (int unit = 0; unit < expectedUnits; ++unit) {
      if (unit > 0) test::SendKey(UnitList(), Qt::Key_Down);
      test::ProcessEvents();
      ASSERT_EQ(window_->CurrentIndex(), unit);
      int compared = 0;
      for (std::size_t i = 0; i < TableColumns().size(); ++i) {
        const QString problem = Disagreement(TableColumns()[i], rows[unit][i]);
        EXPECT_TRUE(problem.isEmpty()) << "unit " << unit << ": " << problem.toStdString();
        ++compared;
      }
      EXPECT_EQ(compared, 198);
    }
  }
};

TEST_F(ExportMatchesWindowTest, EveryUnitOfTheDemoDataSet) {
  const QString demo =
      QDir(QStringLiteral(QB_SOURCE_DIR)).filePath(QStringLiteral("samples/demo/weapon.dat"));
  ASSERT_TRUE(QFileInfo::exists(demo));
  ExpectWindowShowsTheExport(demo, 21);
}

TEST_F(ExportMatchesWindowTest, EveryUnitOfAFileOfAwkwardLines) {
  test::DataSetFolder folder;
  const QString unitFile = folder.Write("weapon.dat", test::AwkwardUnitFile());
  folder.Write("warm.dat", test::AwkwardWeaponFile());
  folder.Write("bmp/panel_btn.bmp", "x");
  // Pictures of distinct sizes for some of the units' numbers; the others have none.
  folder.WritePicture("unit/101.bmp", 11, 7, Qt::red);
  folder.WritePicture("unit/103.bmp", 13, 7, Qt::green);
  folder.WritePicture("unit/106.bmp", 16, 7, Qt::blue);
  ExpectWindowShowsTheExport(unitFile, 8);
}

}  // namespace
}  // namespace qb
