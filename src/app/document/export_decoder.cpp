#include "app/document/export_decoder.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/game_text.h"
#include "core/data/text_index.h"
#include "platform/codec.h"

namespace qb {
namespace {

// Code page 932 to UTF-8 as the window shows the text. Plain ASCII stays as it is; other texts
// (names, list entries, weapon labels) recur from unit to unit and are converted once. Each
// converted text is kept beside its bytes in one buffer; a view of it stays valid until the
// buffer grows, that is until the next call.
class Cp932ToUtf8 {
 public:
  std::string_view operator()(std::string_view bytes) {
    if (IsPlainAscii(bytes)) return bytes;
    const std::uint64_t hash = HashText(bytes);
    std::int32_t found = index_.Find(hash, [&](std::int32_t entry) {
      const Converted& text = texts_[entry];
      return Text(text.bytesAt, text.utf8At - text.bytesAt) == bytes;
    });
    if (found < 0) {
      const QByteArray utf8 = FromCp932(bytes).toUtf8();
      found = static_cast<std::int32_t>(texts_.size());
      texts_.push_back(
          {kept_.size(), kept_.size() + bytes.size(), static_cast<std::size_t>(utf8.size())});
      kept_.append(bytes).append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
      index_.Add(hash, found);
    }
    const Converted& text = texts_[found];
    return Text(text.utf8At, text.utf8Length);
  }

 private:
  struct Converted {
    std::size_t bytesAt;  // the code page 932 bytes in kept_, followed by their UTF-8
    std::size_t utf8At;
    std::size_t utf8Length;
  };
  std::string_view Text(std::size_t at, std::size_t length) const {
    return std::string_view(kept_).substr(at, length);
  }

  std::string kept_;
  std::vector<Converted> texts_;
  TextIndex index_;
};

}  // namespace

TextDecoder ExportDecoder() { return Cp932ToUtf8(); }

}  // namespace qb
