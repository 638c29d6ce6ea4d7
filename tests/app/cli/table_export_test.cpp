// The export command when its table cannot be made: the message and status of a failed write,
// nothing written, the program still running.
#include "app/cli/table_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <new>
#include <string>
#include <string_view>

#include "app/document/output_file.h"
#include "platform/codec.h"
#include "support/gui/data_set_writer.h"

namespace qb {
namespace {

// Units enough to be written in runs side by side; converting the last unit's name (in the last
// run, on a thread of its own) throws, as the conversion does when memory runs out.
TEST(RunExport, ATableThatCannotBeMadeIsReportedAsAFailedWrite) {
  constexpr int kUnits = 600;
  std::string units;
  for (int i = 0; i < kUnits; ++i) {
    units += test::UnitLine().Set(1, "u" + std::to_string(i)).Build();
  }
  test::DataSetFolder folder;
  const QString unitFile = folder.Write("weapon.dat", units);
  folder.Write("warm.dat", "");
  const std::string lastName = "u" + std::to_string(kUnits - 1);
  const TextDecoder throwing = [lastName](std::string_view bytes) {
    if (bytes == lastName) throw std::bad_alloc();
    return bytes;
  };
  const test::TempDir out;
  const QString output = FromPath(out.Path() / "units.json");
  for (const bool toFile : {true, false}) {
    QStringList arguments = {QStringLiteral("quillbrook"), QStringLiteral("--export=json")};
    if (toFile) arguments.append(QStringLiteral("--output=") + output);
    arguments.append(unitFile);
    const CommandLine commandLine = ParseCommandLine(arguments, QDir::currentPath());
    ASSERT_EQ(commandLine.action, CommandAction::kExport);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunExport(commandLine, throwing);
    const std::string written = testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << toFile;
    EXPECT_EQ(error, "quillbrook: " + TableNotMadeMessage().toStdString() + "\n") << toFile;
    EXPECT_EQ(written, "") << toFile;
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_TRUE(QDir(FromPath(out.Path())).isEmpty()) << "nothing is left behind";
  }
  // The same data set with the export's own conversion is written whole.
  const CommandLine whole =
      ParseCommandLine({QStringLiteral("quillbrook"), QStringLiteral("--export=json"),
                        QStringLiteral("--output=") + output, unitFile},
                       QDir::currentPath());
  EXPECT_EQ(RunExport(whole), 0);
  EXPECT_TRUE(QFileInfo::exists(output));
}

}  // namespace
}  // namespace qb
