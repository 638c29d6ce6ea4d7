#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

namespace qb {

// The console the program was started from: its arguments, and what the command line prints.
// What differs between the systems is in console_windows.cpp and console_posix.cpp.

// The program's arguments as the system gave them: on Windows from the wide-character command
// line, so that Japanese file names survive whatever the ANSI code page is.
QStringList ProgramArguments(int argc, char* argv[]);

// Quillbrook.exe is a windowed program: run from a console, what it prints reaches that console
// only once it is attached to it. Output sent to a file or a pipe already has its handle and is
// left alone. Elsewhere the program always has its console: nothing to do.
void AttachParentConsole();

enum class ConsoleStream { kOutput, kError };

// Prints `text` as UTF-8, with the line ends the system's console uses; false when it was not
// written whole.
bool Print(ConsoleStream stream, const QString& text);

// Writes `bytes` to standard output exactly as they are (the CSV's CR LF must not become
// CR CR LF); false when they were not written whole.
bool WriteStandardOutput(std::string_view bytes);

// Sets standard output to pass bytes as they are; WriteStandardOutput does it first.
void UseBinaryStandardOutput();

}  // namespace qb
