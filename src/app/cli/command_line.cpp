#include "app/cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include "platform/codec.h"
#include "core/resources/templates.h"

namespace qb {
namespace {

constexpr const char* kUsage =
    "使い方: quillbrook [ファイル]\n"
    "        quillbrook --export=形式 [--output=出力先] ファイル\n"
    "        quillbrook --diff=変更前 [--export=形式] [--output=出力先] ファイル\n"
    "\n"
    "ゲームのユニットデータファイル（既定の名前は weapon.dat）を表示します。ファイルを指定すると、\n"
    "同じフォルダの warm.dat と画像フォルダとともに起動時に開きます。\n"
    "\n"
    "オプション:\n"
    "  -h, --help          この説明を表示して終了します。\n"
    "  -v, --version       版を表示して終了します。\n"
    "  --export=形式       ウィンドウを開かずに、ユニット表の全体を UTF-8 で書き出します。\n"
    "                      形式は csv または json です。\n"
    "  --output=出力先     書き出す先のファイル。省略すると標準出力に書き出します。\n"
    "  --diff=変更前       ウィンドウを開かずに、変更前のデータ（ユニットデータファイルか\n"
    "                      そのフォルダ）からファイルまでに変わったユニットと武器を、\n"
    "                      変更点の Markdown で書き出します。--export=csv か --export=json\n"
    "                      では同じ行をその形式で書き出します。\n";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

CommandLine UsageError(const QString& line) {
  CommandLine result;
  result.action = CommandAction::kUsageError;
  result.text = QStringLiteral("quillbrook: ") + line +
                Utf8("使い方は quillbrook --help で表示されます。");
  return result;
}

// An unknown option as it was typed ("-platform", "--frobnicate"), without a value given with
// "=": the parser reads a single dash as two.
QString TypedOption(const QStringList& arguments, const QString& name) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--")) break;
    const QString option = argument.section(u'=', 0, 0);
    if (option == u'-' + name || option == QLatin1String("--") + name) return option;
  }
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

std::filesystem::path Absolute(const QString& path, const QString& currentFolder) {
  return GivenPath(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path)));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
  const QCommandLineOption exportFormat(QStringLiteral("export"), QString(), QStringLiteral("FORMAT"));
  const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption diff(QStringLiteral("diff"), QString(), QStringLiteral("BEFORE"));
  parser.addOptions({help, version, exportFormat, output, diff});
  parser.addPositionalArgument(QStringLiteral("FILE"), QString());

  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      return UsageError(
          Utf8("不明なオプション「%1」です。").arg(TypedOption(arguments, unknown.first())));
    }
    return UsageError(Utf8("オプションに値がありません。"));
  }

  CommandLine result;
  if (parser.isSet(help)) {
    result.action = CommandAction::kShowHelp;
    result.text = Utf8(kUsage);
    return result;
  }
  if (parser.isSet(version)) {
    result.action = CommandAction::kShowVersion;
    result.text = QStringLiteral("Quillbrook ") + QString::fromLatin1(kVersionText) + u'\n';
    return result;
  }

  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return UsageError(Utf8("ファイルは一つだけ指定できます。"));
  if (!files.isEmpty()) {
    if (files.first().isEmpty()) return UsageError(Utf8("ファイル名が空です。"));
    result.file = Absolute(files.first(), currentFolder);
    result.typedFile = GivenPath(files.first());
  }

  if (parser.isSet(diff)) {
    if (parser.value(diff).isEmpty()) return UsageError(Utf8("変更前のファイル名が空です。"));
    result.before = Absolute(parser.value(diff), currentFolder);
    result.typedBefore = GivenPath(parser.value(diff));
  }
  if (!parser.isSet(exportFormat) && !parser.isSet(diff)) {
    if (parser.isSet(output)) return UsageError(Utf8("--output は --export か --diff とともに指定します。"));
    return result;
  }
  if (parser.isSet(exportFormat)) {
    const QString format = parser.value(exportFormat);
    // The format's name in any letter case: "CSV" and "Json" too.
    if (format.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
      result.format = TableFormat::kCsv;
    } else if (format.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
      result.format = TableFormat::kJson;
    } else {
      return UsageError(Utf8("書き出しの形式「%1」は使えません（csv か json です）。").arg(format));
    }
  }
  if (result.file.empty()) return UsageError(Utf8("書き出すユニットデータファイルを指定してください。"));
  if (parser.isSet(output)) {
    if (parser.value(output).isEmpty()) return UsageError(Utf8("出力先が空です。"));
    result.output = Absolute(parser.value(output), currentFolder);
  }
  result.action = parser.isSet(diff) ? CommandAction::kDiff : CommandAction::kExport;
  result.diffAsTable = parser.isSet(diff) && parser.isSet(exportFormat);
  return result;
}

}  // namespace qb
