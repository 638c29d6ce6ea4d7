#include "core/export/unit_table_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/export/unit_table.h"
#include "support/core/awkward_data_set.h"
#include "support/core/fixtures.h"
#include "tools/bench_data_set.h"

namespace qb {
namespace {

using test::MakeImage;
using test::UnitLine;

// Texts pass unchanged; the shell converts code page 932 here.
const TextDecoder kAsIs = [](std::string_view bytes) { return bytes; };

std::string Format(TableFormat format, const std::string& units, const std::string& weapons,
                   const TextDecoder& decode = kAsIs) {
  DataSet dataSet(MakeImage(units), MakeImage(weapons, kWeaponImageCapacity));
  dataSet.BuildCatalog();
  return FormatUnitTable(format, dataSet, {"weapon.dat", "warm.dat"}, decode).value();
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(separator, at)) != std::string::npos;
       at = next + separator.size()) {
    parts.push_back(text.substr(at, next - at));
  }
  parts.push_back(text.substr(at));
  return parts;
}

TEST(FormatUnitTable, CsvHasAByteOrderMarkAHeaderAndOneCrLfRowPerUnit) {
  const std::string csv =
      Format(TableFormat::kCsv, test::AwkwardUnitFile(), test::AwkwardWeaponFile());
  ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
  const std::vector<std::string> lines = Split(csv.substr(3), "\r\n");
  // Eight units, the header, and nothing after the last CR LF.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.back(), "");
  std::string header;
  for (const TableColumn& column : TableColumns()) {
    header += (header.empty() ? "" : ",") + std::string(column.name);
  }
  EXPECT_EQ(lines[0], header);
  EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);
  for (std::size_t i = 0; i + 1 < csv.size(); ++i) {
    if (csv[i + 1] == '\n') {
      EXPECT_EQ(csv[i], '\r') << "a bare LF at " << i;
    }
  }
  // The first unit, field by field up to its first weapon row.
  const std::string infantry = "\x95\xE0\x95\xBA";  // 歩兵
  std::string classes;
  for (int i = 0; i < 6; ++i) classes += infantry + ",";
  EXPECT_EQ(lines[1].rfind("2,Alpha,8,9,100,1000,Air,Track,Attack,\x90\xED\x8E\xD4," + classes +
                               "land,front,gun : mk1,3,4,5,",
                           0),
            0u)
      << lines[1];
}

// RFC 4180: a field holding a quote, a comma or a line end is quoted, its quotes doubled; no
// other field is.
TEST(FormatUnitTable, CsvQuotesOnlyWhatMustBeQuoted) {
  const std::string weapons =
      test::WeaponLine({"gun", "mk1",           "1", "", "", "", "", "", "", "", "",
                        "",    "A \"big\" one", "",  "", "", "", "", "", "", "-"});
  const std::string units = UnitLine().Set(1, "5\"").Set(59, "gun").Set(60, "mk1").Build();
  // A decoder may well give commas and line ends (a full-width comma does not, but the rule
  // holds for any text).
  const TextDecoder decode = [](std::string_view bytes) {
    return bytes == "unit" ? std::string_view("a,b\r\nc") : bytes;
  };
  const std::string row = Split(Format(TableFormat::kCsv, units, weapons), "\r\n")[1];
  EXPECT_EQ(row.substr(0, 7), "1,\"5\"\"\"");
  EXPECT_NE(row.find(",\"A \"\"big\"\" one\","), std::string::npos) << row;
  EXPECT_NE(row.find(",gun : mk1,"), std::string::npos) << row;
  const std::string named = Format(TableFormat::kCsv, UnitLine().Build(), "", decode);
  EXPECT_NE(named.find("\r\n1,\"a,b\r\nc\",0,"), std::string::npos);
}

TEST(FormatUnitTable, JsonNamesItsSourcesAndHoldsOneObjectPerUnit) {
  const std::string json =
      Format(TableFormat::kJson, test::AwkwardUnitFile(), test::AwkwardWeaponFile());
  EXPECT_EQ(json.rfind("{\n  \"unitFile\": \"weapon.dat\",\n  \"weaponFile\": \"warm.dat\",\n  "
                       "\"units\": [\n    {\n      \"番号\": 2,\n      \"名前\": \"Alpha\",",
                       0),
            0u)
      << json.substr(0, 200);
  EXPECT_EQ(json.substr(json.size() - 13), "\n    }\n  ]\n}\n");
  EXPECT_EQ(json.find("\r"), std::string::npos);
  EXPECT_EQ(json.find("\xEF\xBB\xBF"), std::string::npos);
  // Eight units, five weapon rows each.
  EXPECT_EQ(Split(json, "\n    {\n").size(), 9u);
  EXPECT_EQ(Split(json, "\n        {\"名前\": ").size(), 41u);
  EXPECT_NE(json.find("\"武器\": [\n        {\"名前\": \"gun : mk1\", \"射\": 3, "),
            std::string::npos);
  EXPECT_NE(json.find("\"移\": false}\n      ],\n      \"P1.武器1\": "), std::string::npos);
  EXPECT_NE(json.find("\"ｽﾃﾙｽ\": true,"), std::string::npos);
  EXPECT_NE(json.find("\"画像番号\": 106\n    }"), std::string::npos);
}

TEST(FormatUnitTable, JsonEscapesQuotesBackslashesAndControlCharacters) {
  const std::string units = UnitLine()
                                .Set(1, std::string("a\"b\\c\x1A\x7F"
                                                    "d\t",
                                                    9))
                                .Build();
  const std::string json = Format(TableFormat::kJson, units, "");
  EXPECT_NE(json.find("\"名前\": \"a\\\"b\\\\c\\u001a\x7F"
                      "d\\u0009\","),
            std::string::npos)
      << json.substr(0, 300);
}

TEST(FormatUnitTable, AFileWithoutUnitsGivesTheHeaderOrAnEmptyArray) {
  const std::string csv = Format(TableFormat::kCsv, "header\r\n", "");
  EXPECT_EQ(Split(csv, "\r\n").size(), 2u);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  EXPECT_EQ(
      Format(TableFormat::kJson, "", ""),
      "{\n  \"unitFile\": \"weapon.dat\",\n  \"weaponFile\": \"warm.dat\",\n  \"units\": []\n}\n");
}

// A long list is cut into runs written side by side; the pieces one after another are the bytes
// one run gives, whatever the number of runs (more runs than units too), in both forms. Each run
// decodes with its own copy of a decoder that, like the export's, gives a view of what it keeps.
TEST(FormatUnitTable, RunsSideBySideGiveTheBytesOfOneRun) {
  const TextDecoder keeping = [kept = std::string()](std::string_view bytes) mutable {
    kept.assign("<").append(bytes).append(">");
    return std::string_view(kept);
  };
  const bench_data::BenchFiles bench = bench_data::MakeBenchFiles();
  const std::pair<std::string, std::string> sets[] = {
      {test::AwkwardUnitFile(), test::AwkwardWeaponFile()}, {bench.units, bench.weapons}};
  for (const auto& [units, weapons] : sets) {
    DataSet dataSet(MakeImage(units, static_cast<std::int32_t>(units.size()) + 64),
                    MakeImage(weapons, static_cast<std::int32_t>(weapons.size()) + 64));
    dataSet.BuildCatalog();
    const std::size_t count = dataSet.Catalog().units.size();
    for (const TableFormat format : {TableFormat::kCsv, TableFormat::kJson}) {
      const TableSources sources{"weapon.dat", "warm.dat"};
      const std::string whole =
          Joined(FormatUnitTableInPieces(format, dataSet, sources, keeping, 1).value());
      EXPECT_EQ(whole, FormatUnitTable(format, dataSet, sources, keeping));
      for (const std::size_t runs :
           {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{8}, count + 3}) {
        const std::optional<TableText> pieces =
            FormatUnitTableInPieces(format, dataSet, sources, keeping, runs);
        ASSERT_TRUE(pieces) << count << " units in " << runs << " runs";
        EXPECT_EQ(Joined(*pieces), whole) << count << " units in " << runs << " runs";
      }
    }
  }
}

// A decoder that throws, as the export's would when memory runs out, while one unit's name is
// converted: in the first run (on the calling thread, the other runs still going), in a later one
// (on a thread of its own), or in every one. The table is not made, and the call returns once
// every run has ended, without ending the program.
TEST(FormatUnitTable, ARunThatThrowsGivesNoTableOnceEveryRunHasEnded) {
  constexpr int kUnits = 12;
  std::string units;
  for (int i = 0; i < kUnits; ++i) units += UnitLine().Set(1, "u" + std::to_string(i)).Build();
  DataSet dataSet(MakeImage(units), MakeImage("", kWeaponImageCapacity));
  dataSet.BuildCatalog();
  ASSERT_EQ(dataSet.Catalog().units.size(), std::size_t{kUnits});
  const TableSources sources{"weapon.dat", "warm.dat"};
  const auto throwingAt = [](std::function<bool(std::string_view)> fails, bool badAlloc) {
    return TextDecoder([fails, badAlloc](std::string_view bytes) {
      if (fails(bytes)) {
        if (badAlloc) throw std::bad_alloc();
        throw std::runtime_error("no conversion");
      }
      return bytes;
    });
  };
  const struct {
    const char* where;
    std::function<bool(std::string_view)> fails;
  } cases[] = {
      {"the first unit", [](std::string_view bytes) { return bytes == "u0"; }},
      {"the last unit", [](std::string_view bytes) { return bytes == "u11"; }},
      {"every unit", [](std::string_view bytes) { return bytes.substr(0, 1) == "u"; }},
  };
  for (const auto& [where, fails] : cases) {
    for (const bool badAlloc : {false, true}) {
      const TextDecoder decode = throwingAt(fails, badAlloc);
      for (const TableFormat format : {TableFormat::kCsv, TableFormat::kJson}) {
        for (const std::size_t runs :
             {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{kUnits}}) {
          EXPECT_FALSE(FormatUnitTableInPieces(format, dataSet, sources, decode, runs))
              << where << " in " << runs << " runs";
        }
        EXPECT_FALSE(FormatUnitTable(format, dataSet, sources, decode)) << where;
        std::size_t next = 0;
        const TableRowSource rows = [&](std::vector<TableValue>& row) {
          if (next >= std::size_t{kUnits}) return false;
          row.assign(TableColumns().size(), TableValue{});
          row[1].text = "u" + std::to_string(next++);
          return true;
        };
        const std::size_t names[] = {1};
        EXPECT_FALSE(FormatTableRows(format, names, rows, sources, decode)) << where;
      }
    }
  }
}

// A table of another kind of row keeps the export's two forms, with its own columns and its
// own array.
TEST(FormatTableRows, ATableOfItsOwnColumnsInBothForms) {
  const std::vector<TableColumn> columns = {{"行", TableSource::kField, 0},
                                            {"キー1", TableSource::kField, 0},
                                            {"搭載", TableSource::kField, 0}};
  const TableShape shape{columns, "weapons"};
  const std::vector<std::vector<TableValue>> rows = {{{TableValueKind::kNumber, "", 3},
                                                      {TableValueKind::kText, "a,\"b\""},
                                                      {TableValueKind::kFlag, "", 0, true}},
                                                     {{TableValueKind::kNumber, "", 7},
                                                      {TableValueKind::kText, "c"},
                                                      {TableValueKind::kFlag, "", 0, false}}};
  const auto write = [&](TableFormat format, std::vector<std::size_t> shown) {
    std::size_t next = 0;
    return FormatTableRows(
        shape, format, shown,
        [&](std::vector<TableValue>& row) {
          if (next == rows.size()) return false;
          row = rows[next++];
          return true;
        },
        {"u.dat", "warm.dat"}, [](std::string_view text) { return text; });
  };
  EXPECT_EQ(write(TableFormat::kCsv, {0, 1, 2}),
            "\xEF\xBB\xBF行,キー1,搭載\r\n3,\"a,\"\"b\"\"\",true\r\n7,c,false\r\n");
  EXPECT_EQ(write(TableFormat::kJson, {0, 2}),
            "{\n  \"unitFile\": \"u.dat\",\n  \"weaponFile\": \"warm.dat\",\n  \"weapons\": ["
            "\n    {\n      \"行\": 3,\n      \"搭載\": true\n    },"
            "\n    {\n      \"行\": 7,\n      \"搭載\": false\n    }\n  ]\n}\n");
}

}  // namespace
}  // namespace qb
