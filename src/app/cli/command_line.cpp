/*
 * Turns the program's arguments into one CommandLine value that says what to do and with which
 * files; printing and running are left to the caller. ParseCommandLine works from top to bottom:
 * syntax, help and version, the file, which options go together, then format and output. The first
 * problem found ends the reading through UsageError, so the order of the tests decides which
 * message the user sees. FILE and the value of --diff are each kept twice, made absolute and as
 * typed.
 */
#include "app/cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include "core/resources/templates.h"
#include "platform/codec.h"

namespace qb {
namespace {

// Printed as it stands for --help. The options in ParseCommandLine have empty descriptions, so a
// new or changed option must be written here by hand too.
constexpr const char* kUsage =
    "使い方: quillbrook [ファイル]\n"
    "        quillbrook --export=形式 [--output=出力先] ファイル\n"
    "        quillbrook --check [--export=形式] [--output=出力先] ファイル\n"
    "        quillbrook --diff=変更前 [--no-weapon-values] [--export=形式] [--output=出力先]\n"
    "                   ファイル\n"
    "\n"
    "ゲームのユニットデータファイル（既定の名前は "
    "weapon.dat）を表示します。ファイルを指定すると、\n"
    "同じフォルダの warm.dat と画像フォルダとともに起動時に開きます。\n"
    "\n"
    "オプション:\n"
    "  -h, --help          この説明を表示して終了します。\n"
    "  -v, --version       版を表示して終了します。\n"
    "  --export=形式       ウィンドウを開かずに、ユニット表の全体を UTF-8 で書き出します。\n"
    "                      形式は csv または json です。\n"
    "  --check             ウィンドウを開かずに、データを調べて見つかった問題を一行に一つ\n"
    "                      「ファイル:行:桁: 重要度: 名前: 内容」の形で書き出し、最後に件数を\n"
    "                      書きます。桁はその項目が行の何文字目から始まるかで、バイトでは\n"
    "                      なく文字で数えます（行やファイル全体の問題は 1）。MOD を配る前の\n"
    "                      確認に使えます。--export=形式 を付けると表（重要度, ファイル, 行,\n"
    "                      列番号, 名前, 項目, 内容）で書き出します。列番号は 0 から数えます。\n"
    "                      エラーがなければ 0、エラーがあれば 3 で終了します。\n"
    "  --diff=変更前       ウィンドウを開かずに、変更前のデータ（ユニットデータファイルか\n"
    "                      そのフォルダ）からファイルまでに変わったユニットと武器を、\n"
    "                      変更点の Markdown で書き出します。--export=csv か --export=json\n"
    "                      では同じ行をその形式で書き出します。同じファイルを二度指定すると\n"
    "                      そう伝えます（終了状態 0）。\n"
    "  --no-weapon-values  --diff で、武器の値（warm.dat の武器の変更がユニットにもたらす\n"
    "                      値）をユニットの変更に含めません。\n"
    "  --output=出力先     書き出す先のファイル。省略すると標準出力に書き出します。\n"
    "\n"
    "終了状態: 0 成功、1 ファイルの読み書きの失敗、2 コマンドラインの誤り、\n"
    "          3 --check でエラーが見つかった\n";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Starts from a fresh CommandLine, so paths and flags read before the error are not passed on with
// it.
CommandLine UsageError(const QString& line) {
  CommandLine result;
  result.action = CommandAction::kUsageError;
  result.text =
      QStringLiteral("quillbrook: ") + line + Utf8("使い方は quillbrook --help で表示されます。");
  return result;
}

// An unknown option as it was typed ("-platform", "--frobnicate"), without a value given with
// "=": the parser reads a single dash as two.
QString TypedOption(const QStringList& arguments, const QString& name) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // After a bare "--" the parser takes everything as file names, so a match there would not be
    // the option.
    if (argument == QLatin1String("--")) break;
    const QString option = argument.section(u'=', 0, 0);
    if (option == u'-' + name || option == QLatin1String("--") + name) return option;
  }
  // Reached when no argument matches as a whole: the dashes are then chosen by length, "-x" for x
  // and "--frob" for frob.
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// An absolute path keeps its own root, and "." and ".." are removed from the text alone:
// "../mod/weapon.dat" from /home/data gives /home/mod/weapon.dat.
std::filesystem::path Absolute(const QString& path, const QString& currentFolder) {
  return GivenPath(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path)));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder) {
  QCommandLineParser parser;
  // Without this mode "-export=csv" would be read as the short options e, x, p and so on, not as
  // --export.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
  // The value name is what makes an option take a value, as "--export=csv" or "--export csv".
  // Options declared without one, such as --check, are plain switches.
  const QCommandLineOption exportFormat(QStringLiteral("export"), QString(),
                                        QStringLiteral("FORMAT"));
  const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("OUT"));
  const QCommandLineOption check(QStringLiteral("check"), QString());
  const QCommandLineOption diff(QStringLiteral("diff"), QString(), QStringLiteral("BEFORE"));
  const QCommandLineOption noWeaponValues(QStringLiteral("no-weapon-values"), QString());
  parser.addOptions({help, version, exportFormat, output, check, diff, noWeaponValues});
  parser.addPositionalArgument(QStringLiteral("FILE"), QString());

  // parse() only reports failure, while process() would print its own message and end the program.
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      return UsageError(
          Utf8("不明なオプション「%1」です。").arg(TypedOption(arguments, unknown.first())));
    }
    return UsageError(Utf8("オプションに値がありません。"));
  }

  CommandLine result;
  // Tested before the rules on combinations, so --help with both --check and --diff still shows
  // the usage. An unknown option has already been refused by then.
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
    // An empty name must stop here: made absolute, it would become the current folder and no
    // longer count as missing.
    if (files.first().isEmpty()) return UsageError(Utf8("ファイル名が空です。"));
    result.file = Absolute(files.first(), currentFolder);
    result.typedFile = GivenPath(files.first());
  }

  const bool checking = parser.isSet(check);
  if (checking && parser.isSet(diff)) {
    return UsageError(Utf8("--check と --diff は一度に一つだけ指定できます。"));
  }
  if (parser.isSet(noWeaponValues) && !parser.isSet(diff)) {
    return UsageError(Utf8("--no-weapon-values は --diff とともに指定します。"));
  }
  result.withWeaponValues = !parser.isSet(noWeaponValues);
  if (parser.isSet(diff)) {
    if (parser.value(diff).isEmpty()) return UsageError(Utf8("変更前のファイル名が空です。"));
    result.before = Absolute(parser.value(diff), currentFolder);
    result.typedBefore = GivenPath(parser.value(diff));
  }
  // None of the three commands was asked for, so the action stays kRunWindow; a file is optional
  // there.
  if (!parser.isSet(exportFormat) && !checking && !parser.isSet(diff)) {
    if (parser.isSet(output)) {
      return UsageError(Utf8("--output は --export、--check か --diff とともに指定します。"));
    }
    return result;
  }
  // Keeps a requested csv apart from the default one: --check alone also gets kCsv below, but
  // RunCheck then writes plain lines.
  result.tableGiven = parser.isSet(exportFormat);
  const QString format = result.tableGiven ? parser.value(exportFormat) : QStringLiteral("csv");
  // The format's name in any letter case: "CSV" and "Json" too.
  if (format.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
    result.format = TableFormat::kCsv;
  } else if (format.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
    result.format = TableFormat::kJson;
  } else {
    return UsageError(Utf8("書き出しの形式「%1」は使えません（csv か json です）。").arg(format));
  }
  if (result.file.empty()) {
    return UsageError(checking ? Utf8("調べるユニットデータファイルを指定してください。")
                               : Utf8("書き出すユニットデータファイルを指定してください。"));
  }
  if (parser.isSet(output)) {
    if (parser.value(output).isEmpty()) return UsageError(Utf8("出力先が空です。"));
    result.output = Absolute(parser.value(output), currentFolder);
  }
  // --check and --diff come before --export, which beside them only chooses the format. The two
  // cannot both be set here, as that was refused above.
  result.action = checking             ? CommandAction::kCheck
                  : parser.isSet(diff) ? CommandAction::kDiff
                                       : CommandAction::kExport;
  return result;
}

}  // namespace qb
