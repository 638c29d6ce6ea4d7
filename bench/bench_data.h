#pragma once

#include <filesystem>

namespace qb::bench {

// The folder of the largest data set (written by make_bench_data), taken from the command line.
const std::filesystem::path& DataFolder();

}  // namespace qb::bench
