/*
 * Runs the open dialog against a temporary folder and checks what it offers and what it returns.
 * RunFileOpenDialog does not return until the dialog is closed, so each test first queues its
 * answer on a ModalAnswerer, whose timer then acts on the dialog from inside that call. What the
 * dialog showed comes back through a FileDialogSeen or a captured string, compared once the call
 * has returned.
 */
#include "platform/file_open_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <QTreeView>

#include "platform/codec.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/gui_test_support.h"

namespace qb {
namespace {

// The tests write only units.dat, so a proposed weapon.dat can come from the request alone, not
// from the folder's listing.
FileOpenRequest Request(const QString& folder) {
  return FileOpenRequest{
      QStringLiteral("Choose"),
      {{QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"), {QStringLiteral("*.dat"), QStringLiteral("*.DAT")}},
       {QStringLiteral("全てのﾌｧｲﾙ (*.*)"), {QStringLiteral("*")}}},
      QStringLiteral("weapon.dat"),
      folder};
}

TEST(FileOpenDialog, TakesATypedNameAsTypedAndSplitsOffItsFolder) {
  const test::DataSetFolder folder;
  folder.Write("units.dat", "x");
  struct Case {
    QString typed;
    QString fileName;
  };
  // Only units.dat exists in the folder; the other two names must come back although no such file
  // is there.
  const Case cases[] = {
      {folder.Folder() + QStringLiteral("missing.dat"), QStringLiteral("missing.dat")},
      {folder.Folder() + QStringLiteral("noext"), QStringLiteral("noext")},  // no extension added
      {folder.Folder() + QStringLiteral("units.dat"), QStringLiteral("units.dat")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    test::FileDialogSeen seen;
    std::optional<FileOpenChoice> choice;
    {
      // The inner block ends the answerer before the checks below, so an answer that was never
      // used is reported first.
      test::ModalAnswerer answers;
      answers.TypeFileName(c.typed, &seen);
      choice = RunFileOpenDialog(nullptr, Request(folder.Folder()));
    }
    EXPECT_EQ(seen.title, QStringLiteral("Choose"));
    EXPECT_EQ(seen.proposedName, QStringLiteral("weapon.dat"));
    // absolutePath() has forward slashes and no trailing separator, while Folder() has native ones
    // and a trailing one.
    EXPECT_EQ(QDir::toNativeSeparators(seen.folder) + QDir::separator(), folder.Folder());
    EXPECT_EQ(seen.filters, (QStringList{QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"),
                                         QStringLiteral("全てのﾌｧｲﾙ (*.*)")}));
    EXPECT_EQ(seen.selectedFilter, QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.dat)"));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, ToPath(c.typed));
    EXPECT_EQ(FromPath(choice->path.filename()), c.fileName);
  }
}

#if !defined(_WIN32)
// Qt's own dialog writes a file's date as the program's locale does, not as the system's.
TEST(FileOpenDialog, WritesTheDatesInTheProgramsLocale) {
  const test::DataSetFolder folder;
  const QString file = folder.Write("units.dat", "x");
  // The default locale belongs to the whole process, so it is put back after the dialog for the
  // tests that follow.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  QString shown;
  test::ModalAnswerer answers;
  answers.Answer([](QWidget* dialog) { return qobject_cast<QFileDialog*>(dialog) != nullptr; },
                 [&shown](QWidget* dialog) {
                   // The listing is read in on another thread: its rows come in a moment.
                   for (int tries = 0; tries < 100 && shown.isEmpty(); ++tries) {
                     // This handler runs inside the dialog's event loop and holds it up, so it
                     // must process events itself for the rows to arrive. With 20 ms of sleep a
                     // try, it gives up after 2 seconds or a little more.
                     test::ProcessEvents();
                     for (QTreeView* view : dialog->findChildren<QTreeView*>()) {
                       const QAbstractItemModel* model = view->model();
                       const QModelIndexList found =
                           model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                        QStringLiteral("units.dat"), 1, Qt::MatchExactly);
                       if (!found.isEmpty()) {
                         // Column 3 of Qt's file system model is the modification date.
                         shown = found[0].siblingAtColumn(3).data().toString();
                       }
                     }
                     if (shown.isEmpty()) QThread::msleep(20);
                   }
                   // Rejecting even when no row was found lets RunFileOpenDialog return; the empty
                   // text then fails the comparison below.
                   static_cast<QFileDialog*>(dialog)->reject();
                 });
  RunFileOpenDialog(nullptr, Request(folder.Folder()));
  QLocale::setDefault(before);
  EXPECT_EQ(shown, QLocale(QLocale::Japanese, QLocale::Japan)
                       .toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
}
#endif

TEST(FileOpenDialog, CancelGivesNothing) {
  const test::DataSetFolder folder;
  test::ModalAnswerer answers;
  answers.CancelFileDialog();
  EXPECT_FALSE(RunFileOpenDialog(nullptr, Request(folder.Folder())).has_value());
}

}  // namespace
}  // namespace qb
