#pragma once

#include <cstddef>
#include <cstdint>

namespace qb::fuzz {

// Each takes arbitrary bytes as a file's contents, held in an allocation of exactly their length
// so that any read beyond it is caught. Shared by the fuzzers and the replay of their corpus.
void UnitImageTarget(const std::uint8_t* data, std::size_t size);
void WeaponImageTarget(const std::uint8_t* data, std::size_t size);
void ParseNumberTarget(const std::uint8_t* data, std::size_t size);
// Two data sets from one input: four files (the unit file and "warm.dat" before the change,
// then after it) parted by two NUL bytes; the parts missing are empty files.
void DataSetDiffTarget(const std::uint8_t* data, std::size_t size);
// Both files of a data set from one input: its first four bytes (little-endian) give the unit
// file's length, the unit file follows, then the weapon file. The data check runs on them.
void DataCheckTarget(const std::uint8_t* data, std::size_t size);

}  // namespace qb::fuzz
