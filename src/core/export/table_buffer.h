#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/export/unit_table.h"

namespace qb {

// The UTF-8 form of a code page 932 text; what it views stays valid until the next call.
using TextDecoder = std::function<std::string_view(std::string_view cp932)>;

// A written table as it grows: a buffer made longer ahead of the writes, in steps, so that a
// value goes in with one check of the room left and a copy.
class TableBuffer {
 public:
  explicit TableBuffer(std::size_t expected) { text_.reserve(expected); }

  void Put(char c) {
    Room(1);
    text_[used_++] = c;
  }
  void Put(std::string_view bytes) {
    if (bytes.empty()) return;
    Room(bytes.size());
    std::memcpy(text_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void PutNumber(std::int32_t number) {
    Room(kLongestNumber);
    char* const at = text_.data() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(at, at + kLongestNumber, number).ptr - at);
  }

  std::string Take() {
    text_.resize(used_);
    return std::move(text_);
  }

 private:
  static constexpr std::size_t kLongestNumber = 11;  // "-2147483648"
  static constexpr std::size_t kStep = 64 * 1024;

  void Room(std::size_t bytes) {
    if (text_.size() - used_ < bytes) [[unlikely]]
      Lengthen(bytes);
  }
  // Out of line: the writes above stay small enough to be written in place.
  [[gnu::noinline]] void Lengthen(std::size_t bytes) {
    text_.resize(used_ + std::max(bytes, kStep));
  }

  std::string text_;  // its first used_ bytes are the table
  std::size_t used_ = 0;
};

// One value as both forms write it: flags as true/false, numbers in decimal, texts converted
// from code page 932 and quoted the form's own way.
template <class PutText>
void PutTableValue(const TableValue& value, const TextDecoder& decode, TableBuffer& out,
                   PutText putText) {
  switch (value.kind) {
    case TableValueKind::kText:
      putText(decode(value.text), out);
      break;
    case TableValueKind::kNumber:
      out.PutNumber(value.number);
      break;
    case TableValueKind::kFlag:
      out.Put(value.flag ? std::string_view("true") : std::string_view("false"));
      break;
  }
}

}  // namespace qb
