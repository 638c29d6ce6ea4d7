#pragma once

#include <cstddef>
#include <cstdint>

namespace qb::fuzz {

// Arbitrary bytes as a unit picture file: loaded through LoadPortrait and drawn into a frame.
void PortraitTarget(const std::uint8_t* data, std::size_t size);

}  // namespace qb::fuzz
