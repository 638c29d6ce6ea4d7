#include "platform/codec.h"

#include <QByteArray>
#include <QDir>

#include "core/data/game_text.h"
#include "core/data/utf8_path.h"
#include "platform/codec_system.h"

namespace qb {
namespace {

using cp932::DecodeOne;
using cp932::IsSingleByte;
using cp932::IsTrailByte;
using cp932::kReplacement;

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
  if (cp932::DecodeWhole(bytes, text)) return text;
  return DecodeCarefully(bytes);
}

std::string ToCp932(const QString& text) {
  QByteArray bytes;
  if (!cp932::EncodeWhole(text, bytes)) {
    // A character code page 932 cannot hold becomes "?", as on the game's platform.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i].unicode() < 0x80) {
        bytes.append(static_cast<char>(text[i].unicode()));
        continue;
      }
      const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QByteArray encoded = cp932::EncodeOne(QStringView(text).mid(i, length));
      bytes.append(encoded.isEmpty() ? QByteArray("?") : encoded);
      i += length - 1;
    }
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::filesystem::path ToPath(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return PathFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdString(Utf8FromPath(path));
}

QString ShownPath(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(FromPath(path));
}

QString FolderText(const std::filesystem::path& folder) {
  QString text = ShownPath(folder);
  if (!text.endsWith(QDir::separator())) text += QDir::separator();
  return text;
}

std::filesystem::path GivenPath(const QString& text) {
  return ToPath(QDir::toNativeSeparators(text));
}

}  // namespace qb
