#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

// The system's code page 932 converter behind FromCp932 and ToCp932 (codec_windows.cpp,
// codec_posix.cpp). Each whole-text call answers false when anything in the text is doubtful;
// the codec then walks it character by character.
namespace qb::cp932 {

inline constexpr char16_t kReplacement = 0xFFFD;

inline bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

inline bool IsSingleByte(unsigned char byte) {
  return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF);
}

// The whole text in one conversion, or false when anything in it is doubtful.
bool DecodeWhole(std::string_view bytes, QString& text);
// One character (one or two bytes) that the layout of code page 932 allows; U+FFFD when the
// converter does not know it.
QString DecodeOne(std::string_view bytes);
// The whole text, or false when a character has no code.
bool EncodeWhole(const QString& text, QByteArray& bytes);
// Empty when code page 932 has no code for the character.
QByteArray EncodeOne(QStringView character);

}  // namespace qb::cp932
