// Writes the largest data set the viewer accepts, for the benchmarks: a unit file just under
// 1,048,576 bytes (about 3,000 units of 120 columns, with many distinct value-list texts), a
// weapon file just under 262,144 bytes whose weapons used by the last unit stand at its end, and
// the unit pictures the probes and the last unit look for.
//
// Usage: make_bench_data FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_data_set.h"
#include "little_endian.h"

namespace {

// An 8-bit indexed, bottom-up BMP of the given size with a simple pattern.
std::string Bitmap(int width, int height, int seed) {
  const int stride = (width + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride * height);
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  std::string b;
  const auto put16 = [&b](std::uint32_t v) { qb::bytes::Put16(b, v); };
  const auto put32 = [&b](std::uint32_t v) { qb::bytes::Put32(b, v); };
  b += "BM";
  put32(offset + pixelBytes);
  put32(0);
  put32(offset);
  put32(40);
  put32(static_cast<std::uint32_t>(width));
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(8);
  put32(0);
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(256);
  put32(0);
  for (int i = 0; i < 256; ++i) {
    b += char((i * 7 + seed) & 0xFF);
    b += char((i * 3) & 0xFF);
    b += char(i);
    b += char(0);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < stride; ++x) b += char(x < width ? ((x / 8 + y / 8 + seed) & 0xFF) : 0);
  }
  return b;
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bench_data FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const qb::bench_data::BenchFiles files = qb::bench_data::MakeBenchFiles();

  bool ok = Write(folder / "weapon.dat", files.units) &&
            Write(folder / "warm.dat", files.weapons) &&
            Write(folder / "bmp" / "panel_btn.bmp", Bitmap(32, 16, 1));
  for (int n = 101; n <= 104; ++n) {
    ok = ok && Write(folder / "unit" / (std::to_string(n) + ".bmp"),
                     Bitmap(n % 2 ? 200 : 400, n % 2 ? 120 : 300, n));
  }
  // The sets to compare it with: a mod of it, and one that matches nothing of it.
  const qb::bench_data::BenchFiles mod = qb::bench_data::MakeModifiedBenchFiles(files);
  const qb::bench_data::BenchFiles other =
      qb::bench_data::MakeBenchFiles(54321, "\x95\xca\x82\xcc");  // 別の
  ok = ok && Write(folder / "mod" / "weapon.dat", mod.units) &&
       Write(folder / "mod" / "warm.dat", mod.weapons) &&
       Write(folder / "other" / "weapon.dat", other.units) &&
       Write(folder / "other" / "warm.dat", other.weapons);
  // 30,000 units of one name (short lines, all alike), and the same with the first and the last
  // renamed: the alignment's hardest case, with a pair of equal names for every two units.
  {
    const std::string line = std::string(",\x90\xed\x8e\xd4,") + "\x81\x9b\r\n";  // 戦車, ○
    std::string earlier;
    std::string later = ",first,\x81\x9b\r\n";
    for (int i = 0; i < 30000; ++i) earlier += line;
    for (int i = 2; i < 30000; ++i) later += line;
    later += ",last,\x81\x9b\r\n";
    ok = ok && Write(folder / "one-name" / "before" / "weapon.dat", earlier) &&
         Write(folder / "one-name" / "before" / "warm.dat", "") &&
         Write(folder / "one-name" / "after" / "weapon.dat", later) &&
         Write(folder / "one-name" / "after" / "warm.dat", "");
  }
  // A set whose 2,000 units have no picture, beside a picture folder of 3,000 other pictures:
  // the data check lists the folder once, not once for each missing picture.
  std::string units;
  qb::bench_data::Random random{2027};
  for (int n = 1; n <= 2000; ++n) {
    std::string line = qb::bench_data::UnitLine(n, random, {1, 2, 3, 4, 5});
    std::size_t at = 0;
    for (int comma = 0; comma < 115; ++comma) at = line.find(',', at) + 1;
    line.replace(at, line.find(',', at) - at, std::to_string(5000 + n));
    units += line;
  }
  ok = ok && Write(folder / "pictures" / "weapon.dat", units) &&
       Write(folder / "pictures" / "warm.dat", files.weapons);
  for (int n = 1; n <= 3000; ++n) {
    ok = ok && Write(folder / "pictures" / "unit" / (std::to_string(n) + ".bmp"), "BM");
  }
  std::printf("%d units in %zu bytes, %d weapons in %zu bytes\n", files.unitCount,
              files.units.size(), files.weaponCount, files.weapons.size());
  return ok ? 0 : 1;
}
