#!/usr/bin/python3
"""End-to-end test of the Windows viewer as a player meets it: the portable zip unpacked into
a folder with a Japanese name, Quillbrook.exe run under Wine in a throw-away prefix on a private
X server, driven by keyboard and mouse, read back through the clipboard (Wine hands its
clipboard to the X server), the prefix's registry and screenshots.

    run_e2e_windows.py --zip build-windows-viewer/Quillbrook-<version>-win64.zip --artifacts DIR
    run_e2e_windows.py --zip ZIP --artifacts DIR --bench DATA_DIR   # timings, no checks

Prints one line per check and exits non-zero when any failed; the screenshots stay in DIR.
Every process it starts (the X server, Wine's server and programs, xclip) carries the session's
marker and is stopped by its process id; the Wine prefix is removed at the end.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import demo_set  # noqa: E402
import fixture  # noqa: E402
from session import X_SERVER, DesktopSession, require_programs  # noqa: E402
from viewer import OPEN_DIALOG_TITLE, WINDOW_CAPTION, take_screenshot  # noqa: E402

WINE = shutil.which("wine64") or shutil.which("wine") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
ABOUT_CAPTION = "Quillbrook のﾊﾞｰｼﾞｮﾝ情報"
UNIT_OPEN_FAILED = "兵器データファイルのオープンに失敗しました"
MESSAGE_CAPTION = "Quillbrook"
TABLE_CAPTION = "ユニット一覧"
WEAPONS_CAPTION = "武器一覧"
WEAPON_HEADERS = ["行", "キー1", "キー2", "射", "火", "高", "低", "硬", "軟", "海", "潜", "ミ", "破",
                  "武器タイプ", "補給・装填", "直", "間", "メ", "攻", "防", "Ｅ", "移", "搭載数"]
DIFF_CAPTION = "差分"
DIFF_CHOOSE_TITLE = "変更前の兵器データファイルの選択"
APP_FOLDER = "ゲーム用ツール"    # where the player unpacked the zip
GAME_FOLDER = "大戦略データ"     # the game's files, copied from samples/demo
DEMO = os.path.join(ROOT, "samples", "demo")
FAULTS = os.path.join(ROOT, "samples", "faults")

# The template's fonts, and the fonts of Wine's own menus, point at the IPA Gothics.
FONT_REPLACEMENTS = {
    "ＭＳ Ｐゴシック": "IPAPGothic",
    "MS PGothic": "IPAPGothic",
    "MS UI Gothic": "IPAPGothic",
    "ＭＳ ゴシック": "IPAGothic",
    "MS Gothic": "IPAGothic",
}


class Failure(AssertionError):
    pass


def wait_until(probe, timeout, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def reg_text(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def parse_user_reg(path, key):
    """The string values of one key of a prefix's user.reg, as Windows programs read them."""
    values = {}
    with open(path, encoding="utf-8", errors="replace") as reg:
        lines = reg.read().splitlines()
    header = "[%s]" % key.replace("\\", "\\\\")
    inside = False
    for line in lines:
        if line.startswith("["):
            inside = line.split("]")[0] + "]" == header
            continue
        if inside and line.startswith('"'):
            match = re.match(r'"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"$', line)
            if match:
                values[_unescape(match.group(1))] = _unescape(match.group(2))
    return values


def _unescape(text):
    out = []
    i = 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            if text[i + 1] == "x":
                digits = re.match(r"[0-9a-fA-F]{1,4}", text[i + 2:]).group(0)
                out.append(chr(int(digits, 16)))
                i += 2 + len(digits)
                continue
            out.append(text[i + 1])
            i += 2
            continue
        out.append(text[i])
        i += 1
    return "".join(out)


def bitmap_rows(path):
    """The picture's pixels as RGB rows, top to bottom, as ImageMagick decodes the BMP."""
    size = subprocess.run(["identify", "-format", "%w %h", path], stdout=subprocess.PIPE,
                          check=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], stdout=subprocess.PIPE,
                          check=True).stdout
    return [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def find_picture(shot, rows):
    """Where the picture stands in the screenshot, drawn unchanged; None when it is not."""
    middle = len(rows) // 2
    for y in range(shot.height):
        line = shot.pixels[y * shot.width * 3:(y + 1) * shot.width * 3]
        at = line.find(rows[middle])
        while at >= 0:
            if at % 3 == 0:
                x, top = at // 3, y - middle
                if top >= 0 and all(shot.crop(x, top + r, len(rows[r]) // 3, 1).pixels == rows[r]
                                    for r in range(len(rows))):
                    return x, top
            at = line.find(rows[middle], at + 1)
    return None


def changed_box(before, after):
    """The smallest rectangle that holds every pixel that differs, or None."""
    left = top = None
    right = bottom = -1
    for y in range(before.height):
        start = y * before.width * 3
        a = before.pixels[start:start + before.width * 3]
        b = after.pixels[start:start + after.width * 3]
        if a == b:
            continue
        first = next(i for i in range(len(a)) if a[i] != b[i]) // 3
        last = next(i for i in range(len(a) - 1, -1, -1) if a[i] != b[i]) // 3
        left = first if left is None else min(left, first)
        right = max(right, last)
        top = y if top is None else top
        bottom = y
    if left is None:
        return None
    return left, top, right - left + 1, bottom - top + 1


class WindowsDesktop:
    """A throw-away Wine prefix on the session's X server."""

    def __init__(self, session, temp, artifacts):
        self.session = session
        self.artifacts = artifacts
        self.prefix = os.path.join(temp, "prefix")
        self.env = dict(session.env, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.temp = temp
        self.program = None
        self._log = None

    def run(self, *argv, timeout=120):
        subprocess.run(list(argv), env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout,
                       check=True)

    def boot(self):
        self.run(WINE, "wineboot", "-i")
        self.wait_server()
        # No window manager runs here. Wine then manages its windows itself and draws their
        # title bars, so that a right click on one reaches the system menu as on Windows; a
        # window left to a window manager would wait two seconds for it each time it hides.
        lines = ["Windows Registry Editor Version 5.00", "",
                 r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Decorated"="N"',
                 '"Managed"="N"', "",
                 r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
        lines += ["%s=%s" % (reg_text(k), reg_text(v)) for k, v in FONT_REPLACEMENTS.items()]
        self.import_registry(lines)

    def import_registry(self, lines):
        path = os.path.join(self.temp, "import.reg")
        with open(path, "w", encoding="utf-16", newline="\r\n") as reg:
            reg.write("\n".join(lines) + "\n")
        self.run(WINE, "regedit", "/S", path)
        self.wait_server()

    def wait_server(self, timeout=60):
        """Waits until the prefix's Wine server has ended (and written the registry)."""
        self.run(WINESERVER, "-w", timeout=timeout)

    def stop_server(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    # -- the program -----------------------------------------------------------------------

    def start(self, exe, log_name, *arguments):
        self._log = open(os.path.join(self.artifacts, log_name), "ab")
        # Started from a neutral folder: neither the program's nor the game's.
        self.program = subprocess.Popen([WINE, exe, *arguments], env=self.env, cwd=self.temp,
                                        stdin=subprocess.DEVNULL, stdout=self._log,
                                        stderr=subprocess.STDOUT)

    def capture(self, exe, *arguments):
        """Runs the program to its end, as a console does; gives what it did."""
        return subprocess.run([WINE, exe, *arguments], env=self.env, cwd=self.temp,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)

    def running(self):
        return self.program is not None and self.program.poll() is None

    def wait_exit(self, timeout):
        try:
            self.program.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def close_program(self):
        if self.running():
            self.program.terminate()
            if not self.wait_exit(5):
                self.program.kill()
                self.program.wait()
        if self._log:
            self._log.close()
            self._log = None

    # -- X side ----------------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool"] + list(args), env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, check=check).stdout

    def windows_named(self, name, then_data_set=False):
        """The windows titled `name`; with `then_data_set`, also those whose title goes on
        with the data set on show, as the windows of 表示 do
        ("ユニット一覧 — 大戦略データ/weapon.dat")."""
        pattern = "^%s%s$" % (re.escape(name), "( — .+)?" if then_data_set else "")
        out = self.xdotool("search", "--name", pattern, check=False)
        return [w for w in out.split() if w]

    def wait_window(self, name, timeout=20, then_data_set=False):
        found = wait_until(lambda: self.windows_named(name, then_data_set), timeout)
        if not found:
            raise Failure("no window %r appeared within %d s" % (name, timeout))
        return found[0]

    def wait_table_window(self, caption, timeout=20):
        return self.wait_window(caption, timeout, then_data_set=True)

    def title(self, window):
        return self.xdotool("getwindowname", window, check=False).strip()

    def wait_gone(self, name, timeout=10, then_data_set=False):
        return wait_until(lambda: not self.windows_named(name, then_data_set), timeout)

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window, check=False)
        time.sleep(0.1)

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def set_clipboard(self, text):
        # xclip serves the text until another program (Wine) takes the clipboard.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)

    def clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=5)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None

    def copy(self, timeout=2.5):
        """Ctrl+C in the focused control; its text as the X clipboard gets it, or None when
        the control copies nothing (a drop-down list, a check box)."""
        sentinel = "<nothing copied %f>" % time.monotonic()
        self.set_clipboard(sentinel)
        wait_until(lambda: self.clipboard() == sentinel, 2)
        self.key("ctrl+c")
        text = wait_until(lambda: (lambda t: t if t not in (None, sentinel) else None)(
            self.clipboard()), timeout)
        return text

    def until_shown(self, act, timeout=10):
        """Does `act` (a key press, a click) and waits until the screen changes as it does
        when a menu opens (a blinking caret is no menu); returns the rectangle that changed,
        or None."""
        quiet = self.screenshot()
        act()

        def menu_shown():
            box = changed_box(quiet, self.screenshot())
            return box if box and box[3] >= 40 else None
        box = wait_until(menu_shown, timeout, 0.1)
        time.sleep(0.3)  # the menu is drawn whole
        return changed_box(quiet, self.screenshot()) if box else None

    def open_file_menu(self, main):
        """ﾌｧｲﾙ(F) > 開く(O)... by keyboard; the item's letter only once the menu shows."""
        self.focus(main)
        if not self.until_shown(lambda: self.key("alt+f")):
            raise Failure("Alt+F opened no menu")
        self.key("o")
        return self.wait_window(OPEN_DIALOG_TITLE, 10)

    def screenshot(self, name=None):
        shot = take_screenshot(self.env)
        if name:
            shot.save_png(os.path.join(self.artifacts, name))
        return shot


def windows_path(path):
    """A Unix path as Wine's drive Z: shows it."""
    return "Z:" + path.replace("/", "\\")


class Suite:
    def __init__(self, zip_path, artifacts):
        self.zip_path = zip_path
        self.artifacts = artifacts
        self.results = []
        self.temp = tempfile.mkdtemp(prefix="qb-windows-e2e-")

    def check(self, what, expected, shown):
        ok = expected(shown) if callable(expected) else expected == shown
        self.results.append(ok)
        print("%s  %s: %s" % ("ok  " if ok else "FAIL", what,
                              repr(shown) if ok or callable(expected) else
                              "expected %r, shown %r" % (expected, shown)), flush=True)
        return ok

    def unpack(self):
        app = os.path.join(self.temp, APP_FOLDER)
        os.makedirs(app)
        with zipfile.ZipFile(self.zip_path) as archive:
            names = archive.namelist()
            archive.extractall(app)
        self.check("the zip holds one folder Quillbrook/", True,
                   all(n.startswith("Quillbrook/") for n in names))
        # The program's licence as the source tree has it, beside Qt's.
        licences = os.path.join(app, "Quillbrook", "licenses")
        with open(os.path.join(ROOT, "LICENSE"), "rb") as f:
            licence = f.read()
        shipped = os.path.join(licences, "Quillbrook", "LICENSE.txt")
        if os.path.isfile(shipped):
            with open(shipped, "rb") as f:
                shipped = f.read()
        self.check("licenses/Quillbrook/LICENSE.txt is LICENSE, byte for byte", True,
                   shipped == licence)
        self.check("licenses/Qt/ holds Qt's LGPL beside it", True,
                   os.path.isfile(os.path.join(licences, "Qt", "LGPL-3.0-only.txt")))
        # The demo data set, to try the program on before pointing it at the game.
        demo = {name: digest for name, digest in fixture.snapshot(DEMO).items()
                if not os.path.basename(name).startswith(".")}
        shipped = fixture.snapshot(os.path.join(app, "Quillbrook", "demo"))
        self.check("demo/ holds samples/demo, byte for byte (%d files): those that differ" %
                   len(demo), [],
                   sorted(n for n in set(demo) | set(shipped) if demo.get(n) != shipped.get(n)))
        return os.path.join(app, "Quillbrook", "Quillbrook.exe")

    def game_folder(self):
        game = os.path.join(self.temp, GAME_FOLDER)
        shutil.copytree(DEMO, game, ignore=shutil.ignore_patterns(".*"))
        return game

    def open_through_dialog(self, wine, main, path):
        """File > Open by keyboard, then the path given to its dialog."""
        return self.answer_file_dialog(wine, wine.open_file_menu(main), OPEN_DIALOG_TITLE, path)

    @staticmethod
    def answer_file_dialog(wine, dialog, title, path):
        """The path pasted into a file dialog's name box, Return. The first Return may only
        take the dialog into the path's folder; the next opens."""
        wine.focus(dialog)
        time.sleep(0.5)
        wine.set_clipboard(path)
        # The name box holds the offered name: select it all and paste over it.
        wine.key("End", "shift+Home", "ctrl+v")
        time.sleep(0.5)
        wine.screenshot("file-dialog.png")
        for _ in range(3):
            wine.key("Return")
            if wine.wait_gone(title, 3):
                return True
        return False

    def run(self):
        exe = self.unpack()
        game = self.game_folder()
        before = fixture.snapshot(game)
        picture = bitmap_rows(os.path.join(game, "unit", "101.bmp"))
        with DesktopSession(self.artifacts, accessibility=False) as session:
            wine = WindowsDesktop(session, self.temp, self.artifacts)
            try:
                wine.boot()
                self.scenario(wine, exe, game, picture)
                self.command_line(wine, exe, game)
            finally:
                wine.close_program()
                wine.stop_server()
        after = fixture.snapshot(game)
        self.check("the game folder is byte for byte as it was, nothing added (%d files)" %
                   len(before), True, after == before)
        if after != before:
            print("     changed: %s" % sorted(set(after.items()) ^ set(before.items())))

    def scenario(self, wine, exe, game, picture):
        started = time.monotonic()
        wine.start(exe, "quillbrook-windows.log")
        main = wine.wait_window(WINDOW_CAPTION, 60)
        print("     shown %.2f s after the start" % (time.monotonic() - started))
        self.check("caption", WINDOW_CAPTION, wine.xdotool("getwindowname", main).strip())

        opened = self.open_through_dialog(wine, main, windows_path(game) + "\\weapon.dat")
        self.check("File > Open: the dialog takes the path and closes", True, opened)
        if not opened:
            wine.screenshot("file-dialog.png")
            raise Failure("the file dialog stayed open")
        self.check("the program runs on", True, wine.running())
        wine.focus(main)
        time.sleep(0.5)

        # The unit list has the focus: its current entry, then the sheet's boxes in tab order.
        units = [wine.copy(5)]
        wine.key("Down")
        time.sleep(0.3)
        units.append(wine.copy(5))
        wine.key("Up")
        time.sleep(0.3)
        self.check("unit list: first and second unit", ["軽戦車ハヤテ", "中戦車イカヅチ"], units)
        texts = []
        for _ in range(20):
            wine.key("Tab")
            text = wine.copy()
            if text is not None:
                texts.append(text)
            if len(texts) >= 7:
                break
        self.check("the first unit's boxes (1240, name, ｶｳﾝﾄ, 編成, 耐久, 価格, weapon 1)",
                   ["1", "軽戦車ハヤテ", "120", "10", "40", "45000", "戦車砲 : 75mm"], texts)

        shot = wine.screenshot("windows-viewer.png")
        self.check("the unit's picture 101.bmp is drawn unchanged", lambda at: at is not None,
                   find_picture(shot, picture))

        # Alt+Space: Windows' own system menu, with the About item appended last.
        wine.focus(main)
        menu = wine.until_shown(lambda: wine.key("alt+space"))
        wine.screenshot("system-menu.png")
        # Wine's menu has nine lines (restore, move, size, minimise, maximise, close, About
        # Wine, the About item and two separators); the program's own popup has four.
        self.check("Alt+Space shows the system's menu", lambda box: box is not None and
                   box[3] >= 150, menu)
        wine.key("Up", "Return")
        about = wine.wait_window(ABOUT_CAPTION, 10)
        wine.screenshot("about.png")
        self.check("the About item opens the About box", True, bool(about))
        wine.focus(about)
        wine.key("Escape")
        self.check("Esc closes the About box", True, bool(wine.wait_gone(ABOUT_CAPTION, 10)))

        # A right click on the title bar: the same menu.
        x, y, width, _ = wine.geometry(main)
        wine.focus(main)
        menu = wine.until_shown(lambda: wine.xdotool("mousemove", str(x + width // 2),
                                                     str(y + 10), "click", "3"))
        wine.screenshot("title-bar-menu.png")
        self.check("a right click on the title bar shows the system's menu",
                   lambda box: box is not None and box[3] >= 150, menu)
        wine.key("Escape")
        time.sleep(0.5)

        # A typed name of a file that is not there: the message in Japanese, and the data set
        # on screen stays.
        opened = self.open_through_dialog(wine, main, windows_path(game) + "\\ない.dat")
        message = wine.wait_window(MESSAGE_CAPTION, 10) if opened else None
        if message:
            wine.focus(message)
            self.check("a missing unit file: the message", lambda text: text is not None and
                       UNIT_OPEN_FAILED in text, wine.copy(5))
            wine.key("Return")
            self.check("the message closes with Return", True,
                       bool(wine.wait_gone(MESSAGE_CAPTION, 10)))
        else:
            self.check("a missing unit file: a message box", True, False)
        # The focus is back in the box it left, the first weapon's name.
        wine.focus(main)
        time.sleep(0.3)
        wine.key("ctrl+a")
        self.check("the earlier data set stays on screen", "戦車砲 : 75mm", wine.copy(5))

        self.unit_table(wine, main)
        self.weapon_list(wine, main)
        self.diff_window(wine, main, game)

        wine.focus(main)
        wine.key("Escape")
        self.check("Esc ends the program", True, wine.wait_exit(15))
        wine.wait_server()
        settings = parse_user_reg(os.path.join(wine.prefix, "user.reg"),
                                  r"Software\Tessarine\Quillbrook\InitData")
        folder = windows_path(game) + "\\"
        self.check("registry HKCU\\Software\\Tessarine\\Quillbrook\\InitData",
                   {"LastDir": folder, "SystemBitmapDir": folder + "bmp\\",
                    "UnitBitmapDir": folder + "unit\\"}, settings)

    def unit_table(self, wine, main):
        """ユニット一覧 with Ctrl+L, sorted by 耐久 from the keyboard (the current column's
        menu, Shift+F10, 降順(D)), the first row copied (Ctrl+C) as tab-separated text before
        and after."""
        wine.focus(main)
        wine.key("ctrl+l")
        window = wine.wait_table_window(TABLE_CAPTION, 10)
        self.check("the unit table's title names the data set on show",
                   TABLE_CAPTION + " — " + GAME_FOLDER + "/weapon.dat", wine.title(window))
        wine.focus(window)
        time.sleep(0.5)
        # Left as often as there are columns in sight: the first row's first cell, then three
        # steps right to 耐久 (番号, 名前, 編成).
        self.first_row(wine, window, demo_set.UNIT_COUNT)
        wine.key(*["Left"] * 20)
        self.copied_row("Ctrl+C in the table, list order", wine, 0)
        wine.key("Right", "Right", "Right")

        menu = wine.until_shown(lambda: wine.key("shift+F10"))
        wine.screenshot("table-menu.png")
        self.check("Shift+F10 in the table shows the column's menu", lambda box: box is not None,
                   menu)
        # Without a window manager the popup gets the keyboard only when given it.
        popups = wine.windows_named(MESSAGE_CAPTION)
        if popups:
            wine.focus(popups[0])
        wine.key("d")
        self.check("降順(D) closes the menu", True, bool(wine.wait_gone(MESSAGE_CAPTION, 10)))
        # The keyboard went with the popup: the main window, then the table take it back.
        wine.focus(main)
        wine.focus(window)
        wine.key(*["Up"] * demo_set.UNIT_COUNT)
        self.copied_row("sorted by 耐久, descending: Ctrl+C on the first row",
                        wine, demo_set.sorted_indices("耐久", descending=True)[0])
        wine.screenshot("table-sorted.png")
        wine.key("Escape")
        self.check("Esc closes the table", True, bool(wine.wait_gone(TABLE_CAPTION, 10, True)))

    def weapon_list(self, wine, main):
        """表示(V) > 武器一覧(W) by keyboard; the first weapon line copied (Ctrl+C): its line, its
        keys and its 搭載数, the slots of the demo units that name it."""
        if not wine.until_shown(lambda: (wine.focus(main), wine.key("alt+v"))):
            self.check("Alt+V opens 表示", True, False)
            return
        wine.key("w")
        window = wine.wait_table_window(WEAPONS_CAPTION, 10)
        wine.focus(window)
        time.sleep(0.5)
        # A click in the weapons (the upper part; the carriers are below), then the first row.
        x, y, width, height = wine.geometry(window)
        wine.xdotool("mousemove", str(x + width * 2 // 3), str(y + height // 4), "click", "1")
        time.sleep(0.3)
        wine.key(*["Up"] * 40)
        text = (wine.copy(5) or "").replace("\r\n", "\n")
        lines = text.split("\n")
        self.check("Ctrl+C in 武器一覧: the header line names its columns", WEAPON_HEADERS,
                   lines[0].split("\t"))
        row = lines[1].split("\t") if len(lines) > 1 else []
        label = " : ".join(row[1:3])
        carried = sum(1 for unit in range(demo_set.UNIT_COUNT) for slot in range(1, 6)
                      if demo_set.value(unit, "武器%d.名前" % slot) == label)
        self.check("Ctrl+C in 武器一覧: the first line, its keys and its 搭載数",
                   ["2", "戦車砲 : 75mm", str(carried)], row[:1] + [label] + row[-1:])
        wine.screenshot("weapon-list.png")
        wine.key("Escape")
        self.check("Esc closes 武器一覧", True, bool(wine.wait_gone(WEAPONS_CAPTION, 10, True)))

    @staticmethod
    def first_row(wine, window, rows):
        """A click inside the window's table gives it the keyboard; Up as often as there are
        rows chooses the first (Ctrl+Home would move the current cell alone: with Ctrl the
        selection stays)."""
        x, y, width, height = wine.geometry(window)
        wine.xdotool("mousemove", str(x + width * 2 // 3), str(y + height // 2), "click", "1")
        time.sleep(0.3)
        wine.key(*["Up"] * rows)

    def diff_window(self, wine, main, game):
        """表示 > 差分 by keyboard (the menu's letter once it shows), the demo's mod typed as the
        set before the change (the demo is on show), and the first changed value copied from
        the units' table (Ctrl+C) as tab-separated text."""
        wine.focus(main)
        if not wine.until_shown(lambda: wine.key("alt+v")):
            raise Failure("Alt+V opened no menu")
        wine.key("d")
        dialog = wine.wait_window(DIFF_CHOOSE_TITLE, 10)
        self.check("表示 > 差分: the dialog takes the path of the mod and closes", True,
                   self.answer_file_dialog(wine, dialog, DIFF_CHOOSE_TITLE,
                                           windows_path(game) + "\\mod\\weapon.dat"))
        window = wine.wait_table_window(DIFF_CAPTION, 10)
        wine.focus(window)
        time.sleep(0.5)
        self.first_row(wine, window, 12)
        text = (wine.copy(5) or "").replace("\r\n", "\n")
        wine.screenshot("diff.png")
        self.check("差分 against the mod: the first changed value copied", [
            "状態\t位置\t番号\t名前\t項目\t変更前\t変更後",
            "変更\t1\t1\t軽戦車ハヤテ\t耐久\t45\t40"],
                   text.split("\n")[:2])
        wine.key("Escape")
        self.check("Esc closes 差分", True, bool(wine.wait_gone(DIFF_CAPTION, 10, True)))

    def copied_row(self, what, wine, unit):
        """Ctrl+C with one row selected: the header line, then that unit's values as the
        table shows them, tab-separated (Windows' clipboard holds CR LF for each line end)."""
        text = (wine.copy(5) or "").replace("\r\n", "\n")
        lines = text.split("\n")
        self.check(what + ": the header line names the export's columns", True,
                   lines[0] == "\t".join(demo_set.HEADERS))
        row = lines[1].split("\t") if len(lines) > 1 else []
        self.check(what + ": 番号, 名前, 耐久 of the row", [
            demo_set.value(unit, "番号"), demo_set.NAMES[unit], demo_set.value(unit, "耐久")],
                   row[:2] + row[3:4])
        self.check(what + ": every value of the row, and nothing after it", True,
                   lines[1:] == ["\t".join(demo_set.SHOWN_ROWS[unit]), ""])

    def command_line(self, wine, exe, game):
        """Words after the program's name, with Japanese folder names on both sides."""
        done = wine.capture(exe, "--version")
        # Printed in the console's text mode, with Windows line ends.
        version = ("Quillbrook %s\r\n" % fixture.project_version()).encode()
        self.check("--version: exit status and output", (0, version),
                   (done.returncode, done.stdout))
        done = wine.capture(exe, "--frobnicate")
        self.check("an unknown option: exit status 2 and one line on standard error",
                   lambda shown: shown[0] == 2 and "不明なオプション「--frobnicate」" in shown[1]
                   and len(shown[1].strip().splitlines()) == 1,
                   (done.returncode, done.stderr.decode("utf-8", "replace")))

        unit_file = windows_path(game) + "\\weapon.dat"
        for form in ("csv", "json"):
            with open(os.path.join(ROOT, "tests", "e2e", "golden", "demo." + form), "rb") as f:
                golden = f.read()
            done = wine.capture(exe, "--export=" + form, unit_file)
            self.check("--export=%s to standard output: the same bytes as on Linux" % form,
                       (0, True), (done.returncode, done.stdout == golden))
            out = os.path.join(self.temp, "書き出し", "units." + form)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            done = wine.capture(exe, "--export=" + form, "--output=" + windows_path(out),
                                unit_file)
            written = open(out, "rb").read() if os.path.exists(out) else None
            self.check("--export=%s --output: the same bytes as on Linux" % form, (0, True),
                       (done.returncode, written == golden))
        done = wine.capture(exe, "--export=csv", windows_path(game) + "\\ない.dat")
        self.check("--export of a missing file: exit status 1, the message, nothing written",
                   lambda shown: shown[0] == 1 and UNIT_OPEN_FAILED in shown[1] and not shown[2],
                   (done.returncode, done.stderr.decode("utf-8", "replace"), done.stdout))
        # The file as typed, with the system's separators; the console's line end.
        typed = os.path.relpath(game, self.temp) + "/ない.dat"
        done = wine.capture(exe, "--export=csv", typed)
        line = "quillbrook: %s\\ない.dat: %s\r\n" % (os.path.relpath(game, self.temp),
                                                    UNIT_OPEN_FAILED)
        self.check("--export of a missing file: the file named as typed", (1, line),
                   (done.returncode, done.stderr.decode("utf-8", "replace")))
        done = wine.capture(exe, "-platform", "windows")
        self.check("an unknown option is quoted as typed", (2, True),
                   (done.returncode,
                    "不明なオプション「-platform」" in done.stderr.decode("utf-8", "replace")))
        # A folder opens its weapon.dat; the format's name in any letter case.
        with open(os.path.join(ROOT, "tests", "e2e", "golden", "demo.csv"), "rb") as f:
            golden = f.read()
        done = wine.capture(exe, "--export=CSV", windows_path(game))
        self.check("--export=CSV of the game folder: the same bytes as on Linux", (0, True),
                   (done.returncode, done.stdout == golden))
        # The weapon file is named as it is on disk, as the Linux build names it.
        renamed = os.path.join(self.temp, "大文字の名前", GAME_FOLDER)
        shutil.copytree(DEMO, renamed, ignore=shutil.ignore_patterns(".*"))
        os.rename(os.path.join(renamed, "warm.dat"), os.path.join(renamed, "Warm.Dat"))
        done = wine.capture(exe, "--export=Json", windows_path(renamed) + "\\weapon.dat")
        try:
            weapon_file = json.loads(done.stdout.decode("utf-8"))["weaponFile"]
        except ValueError:
            weapon_file = None
        self.check("--export=Json beside a Warm.Dat: weaponFile as on disk", (0, "Warm.Dat"),
                   (done.returncode, weapon_file))

        self.data_check(wine, exe)
        # --diff of the demo and its mod in a folder named as in the source tree: the bytes the
        # Linux build wrote into the golden files, in the three forms.
        pair = os.path.join(self.temp, "差分", "demo")
        shutil.copytree(DEMO, pair, ignore=shutil.ignore_patterns(".*"))
        for options, golden in (([], "demo_diff.md"), (["--export=csv"], "demo_diff.csv"),
                                (["--export=json"], "demo_diff.json")):
            with open(os.path.join(ROOT, "tests", "e2e", "golden", golden), "rb") as f:
                expected = f.read()
            done = wine.capture(exe, "--diff=" + windows_path(pair), *options,
                                windows_path(pair) + "\\mod")
            self.check("--diff %s: the same bytes as on Linux (%s)" % (" ".join(options), golden),
                       (0, True), (done.returncode, done.stdout == expected))

        # A file named after the program opens as soon as the window is up.
        wine.start(exe, "quillbrook-windows-file.log", unit_file)
        main = wine.wait_window(WINDOW_CAPTION, 60)
        wine.focus(main)
        time.sleep(0.5)
        self.check("started with the unit file: its first unit on show", "軽戦車ハヤテ",
                   wine.copy(5))
        wine.key("Escape")
        self.check("Esc ends the program started with a file", True, wine.wait_exit(15))
        wine.close_program()

    def data_check(self, wine, exe):
        """--check on the set of faults, typed relative to the folder the program starts in:
        the Linux build's findings, the file named with the system's separator."""
        shutil.copytree(FAULTS, os.path.join(self.temp, "faults"),
                        ignore=shutil.ignore_patterns(".*"))
        golden = {}
        for name in ("txt", "csv", "json"):
            with open(os.path.join(ROOT, "tests", "e2e", "golden", "faults." + name), "rb") as f:
                golden[name] = f.read()
        done = wine.capture(exe, "--check", "faults/weapon.dat")
        expected = golden["txt"].replace(b"faults/", b"faults\\")
        self.check("--check of the set of faults: exit status 3, the Linux build's findings",
                   (3, True), (done.returncode, done.stdout == expected))
        if done.stdout != expected:
            print("     shown: %s" % done.stdout.decode("utf-8", "replace"))
        for form in ("csv", "json"):
            done = wine.capture(exe, "--check", "--export=" + form, "faults\\weapon.dat")
            self.check("--check --export=%s: the same bytes as on Linux" % form, (3, True),
                       (done.returncode, done.stdout == golden[form]))

    def bench(self, data, runs=5):
        """Start to the shown window, and File > Open of the data set to its first unit's name
        copied from the list, under Wine; medians of several runs. The copy itself (a key
        press sent and the X clipboard read, each a process of its own) is measured alone too."""
        exe = self.unpack()
        starts, opens, copies = [], [], []
        with DesktopSession(self.artifacts, accessibility=False) as session:
            wine = WindowsDesktop(session, self.temp, self.artifacts)
            try:
                wine.boot()
                # The dialog starts in the data set's folder: the name alone opens it.
                wine.import_registry([
                    "Windows Registry Editor Version 5.00", "",
                    r"[HKEY_CURRENT_USER\Software\Tessarine\Quillbrook\InitData]",
                    '"LastDir"=%s' % reg_text(windows_path(os.path.abspath(data)) + "\\")])
                for run in range(runs):
                    started = time.monotonic()
                    wine.start(exe, "bench.log")
                    main = wine.wait_window(WINDOW_CAPTION, 60)
                    starts.append(time.monotonic() - started)
                    dialog = wine.open_file_menu(main)
                    wine.focus(dialog)
                    time.sleep(0.5)
                    sentinel = "<before %d>" % run
                    wine.set_clipboard(sentinel)
                    time.sleep(0.3)
                    # Return opens; the Ctrl+C behind it is handled once the open has ended.
                    started = time.monotonic()
                    wine.key("Return", "ctrl+c")
                    first = wait_until(lambda: (lambda t: t if t not in (None, sentinel)
                                                else None)(wine.clipboard()), 30, 0.005)
                    opens.append(time.monotonic() - started)
                    # The same Ctrl+C with nothing before it: what the measurement itself costs.
                    sentinel = "<idle %d>" % run
                    wine.set_clipboard(sentinel)
                    time.sleep(0.3)
                    started = time.monotonic()
                    wine.key("ctrl+c")
                    wait_until(lambda: (lambda t: t if t not in (None, sentinel) else None)(
                        wine.clipboard()), 30, 0.005)
                    copies.append(time.monotonic() - started)
                    if run == 0:
                        wine.screenshot("bench.png")
                        print("     first unit: %r" % first)
                    wine.focus(main)
                    wine.key("Escape")
                    wine.wait_exit(15)
                    wine.close_program()
            finally:
                wine.close_program()
                wine.stop_server()
        print("start to the shown window: median %.0f ms (%s)" % (
            statistics.median(starts) * 1000, ", ".join("%.0f" % (s * 1000) for s in starts)))
        for what, times in (("File > Open to the first unit copied", opens),
                            ("the copy alone, the program idle", copies)):
            print("%s: median %.0f ms (%s)" % (what, statistics.median(times) * 1000,
                                               ", ".join("%.0f" % (t * 1000) for t in times)))

    def close(self):
        shutil.rmtree(self.temp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--bench", metavar="DATA_DIR")
    args = parser.parse_args()
    require_programs(X_SERVER, {WINE: "wine64", WINESERVER: "wine64", "xdotool": "xdotool",
                                "xclip": "xclip", "import": "imagemagick",
                                "identify": "imagemagick", "convert": "imagemagick"})
    os.makedirs(args.artifacts, exist_ok=True)
    suite = Suite(os.path.abspath(args.zip), os.path.abspath(args.artifacts))
    try:
        if args.bench:
            suite.bench(args.bench)
            return 0
        try:
            suite.run()
        except Failure as failure:
            suite.check(str(failure), True, False)
    finally:
        suite.close()
    failed = suite.results.count(False)
    print("%d passed, %d failed" % (suite.results.count(True), failed))
    return 1 if failed or not suite.results else 0


if __name__ == "__main__":
    sys.exit(main())
