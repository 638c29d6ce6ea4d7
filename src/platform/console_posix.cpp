/*
 * Decodes arguments as local 8-bit text; output needs no mode change, since POSIX streams
 * translate no line ends.
 */
#include "platform/console.h"

namespace qb {

QStringList ProgramArguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

void AttachParentConsole() {}

void UseBinaryStandardOutput() {}

}  // namespace qb
