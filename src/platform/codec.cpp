#include "platform/codec.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include "data/game_text.h"

namespace qb {
namespace {

// The Windows variant of Shift JIS: 0x8160 is U+FF5E and 0x8740 is U+2460, as the game's own
// platform reads them.
constexpr const char* kCodePage932 = "windows-31j";
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kIcuSubstitute = 0x001A;  // what ICU gives for some invalid bytes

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


bool IsPlainAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

bool IsSingleByte(unsigned char byte) { return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF); }

// One character (one or two bytes) that the layout of code page 932 allows; U+FFFD when the
// converter does not know it.
QString DecodeOne(std::string_view bytes) {
  if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) {
    return QString(QChar(static_cast<char16_t>(bytes[0])));
  }
  QStringDecoder& decoder = Decoder();
  QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const bool substituted = text.contains(QChar(kIcuSubstitute));
  if (decoder.hasError() || substituted || text.isEmpty()) return QString(QChar(kReplacement));
  return text;
}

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
  if (IsPlainAscii(bytes) && !HasRotatedControl(bytes)) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  // Almost every text is valid: one conversion of the whole. Anything doubtful (an error, a
  // substitute the bytes did not hold, a character cut off at the end) is read again carefully.
  QStringDecoder& decoder = Decoder();
  QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const bool cutOff = !bytes.empty() && IsCp932LeadByte(static_cast<unsigned char>(bytes.back()));
  if (!decoder.hasError() && !HasRotatedControl(bytes) && !text.contains(QChar(kIcuSubstitute)) &&
      !cutOff) {
    return text;
  }
  return DecodeCarefully(bytes);
}

std::string ToCp932(const QString& text) {
  QStringEncoder encoder(kCodePage932, QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError() || HasRotatedControl(text)) {
    // A character code page 932 cannot hold becomes "?", as on the game's platform.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i].unicode() < 0x80) {
        bytes.append(static_cast<char>(text[i].unicode()));
        continue;
      }
      const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      QStringEncoder one(kCodePage932, QStringConverter::Flag::Stateless);
      const QByteArray encoded = one.encode(QStringView(text).mid(i, length));
      bytes.append(one.hasError() || encoded.isEmpty() ? QByteArray("?") : encoded);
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
