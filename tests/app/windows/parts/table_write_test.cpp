// 書き出し of any table window: the chosen type's text, made only once the file is allowed, and
// refused inside the folder of every data set the table was made from.
#include "app/windows/parts/table_write.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/data/data_set_files.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/file_save_dialog.h"
#include "support/core/fixtures.h"
#include "support/gui/data_set_writer.h"
#include "support/gui/gui_test_support.h"

namespace qb {
namespace {

std::shared_ptr<const DataSetDocument> Document(const test::DataSetFolder& folder) {
  const QString unitFile = folder.Write("weapon.dat", "1,甲,○\r\n");
  folder.Write("warm.dat", "");
  LoadOutcome outcome;
  return DataSetDocument::Read(ToPath(unitFile), outcome);
}

TEST(WriteTableThroughDialog, WritesTheChosenTypeAndRefusesEveryDataSetsFolder) {
  const test::DataSetFolder before, after;
  const auto beforeDocument = Document(before), afterDocument = Document(after);
  ASSERT_TRUE(beforeDocument && afterDocument);
  const DataSetDocument* const documents[] = {afterDocument.get(), beforeDocument.get()};
  int made = 0;
  const std::vector<TableWriteType> types = CsvAndJson([&](TableFormat format) {
    ++made;
    return std::optional<std::string>(format == TableFormat::kCsv ? "csv" : "json");
  });
  const auto write = [&](const QString& path, int filter, QString* message) {
    AnswerNextFileSaveDialog(FileSaveChoice{ToPath(path), filter});
    test::ModalAnswerer answers;
    if (message != nullptr) answers.PressOk(message);
    return WriteTableThroughDialog(nullptr, QStringLiteral("書き出し"), QStringLiteral("a.csv"),
                                   types, documents)
        .has_value();
  };

  const test::TempDir out;
  const QString json = FromPath(out.Path() / "t.json");
  EXPECT_TRUE(write(json, 1, nullptr));
  QFile file(json);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("json"));
  EXPECT_EQ(made, 1);

  for (const test::DataSetFolder* folder : {&before, &after}) {
    const QString inside = folder->Folder() + QStringLiteral("t.csv");
    QString message;
    EXPECT_FALSE(write(inside, 0, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("データのフォルダ"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(inside));
  }
  EXPECT_EQ(made, 1);  // nothing was made for a refused file
}

// The extension typed chooses the type, whatever the type box says; a name without one of the
// types' extensions gets the chosen type's. The next dialog opens where the last file went.
TEST(WriteTableThroughDialog, TheTypedExtensionChoosesTheTypeAndTheNextDialogStartsThere) {
  const test::DataSetFolder data;
  const auto document = Document(data);
  ASSERT_TRUE(document);
  const DataSetDocument* const documents[] = {document.get()};
  const std::vector<TableWriteType> types = CsvAndJson([](TableFormat format) {
    return std::optional<std::string>(format == TableFormat::kCsv ? "csv" : "json");
  });
  const test::TempDir out;
  SetLastTableWriteFolder(QString());
  const struct {
    const char* typed;
    int filter;  // the type box: 0 CSV, 1 JSON
    const char* written;
    const char* text;
  } cases[] = {
      {"a.json", 0, "a.json", "json"}, {"b.JSON", 0, "b.JSON", "json"},
      {"c.csv", 1, "c.csv", "csv"},    {"d.txt", 0, "d.txt.csv", "csv"},
      {"e", 1, "e.json", "json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    AnswerNextFileSaveDialog(FileSaveChoice{out.Path() / c.typed, c.filter});
    const std::optional<std::filesystem::path> written = WriteTableThroughDialog(
        nullptr, QStringLiteral("書き出し"), QStringLiteral("a.csv"), types, documents);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, out.Path() / c.written);
    QFile file(FromPath(*written));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(c.text));
    // The first dialog opened in the documents folder; each after it where the last file went.
    const bool inOut = QFileInfo(LastAnsweredFileSaveRequest().initialFolder).canonicalFilePath() ==
                       QFileInfo(FromPath(out.Path())).canonicalFilePath();
    EXPECT_EQ(inOut, &c != cases);
  }
  SetLastTableWriteFolder(QString());
}

}  // namespace
}  // namespace qb
