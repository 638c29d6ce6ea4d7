/*
 * Runs the file-save dialog with a scripted answer that picks a file type, types a name and
 * presses Return. The result is checked for the picked filter's index and for the full path,
 * extension included. The answer is registered before the dialog runs, since the call returns only
 * after the dialog has closed.
 */
#include "platform/file_save_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include "platform/codec.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/gui_test_support.h"

namespace qb {
namespace {

FileSaveRequest Request(const QString& folder) {
  return FileSaveRequest{QStringLiteral("Write"),
                         {{QStringLiteral("CSV ファイル (*.csv)"), {QStringLiteral("*.csv")}},
                          {QStringLiteral("JSON ファイル (*.json)"), {QStringLiteral("*.json")}}},
                         QStringLiteral("units.csv"),
                         folder};
}

// The kind of file chosen in the dialog's file-type box, as a person chooses it, comes back as
// the entry of the request, and a name typed without an extension gets that kind's extension.
TEST(FileSaveDialog, GivesTheKindOfFileChosenInTheDialog) {
  const test::DataSetFolder folder;
  struct Case {
    int chosen;
    QString typed;
    QString written;
  };
  // Two names come with an extension and two without; typing c under entry 1 must give c.json
  // although the request proposes units.csv.
  const Case cases[] = {
      {0, QStringLiteral("a.csv"), QStringLiteral("a.csv")},
      {1, QStringLiteral("b.json"), QStringLiteral("b.json")},
      {1, QStringLiteral("c"), QStringLiteral("c.json")},
      {0, QStringLiteral("d"), QStringLiteral("d.csv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    std::optional<FileSaveChoice> choice;
    {
      test::ModalAnswerer answers;
      answers.Answer([](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
                     [&](QWidget* modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(modal);
                       auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                       auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                       if (types == nullptr || edit == nullptr) {
                         ADD_FAILURE() << "the save dialog has no file-type box or name box";
                         // Rejecting closes the dialog, so the run returns and the test fails at
                         // the missing choice instead of waiting for input.
                         dialog->reject();
                         return;
                       }
                       // Chosen as a person does: the box's entry changes and is activated.
                       types->setCurrentIndex(c.chosen);
                       // setCurrentIndex does not emit the activated signals, which Qt keeps for
                       // user input, so they are sent by hand.
                       emit types->activated(c.chosen);
                       emit types->textActivated(types->itemText(c.chosen));
                       dialog->activateWindow();
                       edit->setFocus();
                       // setText replaces the proposed name as a whole; Return then accepts the
                       // dialog.
                       edit->setText(c.typed);
                       test::SendKey(edit, Qt::Key_Return);
                     });
      choice = RunFileSaveDialog(nullptr, Request(folder.Folder()));
    }
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->filter, c.chosen);
    EXPECT_EQ(ShownPath(choice->path), folder.Folder() + c.written);
  }
}

}  // namespace
}  // namespace qb
