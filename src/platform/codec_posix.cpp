#include <QStringDecoder>
#include <QStringEncoder>

#include "core/data/game_text.h"
#include "platform/codec_system.h"

namespace qb::cp932 {
namespace {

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
// hundreds of texts, so one decoder serves every call of a thread (the export decodes on
// several). One that met an error is made anew: Qt 6.4's ICU-backed converters keep the error
// through resetState().
QStringDecoder& Decoder() {
  thread_local QStringDecoder decoder(kCodePage932, QStringConverter::Flag::Stateless);
  if (decoder.hasError()) decoder = QStringDecoder(kCodePage932, QStringConverter::Flag::Stateless);
  return decoder;
}

}  // namespace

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

}  // namespace qb::cp932
