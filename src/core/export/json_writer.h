#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/export/table_buffer.h"
#include "core/export/unit_table.h"

namespace qb {

// A text as the JSON form writes a string: quoted, with the quote, the backslash and the control
// characters escaped.
void PutJsonString(std::string_view utf8, TableBuffer& out);

struct TableSources;

// The data set's two files as every JSON form names them: "unitFile" and "weaponFile", the pair
// parted by `between`.
void PutJsonSourceFiles(const TableSources& sources, std::string_view between, TableBuffer& out);

// The table as JSON: one object holding "unitFile", "weaponFile" and "units" (the shape's array),
// an array with one object per unit whose keys are the column names, the weapon rows gathered under
// "武器" as an array of objects keyed by their names inside the row; numbers as numbers, flags as
// true/false, UTF-8 without a byte order mark, LF line ends.
class JsonWriter {
 public:
  // `columns`: indexes into TableColumns(), ascending; both stay alive while this writes.
  // `unitsBefore`: how many units stand before the first one written here.
  JsonWriter(std::span<const std::size_t> columns, const TextDecoder& decode, TableBuffer& out,
             std::size_t unitsBefore = 0)
      : JsonWriter(UnitTableShape(), columns, decode, out, unitsBefore) {}
  // A table of `shape` (its columns stay alive while this writes); `columns` index them.
  JsonWriter(const TableShape& shape, std::span<const std::size_t> columns,
             const TextDecoder& decode, TableBuffer& out, std::size_t unitsBefore = 0)
      : shape_(shape), columns_(columns), decode_(decode), out_(out), units_(unitsBefore) {}

  void Begin(const TableSources& sources);
  // One unit: the keys in column order, one a line; the weapon rows, one object a line, stand
  // where the first weapon row's columns stand.
  void Unit(const std::vector<TableValue>& row);
  void End(bool anyUnits);

 private:
  void Key(std::string_view name, bool& first);
  void Value(const TableValue& value);

  const TableShape& shape_;
  std::span<const std::size_t> columns_;
  const TextDecoder& decode_;
  TableBuffer& out_;
  std::size_t units_;
};

}  // namespace qb
