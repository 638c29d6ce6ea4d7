/*
 * Writes bytes to a standard stream and flushes them at once, so that a failed write shows in the
 * result.
 */
#include "platform/console.h"

#include <QByteArray>
#include <cstdio>

namespace qb {
namespace {

bool Write(std::FILE* stream, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  // The flush stands first so that it runs even after a short write.
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

}  // namespace

bool Print(ConsoleStream stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return Write(stream == ConsoleStream::kOutput ? stdout : stderr,
               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool WriteStandardOutput(std::string_view bytes) {
  UseBinaryStandardOutput();
  return Write(stdout, bytes);
}

}  // namespace qb
