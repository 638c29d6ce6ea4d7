#pragma once

#include <cstdint>
#include <string>

// Little-endian integers as BMP files store them; shared by the writers of the demo and
// benchmark pictures and by the picture tests.
namespace qb::bytes {

inline void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>(value >> 8 & 0xff);
}

inline void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

}  // namespace qb::bytes
