#!/usr/bin/python3
"""The export's CSV in a real spreadsheet program: the demo data set's CSV, written by the real
`quillbrook --export=csv`, is converted by LibreOffice Calc (headless, with a throw-away profile
and home) into a flat OpenDocument spreadsheet, and every cell of that file is checked against
the CSV: the header row and one row per unit, 198 columns each, texts (Japanese ones above all)
as they were written, numbers as number cells, `true`/`false` as boolean cells, empty fields as
empty cells.

    spreadsheet_e2e.py --viewer build/quillbrook --samples samples/demo [--soffice soffice]

Calc is given the CSV filter's options a player chooses in its import dialog: comma, double
quote, UTF-8 and English (USA) as the language, so that TRUE and FALSE are read as booleans.
Prints "N passed, N failed"; exits non-zero when any check failed.
"""

import argparse
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

DEMO_UNITS = 21
COLUMNS = 198

# The CSV import filter's options: field separator 44 (,), text delimiter 34 ("), character set
# 76 (UTF-8), first line 1, no column formats, language 1033 (English, USA), quoted fields not
# forced to text, special numbers detected.
CSV_FILTER = "CSV:44,34,76,1,,1033,false,true"

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
INTEGER = re.compile(r"-?[0-9]+")


class Cell:
    def __init__(self, kind, text, value):
        self.kind = kind    # office:value-type, None for an empty cell
        self.text = text    # the cell's text as shown
        self.value = value  # office:value or office:boolean-value

    def __repr__(self):
        return "%s %r (%s)" % (self.kind, self.text, self.value)


def read_fods(path):
    """The first sheet of a flat OpenDocument spreadsheet as rows of cells, repeated rows and
    columns written out, and the empty cells and rows at the end of the used area dropped."""
    root = ET.parse(path).getroot()
    sheets = root.findall(".//{%s}table" % TABLE)
    if not sheets:
        raise SystemExit("FAIL: %s holds no sheet" % path)
    rows = []
    for row in sheets[0].iter("{%s}table-row" % TABLE):
        cells = []
        for cell in row:
            if cell.tag not in ("{%s}table-cell" % TABLE, "{%s}covered-table-cell" % TABLE):
                continue
            text = "\n".join("".join(p.itertext()) for p in cell.findall("{%s}p" % TEXT))
            kind = cell.get("{%s}value-type" % OFFICE)
            value = cell.get("{%s}value" % OFFICE) or cell.get("{%s}boolean-value" % OFFICE)
            repeat = int(cell.get("{%s}number-columns-repeated" % TABLE, "1"))
            cells.extend([Cell(kind, text, value)] * repeat)
        while cells and cells[-1].kind is None and not cells[-1].text:
            cells.pop()
        rows.extend([cells] * int(row.get("{%s}number-rows-repeated" % TABLE, "1")))
    while rows and not rows[-1]:
        rows.pop()
    return rows


def expected_cell(field):
    """What Calc must make of one CSV field: (value type, value), or None for no check."""
    if field == "":
        return (None, None)
    if field in ("true", "false"):
        return ("boolean", field)
    if INTEGER.fullmatch(field):
        return ("float", int(field))
    return ("string", field)


def cell_problem(field, cell):
    kind, value = expected_cell(field)
    if cell.kind != kind:
        return "expected a %s cell for %r, got %r" % (kind or "empty", field, cell)
    if kind == "float" and (cell.value is None or float(cell.value) != value):
        return "expected the number %d, got %r" % (value, cell)
    if kind == "boolean" and cell.value != value:
        return "expected the boolean %s, got %r" % (value, cell)
    if kind == "string" and cell.text != value:
        return "expected the text %r, got %r" % (value, cell.text)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--samples", required=True)
    parser.add_argument("--soffice", default="soffice")
    args = parser.parse_args()

    soffice = shutil.which(args.soffice)
    if not soffice:
        print("FAIL: LibreOffice Calc (%s) is not installed: the Debian package "
              "libreoffice-calc-nogui, which scripts/setup.sh installs" % args.soffice)
        return 1

    temp = tempfile.mkdtemp(prefix="quillbrook-spreadsheet-")
    try:
        return check(os.path.abspath(args.viewer), os.path.abspath(args.samples), soffice, temp)
    finally:
        shutil.rmtree(temp, ignore_errors=True)


def check(viewer, samples, soffice, temp):
    home = os.path.join(temp, "home")
    os.makedirs(os.path.join(home, ".config"))
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), LANG="C.UTF-8")

    csv_path = os.path.join(temp, "demo.csv")
    done = subprocess.run([viewer, "--export=csv", "--output=" + csv_path,
                           os.path.join(samples, "weapon.dat")],
                          env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if done.returncode != 0:
        print("FAIL: the export ended with %d: %s" % (done.returncode, done.stderr.decode()))
        return 1
    with open(csv_path, encoding="utf-8-sig", newline="") as f:
        fields = list(csv.reader(io.StringIO(f.read())))

    # A profile and a home of its own: nothing of the user's LibreOffice is read or changed, and
    # a Calc the user has open is not asked to do the work.
    out = os.path.join(temp, "out")
    command = [soffice, "-env:UserInstallation=file://" + os.path.join(temp, "profile"),
               "--headless", "--norestore", "--nologo", "--convert-to", "fods",
               "--infilter=" + CSV_FILTER, "--outdir", out, csv_path]
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=180)
    converted = os.path.join(out, "demo.fods")
    if done.returncode != 0 or not os.path.isfile(converted):
        print("FAIL: LibreOffice converted nothing (status %d): %s"
              % (done.returncode, done.stdout.decode(errors="replace")))
        return 1
    rows = read_fods(converted)

    passed, failed = 0, 0

    def report(name, problems):
        nonlocal passed, failed
        if problems:
            failed += 1
            print("FAIL %s" % name)
            for problem in problems[:12]:
                print("  " + problem)
            if len(problems) > 12:
                print("  ... and %d more" % (len(problems) - 12))
        else:
            passed += 1
            print("ok   %s" % name)

    # The CSV itself: the header and one row per unit of the demo set.
    shape = []
    if len(fields) != DEMO_UNITS + 1:
        shape.append("the CSV has %d rows, expected %d" % (len(fields), DEMO_UNITS + 1))
    shape += ["CSV row %d has %d fields" % (i + 1, len(r)) for i, r in enumerate(fields)
              if len(r) != COLUMNS]
    # The sheet has as many rows and columns.
    if len(rows) != DEMO_UNITS + 1:
        shape.append("the sheet has %d rows, expected %d" % (len(rows), DEMO_UNITS + 1))
    shape += ["sheet row %d has %d cells" % (i + 1, len(r)) for i, r in enumerate(rows)
              if len(r) != COLUMNS]
    report("a header row and %d unit rows of %d columns" % (DEMO_UNITS, COLUMNS), shape)

    header = fields[0] if fields else []
    header_problems = []
    if rows and header:
        if rows[0][0].text != "番号":
            header_problems.append("the first column is %r, not 番号 (the byte order mark "
                                   "read as text?)" % rows[0][0].text)
        for name, cell in zip(header, rows[0]):
            if cell.kind != "string" or cell.text != name:
                header_problems.append("header %r became %r" % (name, cell))
    report("the header row holds the column names as texts", header_problems)

    cells = {"string": [], "float": [], "boolean": [], None: []}
    for r, (record, row) in enumerate(zip(fields[1:], rows[1:]), start=2):
        for name, field, cell in zip(header, record, row):
            cells[expected_cell(field)[0]].append((r, name, field, cell))

    def check_kind(kind, what, required=True):
        problems = []
        if required and not cells[kind]:
            problems.append("the CSV has no %s at all" % what)
        for r, name, field, cell in cells[kind]:
            problem = cell_problem(field, cell)
            if problem:
                problems.append("row %d, %s: %s" % (r, name, problem))
        return problems

    texts = check_kind("string", "text")
    # Japanese texts, not only ASCII ones, are among those checked.
    if not any(ord(ch) > 0x3000 for _, _, field, _ in cells["string"] for ch in field):
        texts.append("no Japanese text among the CSV's texts")
    names = [row[1].text for row in rows[1:] if len(row) > 1]
    if "軽戦車ハヤテ" not in names:
        texts.append("no unit named 軽戦車ハヤテ among %r" % names[:5])
    report("texts intact, Japanese ones too", texts)
    report("numbers are number cells", check_kind("float", "number"))
    report("true and false are boolean cells", check_kind("boolean", "flag"))
    report("empty fields are empty cells", check_kind(None, "empty field", required=False))

    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
