#include "platform/codec.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include "data/game_text.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace qb {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

bool IsSingleByte(unsigned char byte) { return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF); }

#ifdef Q_OS_WIN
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
  const int length = MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                         nullptr, 0);
  if (length <= 0) return QString();
  QString text(length, Qt::Uninitialized);
  MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), size,
                      reinterpret_cast<wchar_t*>(text.data()), length);
  return text;
}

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

// Empty when a character has no code; best-fit look-alikes ("e" for "é") are not wanted.
QByteArray SystemEncode(QStringView text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int size = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, size, nullptr,
                                         0, "?", &usedDefault);
  if (length <= 0 || usedDefault) return QByteArray();
  QByteArray bytes(length, Qt::Uninitialized);
  WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, "?",
                      &usedDefault);
  return bytes;
}

bool EncodeWhole(const QString& text, QByteArray& bytes) {
  bytes = SystemEncode(text);
  return !bytes.isEmpty();
}

QByteArray EncodeOne(QStringView character) { return SystemEncode(character); }

#else
// The Windows variant of Shift JIS: 0x8160 is U+FF5E and 0x8740 is U+2460, as the game's own
// platform reads them.
constexpr const char* kCodePage932 = "windows-31j";
constexpr char16_t kIcuSubstitute = 0x001A;  // what ICU gives for some invalid bytes

bool EndsInLeadByte(std::string_view bytes) {
  return !bytes.empty() && IsCp932LeadByte(static_cast<unsigned char>(bytes.back()));
}

// ICU's table rotates three control characters (0x1A, 0x1C, 0x7F) as IBM's code pages do; the
// game's platform maps every byte below 0x80 to itself, so those are converted here.
bool HasRotatedControl(std::string_view bytes) {
  return bytes.find_first_of(std::string_view("\x1A\x1C\x7F", 3)) != std::string_view::npos;
}
bool HasRotatedControl(const QString& text) {
  return text.contains(QChar(0x1A)) || text.contains(QChar(0x1C)) || text.contains(QChar(0x7F));
}

// Making a converter is costly (it opens the converter's tables), and every unit shown decodes
// hundreds of texts, so one decoder serves every call. One that met an error is made anew: Qt
// 6.4's ICU-backed converters keep the error through resetState(). The program has one thread.
QStringDecoder& Decoder() {
  static QStringDecoder decoder(kCodePage932, QStringConverter::Flag::Stateless);
  if (decoder.hasError()) decoder = QStringDecoder(kCodePage932, QStringConverter::Flag::Stateless);
  return decoder;
}

// The whole text in one conversion, or false when anything in it is doubtful (an error, a
// substitute the bytes did not hold, a character cut off at the end).
bool DecodeWhole(std::string_view bytes, QString& text) {
  if (HasRotatedControl(bytes) || EndsInLeadByte(bytes)) return false;
  QStringDecoder& decoder = Decoder();
  text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !decoder.hasError() && !text.contains(QChar(kIcuSubstitute));
}

// One character (one or two bytes) that the layout of code page 932 allows; U+FFFD when the
// converter does not know it.
QString DecodeOne(std::string_view bytes) {
  QStringDecoder& decoder = Decoder();
  QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const bool substituted = text.contains(QChar(kIcuSubstitute));
  if (decoder.hasError() || substituted || text.isEmpty()) return QString(QChar(kReplacement));
  return text;
}

bool EncodeWhole(const QString& text, QByteArray& bytes) {
  QStringEncoder encoder(kCodePage932, QStringConverter::Flag::Stateless);
  bytes = encoder.encode(text);
  return !encoder.hasError() && !HasRotatedControl(text);
}

// Empty when code page 932 has no code for the character.
QByteArray EncodeOne(QStringView character) {
  QStringEncoder one(kCodePage932, QStringConverter::Flag::Stateless);
  const QByteArray encoded = one.encode(character);
  return one.hasError() ? QByteArray() : encoded;
}
#endif

// Walks the bytes character by character, so that every byte that is no character shows as
// one U+FFFD and the rest still reads.
QString DecodeCarefully(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (IsCp932LeadByte(byte) && at + 1 < bytes.size() &&
        IsTrailByte(static_cast<unsigned char>(bytes[at + 1]))) {
      text.append(DecodeOne(bytes.substr(at, 2)));
      at += 2;
    } else if (byte < 0x80) {
      // Every byte below 0x80 is the character of the same code.
      text.append(QChar(static_cast<char16_t>(byte)));
      at += 1;
    } else if (IsSingleByte(byte)) {
      text.append(DecodeOne(bytes.substr(at, 1)));
      at += 1;
    } else {
      text.append(QChar(kReplacement));
      at += 1;
    }
  }
  return text;
}

}  // namespace

QString FromCp932(std::string_view bytes) {
  // Numbers and most value texts are plain ASCII, which code page 932 leaves as it is.
  if (IsPlainAscii(bytes)) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  // Almost every text is valid: one conversion of the whole. Anything doubtful is read again
  // carefully.
  QString text;
  if (DecodeWhole(bytes, text)) return text;
  return DecodeCarefully(bytes);
}

std::string ToCp932(const QString& text) {
  QByteArray bytes;
  if (!EncodeWhole(text, bytes)) {
    // A character code page 932 cannot hold becomes "?", as on the game's platform.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i].unicode() < 0x80) {
        bytes.append(static_cast<char>(text[i].unicode()));
        continue;
      }
      const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QByteArray encoded = EncodeOne(QStringView(text).mid(i, length));
      bytes.append(encoded.isEmpty() ? QByteArray("?") : encoded);
      i += length - 1;
    }
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::filesystem::path ToPath(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<std::size_t>(utf8.size())));
}

QString FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<qsizetype>(utf8.size()));
}

}  // namespace qb
