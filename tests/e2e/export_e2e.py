#!/usr/bin/python3
"""End-to-end tests of `quillbrook --export`: the real program, run as a player runs it over SSH
or in CI, with no display, no Qt platform and a settings folder of its own.

    export_e2e.py --viewer build/quillbrook --samples samples/demo --golden tests/e2e/golden

Prints one line per scenario, then "N passed, N failed"; exits non-zero when any failed.
Regenerate the golden files (after checking the change) with --write-golden.
"""

import argparse
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import traceback

UNIT_OPEN_FAILED = "兵器データファイルのオープンに失敗しました"
WEAPON_OPEN_FAILED = "武器データファイルのオープンに失敗しました"
# The refusal of an output inside the data set's folder: "… is inside the data's folder".
INSIDE_DATA_FOLDER = "」はデータのフォルダ「"
DEMO_UNITS = 21


class Failure(AssertionError):
    pass


def expect(what, expected, actual):
    if expected != actual:
        raise Failure("%s: expected %r, got %r" % (what, expected, actual))


def snapshot(root):
    """Every file below `root` with its bytes, and every folder."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs:
            found[os.path.relpath(os.path.join(folder, name), root) + "/"] = None
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, root)] = f.read()
    return found


class Suite:
    def __init__(self, binary, samples, golden):
        self.binary = os.path.abspath(binary)
        self.samples = os.path.abspath(samples)
        self.golden = os.path.abspath(golden)
        self.temp = tempfile.mkdtemp(prefix="quillbrook-export-")
        self.home = os.path.join(self.temp, "home")
        os.makedirs(os.path.join(self.home, ".config"))
        # No X server, no Wayland, no platform plugin asked for: a server without a desktop.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        LANG="C.UTF-8")

    def run(self, *args, cwd=None, stdout=subprocess.PIPE):
        done = subprocess.run([self.binary] + list(args), env=self.env, cwd=cwd or self.temp,
                              stdout=stdout, stderr=subprocess.PIPE, timeout=60)
        return done.returncode, done.stdout, done.stderr.decode("utf-8")

    def game_folder(self, name):
        """A copy of the demo data set, to be spoilt."""
        folder = os.path.join(self.temp, name, "リアルタイム版大戦略パーフェクト1.0")
        shutil.copytree(self.samples, folder)
        return folder

    def golden_bytes(self, name):
        with open(os.path.join(self.golden, name), "rb") as f:
            return f.read()


SCENARIOS = []


def scenario(function):
    SCENARIOS.append(function)
    return function


@scenario
def csv_to_standard_output_is_the_golden_file(s):
    status, out, err = s.run("--export=csv", os.path.join(s.samples, "weapon.dat"))
    expect("exit status", 0, status)
    expect("standard error", "", err)
    if out != s.golden_bytes("demo.csv"):
        raise Failure("the CSV differs from tests/e2e/golden/demo.csv")


@scenario
def json_to_standard_output_is_the_golden_file(s):
    status, out, err = s.run("--export=json", os.path.join(s.samples, "weapon.dat"))
    expect("exit status", 0, status)
    expect("standard error", "", err)
    if out != s.golden_bytes("demo.json"):
        raise Failure("the JSON differs from tests/e2e/golden/demo.json")


@scenario
def the_json_reads_back_with_the_json_module(s):
    data = json.loads(s.golden_bytes("demo.json").decode("utf-8"))
    expect("top-level keys", ["unitFile", "weaponFile", "units"], list(data))
    expect("unit file", "weapon.dat", data["unitFile"])
    expect("weapon file", "warm.dat", data["weaponFile"])
    units = data["units"]
    expect("units", DEMO_UNITS, len(units))
    first = units[0]
    expect("first name", "軽戦車ハヤテ", first["名前"])
    expect("番号", 1, first["番号"])
    expect("価格", 45000, first["価格"])
    expect("クラス1", "重車両", first["クラス1"])
    expect("weapon rows", 5, len(first["武器"]))
    row = first["武器"][0]
    expect("weapon row keys", ["名前", "射", "火", "高", "低", "硬", "軟", "海", "潜", "ミ", "破",
                               "補給・装填1", "補給・装填2", "武器タイプ", "直", "間", "メ", "攻",
                               "防", "Ｅ", "移"], list(row))
    expect("武器1.名前", "戦車砲 : 75mm", row["名前"])
    expect("a flag is a boolean", bool, type(row["直"]))
    expect("a number is a number", int, type(row["射"]))
    expect("ｽﾃﾙｽ", False, first["ｽﾃﾙｽ"])
    # The duplicate name of the last unit is kept, with its own values.
    expect("last name", "軽戦車ハヤテ", units[-1]["名前"])
    expect("last picture", 121, units[-1]["画像番号"])
    for unit in units:
        for weapon in unit["武器"]:
            if weapon["名前"] == "" and weapon["射"] != 0:
                raise Failure("an empty slot with values: %r" % weapon)


@scenario
def the_csv_reads_back_with_the_csv_module(s):
    raw = s.golden_bytes("demo.csv")
    expect("byte order mark", b"\xef\xbb\xbf", raw[:3])
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
    header, body = rows[0], rows[1:]
    expect("rows", DEMO_UNITS, len(body))
    expect("columns", 198, len(header))
    expect("every row as long as the header", {198}, {len(r) for r in body})
    data = json.loads(s.golden_bytes("demo.json").decode("utf-8"))
    flattened = []
    for key in data["units"][0]:
        if key == "武器":
            for k in range(1, 6):
                flattened += ["武器%d.%s" % (k, name) for name in data["units"][0]["武器"][0]]
        else:
            flattened.append(key)
    expect("header = the JSON's keys", flattened, header)
    first = dict(zip(header, body[0]))
    expect("名前", "軽戦車ハヤテ", first["名前"])
    expect("武器1.名前", "戦車砲 : 75mm", first["武器1.名前"])
    expect("武器1.直", "true", first["武器1.直"])
    expect("価格", "45000", first["価格"])
    # Row by row, the CSV holds what the JSON holds.
    for index, (row, unit) in enumerate(zip(body, data["units"])):
        values = dict(zip(header, row))
        for key, value in unit.items():
            if key == "武器":
                continue
            shown = ("true" if value else "false") if isinstance(value, bool) else str(value)
            expect("unit %d %s" % (index, key), shown, values[key])
    expect("CR LF line ends", raw.count(b"\n"), raw.count(b"\r\n"))


@scenario
def output_goes_through_a_file_renamed_into_place(s):
    out_folder = os.path.join(s.temp, "out-ok")
    os.makedirs(out_folder)
    existing = os.path.join(out_folder, "table.json")
    with open(existing, "wb") as f:
        f.write(b"an older export")
    for fmt, name in (("csv", "table.csv"), ("json", "table.json")):
        status, out, err = s.run("--export=" + fmt, "--output=" + name,
                                 os.path.join(s.samples, "weapon.dat"), cwd=out_folder)
        expect("exit status", 0, status)
        expect("standard output", b"", out)
        expect("standard error", "", err)
        with open(os.path.join(out_folder, name), "rb") as f:
            if f.read() != s.golden_bytes("demo." + fmt):
                raise Failure("%s differs from the golden file" % name)
    expect("files in the folder", ["table.csv", "table.json"], sorted(os.listdir(out_folder)))


@scenario
def no_setting_is_written_and_the_game_folder_is_untouched(s):
    folder = s.game_folder("untouched")
    before = snapshot(folder)
    for fmt in ("csv", "json"):
        status, _, err = s.run("--export=" + fmt, os.path.join(folder, "weapon.dat"))
        expect("exit status", 0, status)
    expect("the game folder", before, snapshot(folder))
    expect("settings written", {".config/": None}, snapshot(s.home))


@scenario
def the_weapon_file_is_found_in_any_letter_case(s):
    folder = s.game_folder("upper-case")
    os.rename(os.path.join(folder, "warm.dat"), os.path.join(folder, "WARM.DAT"))
    status, out, err = s.run("--export=json", os.path.join(folder, "weapon.dat"))
    expect("exit status", 0, status)
    expect("weapon file", "WARM.DAT", json.loads(out.decode("utf-8"))["weaponFile"])


@scenario
def a_folder_given_as_file_exports_the_unit_file_inside_it(s):
    folder = s.game_folder("folder-as-file")
    for typed in (folder, folder + os.sep):
        status, out, err = s.run("--export=csv", typed)
        expect("exit status for %s" % typed, 0, status)
        expect("standard error for %s" % typed, "", err)
        if out != s.golden_bytes("demo.csv"):
            raise Failure("the CSV of the folder %s differs from the golden file" % typed)
    # Found in any letter case, as warm.dat is, and named as on disk.
    os.rename(os.path.join(folder, "weapon.dat"), os.path.join(folder, "WEAPON.DAT"))
    status, out, err = s.run("--export=json", os.path.basename(folder), cwd=os.path.dirname(folder))
    expect("exit status for a relative folder", 0, status)
    data = json.loads(out.decode("utf-8"))
    expect("unit file", "WEAPON.DAT", data["unitFile"])
    expect("units", DEMO_UNITS, len(data["units"]))


@scenario
def the_format_is_named_in_any_letter_case(s):
    for fmt, golden in (("CSV", "demo.csv"), ("Json", "demo.json"), ("JSON", "demo.json")):
        status, out, err = s.run("--export=" + fmt, os.path.join(s.samples, "weapon.dat"))
        expect("exit status for %s" % fmt, 0, status)
        expect("standard error for %s" % fmt, "", err)
        if out != s.golden_bytes(golden):
            raise Failure("--export=%s differs from %s" % (fmt, golden))


@scenario
def a_load_failure_names_the_file_as_typed(s):
    """The whole line: "quillbrook: FILE: message", FILE written as the user typed it."""
    top = os.path.join(s.temp, "typed")
    game = os.path.join(top, "game")
    shutil.copytree(s.samples, game)
    no_weapons = os.path.join(top, "no-weapons")
    shutil.copytree(s.samples, no_weapons)
    os.remove(os.path.join(no_weapons, "warm.dat"))
    os.makedirs(os.path.join(top, "empty"))
    large = os.path.join(top, "large")
    shutil.copytree(s.samples, large)
    with open(os.path.join(large, "warm.dat"), "wb") as f:
        f.write(b"x" * 262145)
    too_large = "ファイル「warm.dat」は大きすぎるため読み込めません（上限 262144 バイト）。"
    cases = [
        ("game/nothere.dat", "game/nothere.dat", UNIT_OPEN_FAILED),
        ("./game/nothere.dat", "./game/nothere.dat", UNIT_OPEN_FAILED),
        ("nothere.dat", "nothere.dat", UNIT_OPEN_FAILED),
        (os.path.join(game, "nothere.dat"), os.path.join(game, "nothere.dat"), UNIT_OPEN_FAILED),
        # The weapon file it looked for beside the unit file, written the same way.
        ("no-weapons/weapon.dat", "no-weapons/warm.dat", WEAPON_OPEN_FAILED),
        ("no-weapons", "no-weapons/warm.dat", WEAPON_OPEN_FAILED),
        ("large/../large/weapon.dat", "large/../large/warm.dat", too_large),
        # A folder without a unit file: the folder.
        ("empty", "empty", UNIT_OPEN_FAILED),
        ("empty/", "empty/", UNIT_OPEN_FAILED),
    ]
    problems = []
    for typed, shown, message in cases:
        status, out, err = s.run("--export=csv", typed, cwd=top)
        line = "quillbrook: %s: %s\n" % (shown, message)
        if (status, out, err) != (1, b"", line):
            problems.append("%s: %r, expected %r" % (typed, (status, out, err), (1, b"", line)))
    if problems:
        raise Failure("\n  ".join(problems))


def failure_cases(s):
    """(name, arguments, folder whose files are prepared, exit status, message on standard error)"""
    cases = []

    def case(name, status, message, prepare=None, args=None, output=True):
        folder = s.game_folder("fail-" + name)
        if prepare:
            prepare(folder)
        unit = os.path.join(folder, "weapon.dat")
        arguments = args(folder, unit) if args else ["--export=csv", unit]
        cases.append((name, arguments, folder, status, message, output))

    def remove(name):
        return lambda folder: os.remove(os.path.join(folder, name))

    def grow(name, size):
        def prepare(folder):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(b"x" * size)
        return prepare

    def out_in(folder):
        return "--output=" + os.path.join(folder, "export.csv")

    def beside(folder, *names):
        """A path outside the game folder, in the case's own folder beside it."""
        return os.path.join(os.path.dirname(folder), *names)

    case("unit-file-missing", 1, UNIT_OPEN_FAILED, remove("weapon.dat"),
         lambda folder, unit: ["--export=csv", out_in(folder), unit])
    case("unit-file-a-folder", 1, UNIT_OPEN_FAILED,
         lambda folder: os.makedirs(os.path.join(folder, "units")),
         lambda folder, unit: ["--export=json", out_in(folder), os.path.join(folder, "units")])
    case("weapon-file-missing", 1, WEAPON_OPEN_FAILED, remove("warm.dat"),
         lambda folder, unit: ["--export=csv", out_in(folder), unit])
    case("unit-file-too-large", 1,
         "ファイル「weapon.dat」は大きすぎるため読み込めません（上限 1048576 バイト）。",
         grow("weapon.dat", 1048577), lambda folder, unit: ["--export=csv", out_in(folder), unit])
    case("weapon-file-too-large", 1,
         "ファイル「warm.dat」は大きすぎるため読み込めません（上限 262144 バイト）。",
         grow("warm.dat", 262145), lambda folder, unit: ["--export=json", out_in(folder), unit])
    case("bad-format", 2, "書き出しの形式「xml」は使えません",
         args=lambda folder, unit: ["--export=xml", out_in(folder), unit])
    case("no-file", 2, "書き出すユニットデータファイルを指定してください。",
         args=lambda folder, unit: ["--export=csv", out_in(folder)])
    case("output-without-export", 2, "--output は --export、--check か --diff とともに指定します。",
         args=lambda folder, unit: [out_in(folder), unit])
    # Nothing is written inside the data set's folder, its files included; refused once the data
    # set has been read.
    case("output-is-the-unit-file", 2, INSIDE_DATA_FOLDER,
         args=lambda folder, unit: ["--export=csv", "--output=" + unit, unit])
    case("output-is-the-unit-file-by-another-path", 2, INSIDE_DATA_FOLDER,
         args=lambda folder, unit: ["--export=csv",
                                    "--output=" + os.path.join(folder, "unit", "..", "weapon.dat"), unit])
    case("output-is-a-link-to-the-unit-file", 2, INSIDE_DATA_FOLDER,
         lambda folder: os.symlink(os.path.join(folder, "weapon.dat"), os.path.join(folder, "link.csv")),
         lambda folder, unit: ["--export=csv", "--output=" + os.path.join(folder, "link.csv"), unit])
    case("output-is-a-link-elsewhere-to-the-unit-file", 2, INSIDE_DATA_FOLDER,
         lambda folder: os.symlink(os.path.join(folder, "weapon.dat"), beside(folder, "link.csv")),
         lambda folder, unit: ["--export=csv", "--output=" + beside(folder, "link.csv"), unit])
    case("output-is-the-weapon-file", 2, INSIDE_DATA_FOLDER,
         args=lambda folder, unit: ["--export=json",
                                    "--output=" + os.path.join(folder, "warm.dat"), unit])
    case("output-is-the-weapon-file-in-another-case", 2, INSIDE_DATA_FOLDER,
         lambda folder: os.rename(os.path.join(folder, "warm.dat"), os.path.join(folder, "Warm.Dat")),
         lambda folder, unit: ["--export=csv", "--output=" + os.path.join(folder, "WARM.DAT"), unit])
    case("output-is-a-new-file-in-the-data-folder", 2, INSIDE_DATA_FOLDER,
         args=lambda folder, unit: ["--export=csv", out_in(folder), unit])
    case("output-is-in-the-picture-folder", 2, INSIDE_DATA_FOLDER,
         args=lambda folder, unit: ["--export=json",
                                    "--output=" + os.path.join(folder, "unit", "t.json"), unit])
    case("output-in-a-missing-folder-of-the-data-folder", 2, INSIDE_DATA_FOLDER,
         args=lambda folder, unit: ["--export=csv",
                                    "--output=" + os.path.join(folder, "no such folder", "t.csv"), unit])
    case("output-folder-missing", 1, "に書き込めません",
         args=lambda folder, unit: ["--export=csv",
                                    "--output=" + beside(folder, "no such folder", "t.csv"), unit])
    case("output-folder-is-a-file", 1, "に書き込めません",
         lambda folder: open(beside(folder, "plain.txt"), "wb").close(),
         lambda folder, unit: ["--export=json", "--output=" + beside(folder, "plain.txt", "t.json"), unit])
    case("output-is-a-folder", 1, "」はフォルダです",
         lambda folder: os.makedirs(beside(folder, "out")),
         lambda folder, unit: ["--export=json", "--output=" + beside(folder, "out"), unit])
    # A file that says it is longer than what it gives: the read comes up short. Kernel files
    # of /sys do that (4,096 bytes said, a few given).
    short = next((f for f in ("/sys/devices/system/cpu/online", "/sys/kernel/profiling")
                  if os.path.isfile(f) and os.access(f, os.R_OK)
                  and os.stat(f).st_size > len(open(f, "rb").read())), None)
    if short:
        def short_file(name):
            def prepare(folder):
                os.remove(os.path.join(folder, name))
                os.symlink(short, os.path.join(folder, name))
            return prepare
        case("unit-file-read-short", 1, "ファイル「weapon.dat」の読み込みに失敗しました。",
             short_file("weapon.dat"), lambda folder, unit: ["--export=csv", out_in(folder), unit])
        case("weapon-file-read-short", 1, "ファイル「warm.dat」の読み込みに失敗しました。",
             short_file("warm.dat"), lambda folder, unit: ["--export=json", out_in(folder), unit])
    if os.geteuid() != 0:  # permissions do not bind the superuser
        def read_only(folder):
            os.makedirs(beside(folder, "locked"))
            os.chmod(beside(folder, "locked"), 0o555)
        case("output-folder-read-only", 1, "に書き込めません", read_only,
             lambda folder, unit: ["--export=csv",
                                   "--output=" + beside(folder, "locked", "t.csv"), unit])
    return cases


@scenario
def every_failure_gives_its_message_and_status_and_writes_nothing(s):
    problems = []
    for name, arguments, folder, status, message, _ in failure_cases(s):
        # The game folder and the case's folder around it, where the outputs outside it go.
        folder = os.path.dirname(folder)
        before = snapshot(folder)
        got, out, err = s.run(*arguments)
        if got != status:
            problems.append("%s: exit status %d, expected %d (%s)" % (name, got, status, err.strip()))
        if message not in err or not err.startswith("quillbrook: ") or err.count("\n") != 1:
            problems.append("%s: standard error %r, expected one line with %r" % (name, err, message))
        if out:
            problems.append("%s: wrote %d bytes to standard output" % (name, len(out)))
        if snapshot(folder) != before:
            problems.append("%s: the folder changed" % name)
    if problems:
        raise Failure("\n  ".join(problems))


@scenario
def a_full_standard_output_is_reported(s):
    if not os.path.exists("/dev/full"):
        return
    with open("/dev/full", "wb") as full:
        status, _, err = s.run("--export=csv", os.path.join(s.samples, "weapon.dat"), stdout=full)
    expect("exit status", 1, status)
    expect("standard error", "quillbrook: 標準出力への書き込みに失敗しました。\n", err)


@scenario
def the_window_without_a_display_says_what_works_without_one(s):
    # The environment has no display and names no platform: Qt is never asked to start one.
    for args in ([], [os.path.join(s.samples, "weapon.dat")]):
        status, out, err = s.run(*args)
        expect("exit status without a display %s" % args, 4, status)
        expect("standard output without a display", b"", out)
        expect("the one line on standard error",
               "quillbrook: 画面（DISPLAY）がないためウィンドウを開けません。"
               "画面なしで使えるのは --export、--check、--diff です（--help を参照）\n", err)


# --- --diff: what the demo's mod (samples/demo/mod) changed ---------------------------------

DIFF_FORMS = (([], "demo_diff.md"), (["--export=csv"], "demo_diff.csv"),
              (["--export=json"], "demo_diff.json"))


def diff_of_the_demo(s, *options, cwd=None):
    return s.run("--diff=" + s.samples, *options, os.path.join(s.samples, "mod"), cwd=cwd)


@scenario
def the_diff_in_its_three_forms_is_the_golden_file(s):
    out_folder = os.path.join(s.temp, "diff-out")
    os.makedirs(out_folder)
    for options, golden in DIFF_FORMS:
        status, out, err = diff_of_the_demo(s, *options)
        expect("exit status of %s" % golden, 0, status)
        expect("standard error of %s" % golden, "", err)
        if out != s.golden_bytes(golden):
            raise Failure("the output differs from tests/e2e/golden/" + golden)
        # --output needs no --export with --diff; the same bytes go to the file.
        status, out, err = diff_of_the_demo(s, *options, "--output=" + golden, cwd=out_folder)
        expect("exit status with --output", 0, status)
        expect("standard output with --output", b"", out)
        with open(os.path.join(out_folder, golden), "rb") as f:
            if f.read() != s.golden_bytes(golden):
                raise Failure("--output=%s differs from the golden file" % golden)
    notes = s.golden_bytes("demo_diff.md")
    expect("change notes: LF line ends", 0, notes.count(b"\r"))
    expect("change notes: no byte order mark", False, notes.startswith(b"\xef\xbb\xbf"))
    expect("JSON: LF line ends", 0, s.golden_bytes("demo_diff.json").count(b"\r"))


@scenario
def the_diff_reads_back_as_csv_and_json(s):
    raw = s.golden_bytes("demo_diff.csv")
    expect("byte order mark", b"\xef\xbb\xbf", raw[:3])
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
    expect("header", ["種類", "状態", "位置", "名前", "項目", "変更前", "変更後"], rows[0])
    data = json.loads(s.golden_bytes("demo_diff.json").decode("utf-8"))
    expect("top-level keys", ["before", "after", "units", "weapons", "rows"], list(data))
    expect("files before", {"unitFile": "demo/weapon.dat", "weaponFile": "demo/warm.dat"},
           data["before"])
    expect("unit counts", {"変更": 5, "追加": 1, "削除": 1, "移動": 0, "変更なし": 15},
           data["units"])
    expect("weapon counts", {"変更": 2, "追加": 1, "削除": 1, "変更なし": 26}, data["weapons"])
    expect("rows", len(rows) - 1, len(data["rows"]))
    first = data["rows"][0]
    expect("first row", {"種類": "ユニット", "状態": "変更", "位置": 1, "名前": "軽戦車ハヤテ",
                         "項目": "耐久", "変更前": 40, "変更後": 45}, first)
    expect("first row in the CSV", ["ユニット", "変更", "1", "軽戦車ハヤテ", "耐久", "40", "45"],
           rows[1])
    removed = [r for r in data["rows"] if r["状態"] == "削除" and r["種類"] == "ユニット"]
    expect("the removed unit", [{"種類": "ユニット", "状態": "削除", "位置": 3, "名前": "自走砲アラシ",
                                 "項目": None, "変更前": None, "変更後": None}], removed)
    expect("the removed unit in the CSV", ["ユニット", "削除", "3", "自走砲アラシ", "", "", ""],
           next(r for r in rows if r[1] == "削除"))


@scenario
def the_diff_of_a_set_with_itself_says_so_and_succeeds(s):
    # The same unit file by two paths: the folder, and a link to it.
    link = os.path.join(s.temp, "same-link")
    os.symlink(s.samples, link)
    for other in (s.samples, link):
        status, out, err = s.run("--diff=" + s.samples, other)
        expect("exit status", 0, status)
        expect("standard error", "quillbrook: 変更前と変更後は同じファイルです。\n", err)
        text = out.decode("utf-8")
        if "- ユニット: 変更 0・追加 0・削除 0（変更なし 21）\n" not in text or "違いはありません。" not in text:
            raise Failure("unexpected change notes: %r" % text)
    # A copy is another file, even with the same bytes: nothing said.
    copy = os.path.join(s.temp, "same-copy")
    shutil.copytree(s.samples, copy)
    status, out, err = s.run("--diff=" + s.samples, copy)
    expect("a copy: exit status", 0, status)
    expect("a copy: standard error", "", err)


@scenario
def the_diff_names_a_move_and_a_column_no_export_column_shows(s):
    top = os.path.join(s.temp, "diff-move")
    before = os.path.join(top, "before")
    after = os.path.join(top, "after")
    shutil.copytree(s.samples, before)
    shutil.copytree(s.samples, after)
    with open(os.path.join(after, "weapon.dat"), "rb") as f:
        lines = f.read().split(b"\r\n")
    # Line 0 is the file's heading: the second and the third unit change places (the first
    # unit's name stands twice in the demo: no move), the fifth changes its column 10.
    lines[2], lines[3] = lines[3], lines[2]
    columns = lines[5].split(b",")
    columns[10] = b"3"
    lines[5] = b",".join(columns)
    with open(os.path.join(after, "weapon.dat"), "wb") as f:
        f.write(b"\r\n".join(lines))
    status, out, err = s.run("--diff=before", "after", cwd=top)
    expect("exit status", 0, status)
    expect("standard error", "", err)
    notes = out.decode("utf-8")
    for line in ("- ユニット: 変更 1・追加 0・削除 0・移動 1（変更なし 19）\n",
                 "\n## 移動\n\n- 中戦車イカヅチ（番号 2）: 位置 2 → 3\n",
                 "- 列 10: 0 → 3\n"):
        if line not in notes:
            raise Failure("%r not in the change notes: %r" % (line, notes))
    status, out, err = s.run("--diff=before", "--export=csv", "after", cwd=top)
    rows = list(csv.reader(io.StringIO(out.decode("utf-8-sig"), newline="")))
    expect("the move's row", ["ユニット", "移動", "3", "中戦車イカヅチ", "位置", "2", "3"],
           next(r for r in rows if r[1] == "移動"))


@scenario
def the_diff_without_weapon_values_lists_only_what_the_unit_lines_changed(s):
    status, out, err = diff_of_the_demo(s, "--no-weapon-values", "--export=csv")
    expect("exit status", 0, status)
    expect("standard error", "", err)
    rows = list(csv.reader(io.StringIO(out.decode("utf-8-sig"), newline="")))
    golden = list(csv.reader(io.StringIO(s.golden_bytes("demo_diff.csv").decode("utf-8-sig"),
                                         newline="")))
    # The rows a weapon's change in warm.dat brought to its units are left out, no other row.
    carried = [r for r in golden[1:] if r[0] == "ユニット" and r[4].startswith("武器")
               and r[4] != "武器1.名前"]
    expect("rows", [r for r in golden if r not in carried], rows)
    status, out, err = diff_of_the_demo(s, "--no-weapon-values")
    expect("notes: exit status", 0, status)
    if "- ユニット: 変更 2・追加 1・削除 1（変更なし 18）\n" not in out.decode("utf-8"):
        raise Failure("unexpected change notes: %r" % out.decode("utf-8"))
    status, out, err = s.run("--no-weapon-values", "--export=csv", s.samples)
    expect("without --diff: exit status", 2, status)
    if "--no-weapon-values は --diff とともに指定します。" not in err:
        raise Failure("unexpected message: %r" % err)


@scenario
def the_diff_names_a_missing_set_as_typed_and_refuses_an_output_in_either_folder(s):
    top = os.path.join(s.temp, "diff-fail")
    game = os.path.join(top, "game")
    shutil.copytree(s.samples, game)
    cases = [
        (["--diff=nothere", "game"], 1, "quillbrook: nothere: " + UNIT_OPEN_FAILED + "\n"),
        (["--diff=game", "game/nothere.dat"], 1,
         "quillbrook: game/nothere.dat: " + UNIT_OPEN_FAILED + "\n"),
        (["--diff=game", "--output=game/notes.md", "game/mod"], 2, INSIDE_DATA_FOLDER),
        (["--diff=game", "--output=game/mod/notes.md", "game/mod"], 2, INSIDE_DATA_FOLDER),
        (["--diff=game"], 2, "書き出すユニットデータファイルを指定してください。"),
        (["--diff=", "game"], 2, "変更前のファイル名が空です。"),
        (["--diff=game", "--export=xml", "game/mod"], 2, "書き出しの形式「xml」は使えません"),
    ]
    problems = []
    before = snapshot(top)
    for arguments, status, message in cases:
        got, out, err = s.run(*arguments, cwd=top)
        if got != status or out or message not in err or err.count("\n") != 1:
            problems.append("%s: %r" % (arguments, (got, out, err)))
    if snapshot(top) != before:
        problems.append("the folders changed")
    if problems:
        raise Failure("\n  ".join(problems))


def write_golden(s):
    for fmt in ("csv", "json"):
        status, out, err = s.run("--export=" + fmt, os.path.join(s.samples, "weapon.dat"))
        if status != 0:
            sys.exit("export failed: " + err)
        with open(os.path.join(s.golden, "demo." + fmt), "wb") as f:
            f.write(out)
    for options, golden in DIFF_FORMS:
        status, out, err = diff_of_the_demo(s, *options)
        if status != 0:
            sys.exit("diff failed: " + err)
        with open(os.path.join(s.golden, golden), "wb") as f:
            f.write(out)


def run_suite(scenarios, write_golden):
    """The command line of an end-to-end suite of the program without a display: each scenario
    run once (a line for each, then the count), or the golden files written with --write-golden.
    The exit status is non-zero when a scenario failed."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--samples", required=True)
    parser.add_argument("--golden", required=True)
    parser.add_argument("--write-golden", action="store_true")
    args = parser.parse_args()
    suite = Suite(args.viewer, args.samples, args.golden)
    try:
        if args.write_golden:
            write_golden(suite)
            return 0
        failed = 0
        for function in scenarios:
            try:
                function(suite)
                print("PASS", function.__name__)
            except Failure as failure:
                failed += 1
                print("FAIL", function.__name__ + ":", failure)
            except Exception:  # noqa: BLE001 - a broken scenario is a failed one
                failed += 1
                print("FAIL", function.__name__)
                traceback.print_exc()
        print("%d passed, %d failed" % (len(scenarios) - failed, failed))
        return 1 if failed else 0
    finally:
        shutil.rmtree(suite.temp, ignore_errors=True)


def main():
    return run_suite(SCENARIOS, write_golden)


if __name__ == "__main__":
    sys.exit(main())
