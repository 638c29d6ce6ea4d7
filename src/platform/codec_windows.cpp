#include <windows.h>

#include "core/data/game_text.h"
#include "platform/codec_system.h"

namespace qb::cp932 {
namespace {

// Qt for Windows is built without ICU and has no converter for code page 932; the system's own
// is the one the game reads its files with. Code page 932 is named, never the ANSI code page:
// a Western Windows runs on 1252.
constexpr UINT kCodePage932 = 932;

// Windows' table gives characters for bytes that are none in the layout of code page 932 (0x80,
// 0xA0, 0xFD to 0xFF) and a katakana middle dot for a cut-off lead byte; such texts go through
// the character-by-character walk, as on every system.
bool IsWellFormed(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (IsCp932LeadByte(byte)) {
      if (at + 1 >= bytes.size() || !IsTrailByte(static_cast<unsigned char>(bytes[at + 1])))
        return false;
      ++at;
    } else if (!IsSingleByte(byte)) {
      return false;
    }
  }
  return true;
}

QString SystemDecode(std::string_view bytes) {
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return QString();
  QString text(length, Qt::Uninitialized);
  MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), size,
                      reinterpret_cast<wchar_t*>(text.data()), length);
  return text;
}

// Empty when a character has no code; best-fit look-alikes ("e" for "é") are not wanted.
QByteArray SystemEncode(QStringView text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int size = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0,
                                         "?", &usedDefault);
  if (length <= 0 || usedDefault) return QByteArray();
  QByteArray bytes(length, Qt::Uninitialized);
  WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, "?",
                      &usedDefault);
  return bytes;
}

}  // namespace

// The whole text in one conversion, or false when anything in it is doubtful.
bool DecodeWhole(std::string_view bytes, QString& text) {
  if (!IsWellFormed(bytes)) return false;
  text = SystemDecode(bytes);
  return !text.isEmpty();
}

// One character (one or two bytes); U+FFFD when code page 932 has none for it.
QString DecodeOne(std::string_view bytes) {
  const QString text = SystemDecode(bytes);
  return text.isEmpty() ? QString(QChar(kReplacement)) : text;
}

bool EncodeWhole(const QString& text, QByteArray& bytes) {
  bytes = SystemEncode(text);
  return !bytes.isEmpty();
}

QByteArray EncodeOne(QStringView character) { return SystemEncode(character); }

}  // namespace qb::cp932
