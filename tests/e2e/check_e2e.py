#!/usr/bin/python3
"""End-to-end tests of `quillbrook --check`: the real program with no display, on the set of
faults in samples/faults, against the golden files of its findings.

    check_e2e.py --viewer build/quillbrook --samples samples/faults --golden tests/e2e/golden

Prints one line per scenario, then "N passed, N failed"; exits non-zero when any failed.
Regenerate the golden files (after checking the change) with --write-golden.
"""

import csv
import io
import json
import os
import shutil
import sys

from export_e2e import Failure, expect, run_suite, snapshot

CHECK_ERROR_STATUS = 3
GOLDEN = {"text": "faults.txt", "csv": "faults.csv", "json": "faults.json"}


def check(s, *options, typed="faults/weapon.dat"):
    """--check on the set of faults, the unit file typed relative to the folder above it."""
    return s.run("--check", *options, typed, cwd=os.path.dirname(s.samples))


SCENARIOS = []


def scenario(function):
    SCENARIOS.append(function)
    return function


@scenario
def the_findings_are_the_golden_lines_and_errors_give_status_3(s):
    status, out, err = check(s)
    expect("exit status", CHECK_ERROR_STATUS, status)
    expect("standard error", "", err)
    if out != s.golden_bytes(GOLDEN["text"]):
        raise Failure("the findings differ from tests/e2e/golden/" + GOLDEN["text"])
    lines = out.decode("utf-8").splitlines()
    # As compilers write them: the file as typed (warm.dat beside it), the line, the character
    # where the field starts, the level.
    expect("first line", "faults/weapon.dat:3:189: エラー: 中戦車イカヅチ: 武器2「機関砲 : 20mm」が "
           "warm.dat にありません。もしかして「機関砲 : ２０ｍｍ」（4 行目）", lines[0])
    expect("a weapon file's line", True, any(l.startswith("faults/warm.dat:5:1: 警告: ") for l in lines))
    expect("count line", "エラー 3・警告 19・情報 3", lines[-1])
    # COL counts characters: the field 武器2 starts after 188 characters of its line.
    with open(os.path.join(s.samples, "weapon.dat"), "rb") as f:
        line3 = f.read().split(b"\r\n")[2].decode("cp932")
    expect("column 63 at COL 189", 188, len(",".join(line3.split(",")[:63])) + 1)


@scenario
def the_findings_as_csv_and_json_are_the_golden_files(s):
    for fmt in ("csv", "json"):
        status, out, err = check(s, "--export=" + fmt)
        expect("exit status of " + fmt, CHECK_ERROR_STATUS, status)
        expect("standard error of " + fmt, "", err)
        if out != s.golden_bytes(GOLDEN[fmt]):
            raise Failure("the %s differs from tests/e2e/golden/%s" % (fmt, GOLDEN[fmt]))
    rows = list(csv.reader(io.StringIO(s.golden_bytes("faults.csv").decode("utf-8-sig"), newline="")))
    expect("CSV header", ["重要度", "ファイル", "行", "列番号", "名前", "項目", "内容"], rows[0])
    data = json.loads(s.golden_bytes("faults.json").decode("utf-8"))
    expect("JSON keys", ["unitFile", "weaponFile", "findings"], list(data))
    expect("findings", len(rows) - 1, len(data["findings"]))
    first = data["findings"][0]
    expect("first finding", {"重要度": "エラー", "ファイル": "weapon.dat", "行": 3, "列番号": 63,
                             "名前": "中戦車イカヅチ", "項目": "武器2.名前"},
           {k: first[k] for k in ("重要度", "ファイル", "行", "列番号", "名前", "項目")})
    lines = s.golden_bytes("faults.txt").decode("utf-8").splitlines()[:-1]
    expect("the same findings in every form", len(lines), len(data["findings"]))


@scenario
def a_set_without_errors_gives_status_0(s):
    folder = os.path.join(s.temp, "clean")
    shutil.copytree(s.samples, folder)
    with open(os.path.join(folder, "weapon.dat"), "rb") as f:
        first_unit = b"".join(f.readlines()[:2])  # the header and 軽戦車ハヤテ
    with open(os.path.join(folder, "weapon.dat"), "wb") as f:
        f.write(first_unit)
    status, out, err = s.run("--check", os.path.join(folder, "weapon.dat"))
    expect("exit status", 0, status)
    expect("standard error", "", err)
    text = out.decode("utf-8")
    expect("no エラー", False, ": エラー: " in text)
    expect("count line", "エラー 0・", text.splitlines()[-1][:len("エラー 0・")])


@scenario
def the_output_follows_the_rule_of_every_output(s):
    folder = os.path.join(s.temp, "out")
    os.makedirs(folder)
    game = os.path.join(s.temp, "game")
    shutil.copytree(s.samples, game)
    before = snapshot(game)
    status, out, err = s.run("--check", "--export=json", "--output=findings.json",
                             os.path.join(game, "weapon.dat"), cwd=folder)
    expect("exit status", CHECK_ERROR_STATUS, status)
    expect("standard output", b"", out)
    with open(os.path.join(folder, "findings.json"), "rb") as f:
        expect("written", s.golden_bytes(GOLDEN["json"]), f.read())
    status, out, err = s.run("--check", "--output=" + os.path.join(game, "findings.txt"),
                             os.path.join(game, "weapon.dat"))
    expect("exit status inside the data folder", 2, status)
    expect("refusal", True, err.startswith("quillbrook: ") and "」はデータのフォルダ「" in err)
    expect("the game folder", before, snapshot(game))


@scenario
def a_command_line_without_a_file_or_a_set_that_does_not_open(s):
    status, out, err = s.run("--check")
    expect("exit status without a file", 2, status)
    expect("message", True, "調べるユニットデータファイルを指定してください。" in err)
    status, out, err = s.run("--check", "nothere/weapon.dat")
    expect("exit status of a missing file", 1, status)
    expect("message", "quillbrook: nothere/weapon.dat: 兵器データファイルのオープンに失敗しました\n", err)


@scenario
def a_file_saved_in_another_encoding_gives_one_error_at_its_first_line(s):
    for name, encoding, file in (("weapon.dat", "utf-8", "weapon.dat"),
                                 ("warm.dat", "utf-8", "warm.dat"),
                                 ("weapon.dat", "utf-16", "weapon.dat")):
        folder = os.path.join(s.temp, "encoded-%s-%s" % (encoding, name.replace(".", "-")))
        shutil.copytree(s.samples, folder)
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            text = f.read().decode("cp932")
        with open(path, "wb") as f:
            f.write(text.encode(encoding))
        status, out, err = s.run("--check", os.path.join(folder, "weapon.dat"))
        expect("exit status of %s in %s" % (name, encoding), CHECK_ERROR_STATUS, status)
        lines = out.decode("utf-8").splitlines()
        # The other file's own faults stay.
        place = os.path.join(folder, file) + ":"
        errors = [l for l in lines if l.startswith(place) and ": エラー: " in l]
        expect("errors of %s in %s" % (name, encoding), 1, len(errors))
        expect("the error's place", place + "1:1: エラー: ", errors[0][:len(place + "1:1: エラー: ")])
        expect("nothing else of the misread file", [], [l for l in lines if l.startswith(place)
                                                         and ": 警告: " in l])
        expect("what to do", True, errors[0].endswith("Shift JIS (CP932) で保存し直してください"))
        expect("no weapon listed as carried by no unit", False,
               any("この武器を持つユニットはありません" in l for l in lines))


@scenario
def a_control_character_in_a_name_is_escaped_in_the_lines_and_kept_in_the_table(s):
    folder = os.path.join(s.temp, "escape")
    shutil.copytree(s.samples, folder)
    path = os.path.join(folder, "weapon.dat")
    with open(path, "rb") as f:
        data = f.read()
    name = "中戦車イカヅチ".encode("cp932")
    with open(path, "wb") as f:
        f.write(data.replace(name, name + b"\x1b[2J", 1))
    status, out, err = s.run("--check", path)
    expect("exit status", CHECK_ERROR_STATUS, status)
    expect("no escape sequence on the terminal", False, b"\x1b" in out)
    expect("the name shown escaped", True, "中戦車イカヅチ\\x1b[2J: " in out.decode("utf-8"))
    status, out, err = s.run("--check", "--export=csv", path)
    expect("the table keeps the data", True, "中戦車イカヅチ\x1b[2J".encode("utf-8") in out)


def write_golden(s):
    for name, options in (("text", ()), ("csv", ("--export=csv",)), ("json", ("--export=json",))):
        status, out, err = check(s, *options)
        if status != CHECK_ERROR_STATUS:
            sys.exit("the check gave %d: %s" % (status, err))
        with open(os.path.join(s.golden, GOLDEN[name]), "wb") as f:
            f.write(out)


def main():
    return run_suite(SCENARIOS, write_golden)


if __name__ == "__main__":
    sys.exit(main())
