"""The demo data set (samples/demo) as the unit table shows it: the export's CSV of it
(tests/e2e/golden/demo.csv) gives every value of every unit, and the scenarios that open the
demo set compare the table, the sheet and the written file with it.
"""

import csv
import io
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SAMPLES = os.path.join(ROOT, "samples", "demo")
GOLDEN_CSV = os.path.join(HERE, "golden", "demo.csv")
GOLDEN_JSON = os.path.join(HERE, "golden", "demo.json")
UNIT_FILE = "weapon.dat"
WEAPON_FILE = "warm.dat"
BOM = b"\xef\xbb\xbf"


def _golden_bytes():
    with open(GOLDEN_CSV, "rb") as f:
        return f.read()


def csv_lines():
    """The export's CSV as its lines of bytes, CR LF kept: the header first."""
    data = _golden_bytes()
    assert data.startswith(BOM)
    return data[len(BOM):].split(b"\r\n")[:-1]


def _parse():
    rows = list(csv.reader(io.StringIO(_golden_bytes()[len(BOM):].decode("utf-8"), newline="")))
    return rows[0], rows[1:]


HEADERS, ROWS = _parse()
NAMES = [row[HEADERS.index("名前")] for row in ROWS]
UNIT_COUNT = len(ROWS)


def shown(text):
    """A value of the export as the table shows it: a flag as "○" or nothing."""
    return {"true": "○", "false": ""}.get(text, text)


SHOWN_ROWS = [[shown(text) for text in row] for row in ROWS]


def value(index, column):
    """What the export says of unit `index` (from 0, in list order) in a column."""
    return ROWS[index][HEADERS.index(column)]


def number(index, column):
    return int(value(index, column))


def sorted_indices(column, descending=False):
    """The list indices in the table's order when sorted by a number column: ties stay in
    list order, in either direction."""
    return sorted(range(UNIT_COUNT), key=lambda i: (-number(i, column) if descending else
                                                    number(i, column), i))


def written_csv(indices):
    """The export's CSV of the given units in the given order, all columns."""
    lines = csv_lines()
    return BOM + b"".join(line + b"\r\n" for line in [lines[0]] + [lines[i + 1] for i in indices])


def copy_to(folder):
    """A copy of the demo set in `folder`; gives the path of its unit file."""
    shutil.copytree(SAMPLES, folder, ignore=shutil.ignore_patterns(".*"))
    return os.path.join(folder, UNIT_FILE)


def unit_file_lines(path):
    """The unit file's lines as code page 932 bytes, without their CR LF."""
    with open(path, "rb") as f:
        return f.read().split(b"\r\n")


def write_unit_file_lines(path, lines):
    with open(path, "wb") as f:
        f.write(b"\r\n".join(lines))


def set_unit_column(path, index, column, text):
    """Changes one column of one unit's line in the unit file, as a player's editor does."""
    lines = unit_file_lines(path)
    # The demo's unit file: a heading, then one unit a line, with an empty line among them.
    line = [number for number, text in enumerate(lines) if number > 0 and text][index]
    fields = lines[line].split(b",")
    fields[column] = text.encode("cp932")
    lines[line] = b",".join(fields)
    write_unit_file_lines(path, lines)


def written_json(indices):
    """The export's JSON of the given units in the given order, all columns: its lines up to
    the array of units, the units' objects (four spaces in, each ending its own line), then
    the lines that close the document."""
    with open(GOLDEN_JSON, "rb") as f:
        lines = f.read().split(b"\n")
    start = lines.index(b'  "units": [') + 1
    end = len(lines) - lines[::-1].index(b"  ]") - 1
    objects, current = [], []
    for line in lines[start:end]:
        current.append(line)
        if line in (b"    },", b"    }"):
            objects.append(b"\n".join(current[:-1] + [b"    }"]))
            current = []
    assert len(objects) == UNIT_COUNT
    body = b",\n".join(objects[i] for i in indices)
    return b"\n".join(lines[:start]) + b"\n" + body + b"\n" + b"\n".join(lines[end:])
