/*
 * Reads the arguments from the system's wide command line, and connects the C output streams that
 * have no usable handle to the parent's console.
 */
#include <windows.h>

#include "platform/console.h"
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

namespace qb {

QStringList ProgramArguments(int argc, char* argv[]) {
  QStringList arguments;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) arguments.append(QString::fromWCharArray(wide[i]));
    // The array and its strings are one block that the caller must free; the QStrings hold copies
    // by now.
    LocalFree(wide);
    return arguments;
  }
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

void AttachParentConsole() {
  const auto known = [](DWORD which) {
    return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN;
  };
  const bool outKnown = known(STD_OUTPUT_HANDLE);
  const bool errKnown = known(STD_ERROR_HANDLE);
  if ((outKnown && errKnown) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  // Each stream is reopened on its own: with output sent to a file and no error handle, only
  // stderr goes to the console.
  if (!outKnown) std::freopen("CONOUT$", "w", stdout);
  if (!errKnown) std::freopen("CONOUT$", "w", stderr);
  SetConsoleOutputCP(CP_UTF8);  // the texts are printed as UTF-8
}

void UseBinaryStandardOutput() { _setmode(_fileno(stdout), _O_BINARY); }

}  // namespace qb
