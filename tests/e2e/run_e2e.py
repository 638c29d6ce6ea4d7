#!/usr/bin/python3
"""End-to-end tests of the viewer: the real program in a private X server, driven by
keyboard and mouse as a player would, read back through the accessibility interface and from
screenshots.

    run_e2e.py --viewer build/quillbrook --drag-source build/e2e_drag_source \
               --artifacts build/e2e [--only NAME ...]

Prints one line per scenario, then "N passed, N failed"; exits non-zero when any failed.
A failed scenario keeps its screenshot (and the viewer's output) in the artifacts folder.
"""

import argparse
import configparser
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import demo_set  # noqa: E402
import fixture  # noqa: E402
import viewer  # noqa: E402
from session import ACCESSIBILITY, X_SERVER, DesktopSession, require_programs  # noqa: E402
from viewer import DriveError, Viewer, take_screenshot, wait_until  # noqa: E402

UNIT_OPEN_FAILED = "兵器データファイルのオープンに失敗しました"
WEAPON_OPEN_FAILED = "武器データファイルのオープンに失敗しました"
ABOUT_ITEM = "Quillbrook のﾊﾞｰｼﾞｮﾝ情報(A)..."  # as a screen reader says it: no "&"
ABOUT_CAPTION = "Quillbrook のﾊﾞｰｼﾞｮﾝ情報"
ABOUT_VERSION = "Quillbrook Version " + fixture.project_version()
SETTINGS_FILE = os.path.join("Tessarine", "Quillbrook.conf")
JAPANESE_FOLDER = "リアルタイム版大戦略パーフェクト1.0"


class Mismatch(AssertionError):
    pass


class Scenario:
    """What one scenario works with: its own viewer, settings home and findings."""

    def __init__(self, suite, name):
        self.suite = suite
        self.name = name
        self.problems = []
        self.viewers = []
        self.config_home = tempfile.mkdtemp(prefix="config-", dir=suite.temp)
        # What the windows keep between runs, one folder for each scenario's runs.
        self.state_home = tempfile.mkdtemp(prefix="state-", dir=suite.temp)
        self.last_screenshot = None
        self.documents = None

    # -- programs ----------------------------------------------------------------------------

    def start_viewer(self, arguments=(), cwd=None, focus=True, home=False):
        """With `home`, the viewer gets a home folder of its own, with a documents folder
        (self.documents) where the save dialog starts."""
        env = dict(self.suite.session.env, XDG_CONFIG_HOME=self.config_home,
                   XDG_STATE_HOME=self.state_home)
        if home:
            if self.documents is None:
                home_folder = tempfile.mkdtemp(prefix="home-", dir=self.suite.temp)
                self.documents = os.path.join(home_folder, "Documents")
                os.mkdir(self.documents)
            env["HOME"] = os.path.dirname(self.documents)
        log = os.path.join(self.suite.artifacts,
                           "%s.viewer%d.log" % (self.name, len(self.viewers) + 1))
        program = Viewer(self.suite.binary, env, cwd or self.suite.work, log, arguments)
        self.viewers.append(program)
        program.wait_started(focus=focus)
        return program

    def open_fixture(self, program):
        program.open_data_set(self.suite.unit_file)
        program.focus_main_window()
        self.expect_units(program, fixture.UNIT_NAMES, 0)

    def close(self):
        for program in self.viewers:
            status = program.close()
            if status is not None and status < 0:
                self.fail("the viewer was killed by signal %d" % -status)
            with open(program.log_path, "rb") as log:
                output = log.read().decode("utf-8", "replace")
            # The sanitizer build reports its findings there and may still exit normally.
            for marker in ("ERROR: AddressSanitizer", "runtime error:"):
                if marker in output:
                    self.fail("the viewer's output reports %r (%s)" % (marker, program.log_path))

    # -- findings ----------------------------------------------------------------------------

    def fail(self, text):
        self.problems.append(text)

    def expect(self, what, expected, shown):
        if expected != shown:
            self.fail("%s\n    expected: %r\n    shown:    %r" % (what, expected, shown))
            return False
        return True

    def stop_if_failed(self):
        if self.problems:
            raise Mismatch()

    def expect_units(self, program, names, selected):
        shown = wait_until(lambda: program.unit_list_entries() == names
                           and program.unit_list_selected() == [selected], 10)
        if not shown:
            self.expect("unit list entries", names, program.unit_list_entries())
            self.expect("selected unit list entry", [selected], program.unit_list_selected())

    def expect_sheet(self, program, expected, what):
        names = list(expected)
        shown = {}

        def matches():
            shown.update(program.read_sheet(names))
            return shown == expected
        # The fields change together, the drop-down lists one by one: wait for the whole sheet.
        if not wait_until(matches, 3):
            wrong = [name for name in names if shown[name] != expected[name]]
            lines = ["    %s: expected %r, shown %r" % (name, expected[name], shown[name])
                     for name in wrong[:30]]
            if len(wrong) > 30:
                lines.append("    ... and %d more" % (len(wrong) - 30))
            self.fail("%s: %d of %d fields differ\n%s" % (what, len(wrong), len(names),
                                                         "\n".join(lines)))

    def expect_picture(self, program, picture, what):
        """Frame 1236 on the screen: the picture centred, or cut around its centre, on black;
        all black when `picture` is None."""
        left, top, width, height = program.picture_client()
        if picture is None:
            source_x = source_y = dest_x = dest_y = copy_w = copy_h = 0
        else:
            source_x, dest_x, copy_w = _place(picture.width, width)
            source_y, dest_y, copy_h = _place(picture.height, height)

        def expected_at(x, y):
            if dest_x <= x < dest_x + copy_w and dest_y <= y < dest_y + copy_h:
                return picture.pattern(x - dest_x + source_x, y - dest_y + source_y)
            return (0, 0, 0)

        wrong = []

        def matches():
            shot = take_screenshot(program.env)
            self.last_screenshot = shot
            wrong.clear()
            for y in range(height):
                for x in range(width):
                    pixel = shot.at(left + x, top + y)
                    if pixel != expected_at(x, y):
                        wrong.append((x, y, expected_at(x, y), pixel))
            return not wrong
        if not wait_until(matches, 3, interval=0.2):
            placed = ("nothing drawn" if picture is None else
                      "%dx%d picture, its (%d, %d) at (%d, %d)" % (
                          picture.width, picture.height, source_x, source_y, dest_x, dest_y))
            self.fail("%s: %d of %d pixels of the %dx%d frame differ (expected: %s); "
                      "first ones:\n%s" % (
                          what, len(wrong), width * height, width, height, placed,
                          "\n".join("    at (%d, %d) expected %s shown %s" % item
                                    for item in wrong[:8])))

    def expect_message(self, program, text, what, back_to=None):
        """A message box showing `text`; closes it with its OK button's key, and gives the
        keyboard back to the main window or to `back_to`."""
        box = program.wait_dialog(lambda window: window.getRoleName() == "alert", 10)
        if not box:
            self.fail("%s: no message box appeared (expected %r)" % (what, text))
            return
        shown = Viewer.texts_in(box)
        matched = text(shown) if callable(text) else text in shown
        if not matched:
            self.fail("%s: the message box\n    expected: %r\n    shown:    %r" % (
                what, text if not callable(text) else text.__doc__, shown))
        program.dismiss(box, "Return", back_to)

    def settings(self):
        path = os.path.join(self.config_home, SETTINGS_FILE)
        if not os.path.exists(path):
            return None
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(path, encoding="utf-8")
        return {section: dict(parser[section]) for section in parser.sections()}


def _place(size, frame):
    """Source offset, destination offset and copied length along one axis."""
    if size > frame:
        return (size - frame) // 2, 0, frame
    return 0, (frame - size) // 2, size


# -- scenarios -------------------------------------------------------------------------------

SCENARIOS = []


def scenario(function):
    SCENARIOS.append(function)
    return function


@scenario
def opening_shows_every_unit_and_the_first_units_sheet(s):
    program = s.start_viewer()
    s.expect("unit list before anything is opened", [], program.unit_list_entries())
    s.expect("focus on the unit list at start", True, program.has_focus(viewer.UNIT_LIST))
    s.open_fixture(program)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 (軽歩兵)")
    for name, entries in fixture.LIST_ENTRIES.items():
        s.expect("entries of drop-down list %s" % name, entries, program.combo_entries(name))
    # A screen reader hears each drop-down list by its label, and the entry as what it shows.
    s.expect("the sheet's drop-down lists by name, with the entries they show",
             {name: fixture.SHEET_A[name] for name in fixture.LIST_ENTRIES},
             program.drop_downs())
    s.expect_picture(program, fixture.PICTURE_101, "picture 101 (100x60, centred)")


@scenario
def down_key_and_clicks_show_other_units(s):
    program = s.start_viewer()
    s.open_fixture(program)
    s.expect("focus on the unit list after opening", True, program.has_focus(viewer.UNIT_LIST))
    program.key("Down")
    s.expect_units(program, fixture.UNIT_NAMES, 1)
    s.expect_sheet(program, fixture.SHEET_B, "after Down: sheet of unit 2 (重戦車)")
    s.expect_picture(program, fixture.PICTURE_102, "picture 102 (400x300, cut to the frame)")

    # The second unit named 軽歩兵 shows its own line, not the first one's.
    program.click(*_centre(program.unit_list_item(3)))
    s.expect_units(program, fixture.UNIT_NAMES, 3)
    s.expect_sheet(program, fixture.SHEET_D, "after a click on entry 4: sheet of unit 4 (軽歩兵)")
    s.expect_picture(program, fixture.PICTURE_101, "picture 101 again")

    program.click(*_centre(program.unit_list_item(2)))
    s.expect_units(program, fixture.UNIT_NAMES, 2)
    s.expect_sheet(program, fixture.SHEET_C, "after a click on entry 3: sheet of unit 3 (偵察ヘリ)")
    s.expect_picture(program, None, "no picture 103: a black frame")

    # What is typed or ticked by hand is used by nothing: the next unit shows its own values.
    program.click(*_centre(program.control("名前")))
    program.replace_text(program.control("名前"), "typed")
    program.click(*_centre(program.control("特殊能力 隠蔽")))
    if not wait_until(lambda: program.value("特殊能力 隠蔽"), 3):
        s.fail("a click did not tick 特殊能力 隠蔽")
    program.click(*_centre(program.unit_list_item(0)))
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "after typing and ticking, sheet of unit 1")


def _names_range(low, high):
    def check(shown):
        return any(re.search(r"(?<!\d)%d(?!\d)" % low, text)
                   and re.search(r"(?<!\d)%d(?!\d)" % high, text) for text in shown)
    check.__doc__ = "a message naming %d and %d" % (low, high)
    return check


@scenario
def enter_with_a_field_out_of_range_shows_the_range_and_stays(s):
    program = s.start_viewer()
    # Right after start 編成 holds 0, below its range of 1 to 10.
    program.key("Return")
    s.expect_message(program, _names_range(1, 10), "Enter before anything is opened")
    s.expect("viewer still running after the message", True, program.running())

    s.open_fixture(program)
    # The message left the focus on 編成, where the arrow keys do not reach the list.
    program.click(*_centre(program.unit_list_item(1)))
    s.expect_sheet(program, fixture.SHEET_B, "sheet of unit 2 (編成 12)")
    program.key("Return")
    s.expect_message(program, _names_range(1, 10), "Enter with 編成 at 12")
    s.expect("viewer still running after the message", True, program.running())
    s.expect("focus on 編成 after the message", True,
             bool(wait_until(lambda: program.has_focus("編成"), 3)))
    s.expect_units(program, fixture.UNIT_NAMES, 1)
    s.expect_sheet(program, fixture.SHEET_B, "sheet after the message")


@scenario
def enter_with_every_field_in_range_ends_the_program(s):
    program = s.start_viewer()
    s.open_fixture(program)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1")
    program.key("Return")
    s.expect("the program ended after Enter", True, program.wait_exit(10))
    s.expect("no message box on the way out", [], [w.name for w in program.dialogs()]
             if program.running() else [])


@scenario
def esc_ends_the_program_at_once(s):
    program = s.start_viewer()
    s.open_fixture(program)
    program.key("Down")  # unit 2's 編成 is out of range: Esc does not look at it
    s.expect_sheet(program, fixture.SHEET_B, "sheet of unit 2")
    started = time.monotonic()
    program.key("Escape")
    ended = program.wait_exit(5)
    s.expect("the program ended after Esc", True, ended)
    if ended:
        s.expect("ended within 2 s", True, time.monotonic() - started < 2)


@scenario
def the_cancel_button_and_the_system_menus_close_end_the_program(s):
    program = s.start_viewer()
    s.open_fixture(program)
    program.click(*_centre(program.control("ｷｬﾝｾﾙ")))
    s.expect("the program ended after a click on ｷｬﾝｾﾙ", True, program.wait_exit(5))

    program = s.start_viewer()
    s.open_fixture(program)
    program.key("Down")  # out of range: closing does not look at it
    program.show_system_menu()
    program.key("c")
    s.expect("the program ended after the system menu's 閉じる", True, program.wait_exit(5))


@scenario
def the_about_box_opens_from_the_system_menu_and_closes_with_esc(s):
    program = s.start_viewer()
    s.open_fixture(program)
    program.key("Down")
    s.expect_sheet(program, fixture.SHEET_B, "sheet of unit 2")
    items = program.show_system_menu()
    # Minimise, close, a separator, then the item the window adds.
    s.expect("items of the system menu", ["最小化(N)", "閉じる(C)", "", ABOUT_ITEM],
             [item.split("\t")[0] for item in items])
    program.key("a")
    box = program.wait_dialog(lambda window: window.name == ABOUT_CAPTION, 5)
    if not box:
        s.fail("no About box; windows shown: %r" % [w.name for w in program.dialogs()])
        s.stop_if_failed()
    s.expect("the About box names the version", True, ABOUT_VERSION in Viewer.texts_in(box))
    program.dismiss(box, "Escape")
    s.expect("viewer still running after the About box", True, program.running())
    s.expect_units(program, fixture.UNIT_NAMES, 1)
    s.expect_sheet(program, fixture.SHEET_B, "sheet after the About box")
    s.expect_picture(program, fixture.PICTURE_102, "picture after the About box")


@scenario
def a_missing_weapon_file_keeps_the_earlier_data_set(s):
    program = s.start_viewer()
    s.open_fixture(program)
    program.key("Down")
    s.expect_sheet(program, fixture.SHEET_B, "sheet of unit 2")
    program.open_data_set(s.suite.unit_file_without_weapons)
    s.expect_message(program, WEAPON_OPEN_FAILED, "opening a folder without warm.dat")
    s.expect_units(program, fixture.UNIT_NAMES, 1)
    s.expect_sheet(program, fixture.SHEET_B, "sheet after the failed open")
    s.expect_picture(program, fixture.PICTURE_102, "picture after the failed open")
    # The earlier data set still works: the next unit comes from the first unit file.
    program.key("Down")
    s.expect_units(program, fixture.UNIT_NAMES, 2)
    s.expect_sheet(program, fixture.SHEET_C, "sheet of unit 3 after the failed open")
    program.key("Escape")
    program.wait_exit(5)
    folder = os.path.dirname(s.suite.unit_file_without_weapons) + os.sep
    s.expect("settings after the failed open", {"InitData": {
        "LastDir": folder,
        "SystemBitmapDir": s.suite.game + os.sep + "bmp" + os.sep,
        "UnitBitmapDir": s.suite.game + os.sep + "unit" + os.sep}}, s.settings())


@scenario
def a_typed_missing_file_name_shows_the_first_message(s):
    program = s.start_viewer()
    s.open_fixture(program)
    missing = os.path.join(s.suite.game, "nosuch.dat")
    program.open_data_set(missing)
    s.expect_message(program, UNIT_OPEN_FAILED, "opening %s" % missing)
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet after the failed open")
    # The next File > Open proposes the name that failed, in the folder it was typed in.
    dialog = program.start_file_open()
    name_box = Viewer.file_name_box(dialog)
    wait_until(lambda: viewer.text_of(name_box) == "nosuch.dat", 3)
    s.expect("name proposed by the next File > Open", "nosuch.dat", viewer.text_of(name_box))
    program.dismiss(dialog, "Escape")
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet after a cancelled File > Open")
    s.expect("settings after the failed open", s.suite.game + os.sep,
             (s.settings() or {}).get("InitData", {}).get("LastDir"))


@scenario
def a_game_folder_with_a_japanese_name_opens_and_is_remembered(s):
    program = s.start_viewer()
    dialog = program.start_file_open()
    # Japanese is not typed (that takes an input method): the folder is chosen in the
    # dialog's list of files, as a person without one would.
    name_box = Viewer.file_name_box(dialog)
    program.replace_text(name_box, s.suite.japanese_parent + os.sep)
    program.key("Return")
    if not wait_until(lambda: Viewer.file_dialog_folder(dialog) == s.suite.japanese_parent, 5):
        s.fail("the file dialog did not go to %s: it shows %r" % (
            s.suite.japanese_parent, Viewer.file_dialog_folder(dialog)))
        s.stop_if_failed()
    entry = wait_until(lambda: Viewer.file_dialog_entry(dialog, JAPANESE_FOLDER), 5)
    if not entry:
        s.fail("the file dialog does not list the folder %s" % JAPANESE_FOLDER)
        s.stop_if_failed()
    for _ in range(3):  # the first click after the pointer arrives can go astray
        program.double_click(*_centre(entry))
        if wait_until(lambda: Viewer.file_dialog_folder(dialog) == s.suite.japanese_game, 2):
            break
    else:
        s.fail("the file dialog did not go into %s: it shows %r" % (
            JAPANESE_FOLDER, Viewer.file_dialog_folder(dialog)))
        s.stop_if_failed()
    program.click(*_centre(name_box))
    program.replace_text(name_box, "weapon.dat")
    program.key("Return")
    program.wait_no_dialog(5)
    program.focus_main_window()
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1")
    s.expect_picture(program, fixture.PICTURE_101, "picture 101 from the Japanese folder")
    program.key("Escape")
    program.wait_exit(5)
    game = s.suite.japanese_game + os.sep
    s.expect("settings after opening the Japanese folder", {"InitData": {
        "LastDir": game,
        "SystemBitmapDir": game + "bmp" + os.sep,
        "UnitBitmapDir": game + "unit" + os.sep}}, s.settings())


@scenario
def settings_hold_the_folders_of_the_opened_data_set(s):
    program = s.start_viewer()
    s.expect("settings written at start", None, s.settings())
    s.open_fixture(program)
    program.key("Escape")
    program.wait_exit(5)
    game = s.suite.game + os.sep
    s.expect("settings after opening the game folder", {"InitData": {
        "LastDir": game,
        "SystemBitmapDir": game + "bmp" + os.sep,
        "UnitBitmapDir": game + "unit" + os.sep}}, s.settings())
    # The next run starts File > Open in that folder with "weapon.dat": Return opens it.
    program = s.start_viewer()
    dialog = program.start_file_open()
    s.expect("name proposed", "weapon.dat", viewer.text_of(Viewer.file_name_box(dialog)))
    program.key("Return")
    program.wait_no_dialog(5)
    program.focus_main_window()
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 opened from the last folder")


def _expect_folders(s, game, what, picture_folders=("bmp", "unit")):
    game += os.sep
    s.expect(what, {"InitData": {
        "LastDir": game,
        "SystemBitmapDir": game + picture_folders[0] + os.sep,
        "UnitBitmapDir": game + picture_folders[1] + os.sep}}, s.settings())


@scenario
def a_file_named_on_the_command_line_opens_at_start(s):
    program = s.start_viewer([s.suite.unit_file])
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 opened from the command line")
    s.expect_picture(program, fixture.PICTURE_101, "picture 101 opened from the command line")
    program.focus_main_window()
    program.key("Escape")
    program.wait_exit(5)
    _expect_folders(s, s.suite.game, "settings after opening from the command line")


@scenario
def a_relative_file_is_taken_from_the_current_folder(s):
    relative = os.path.relpath(s.suite.unit_file, s.suite.game_root)
    program = s.start_viewer([relative], cwd=s.suite.game_root)
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 opened as %s" % relative)
    program.focus_main_window()
    program.key("Escape")
    program.wait_exit(5)
    _expect_folders(s, s.suite.game, "settings after opening a relative file")


@scenario
def a_missing_file_on_the_command_line_shows_the_message_and_the_empty_sheet(s):
    missing = os.path.join(s.suite.game, "nosuch.dat")
    program = s.start_viewer([missing], focus=False)
    s.expect_message(program, UNIT_OPEN_FAILED, "starting with %s" % missing)
    s.expect("the viewer after the message", True, program.running())
    program.focus_main_window()
    s.expect("unit list after the failed start", [], program.unit_list_entries())
    s.expect_sheet(program, fixture.empty_sheet(), "sheet after the failed start")
    # File > Open proposes the name that failed, in its folder, as after a typed name.
    dialog = program.start_file_open()
    s.expect("name proposed after the failed start", "nosuch.dat",
             viewer.text_of(Viewer.file_name_box(dialog)))
    program.dismiss(dialog, "Escape")
    s.expect("LastDir after the failed start", s.suite.game + os.sep,
             (s.settings() or {}).get("InitData", {}).get("LastDir"))


@scenario
def a_game_folder_with_capital_names_shows_its_pictures(s):
    game = s.suite.capital_game
    program = s.start_viewer([os.path.join(game, "WEAPON.DAT")])
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 from the capital folder")
    s.expect_picture(program, fixture.PICTURE_101, "picture UNIT/101.BMP")
    program.focus_main_window()
    program.key("Down")
    s.expect_picture(program, fixture.PICTURE_102, "picture UNIT/102.BMP")
    program.key("Escape")
    program.wait_exit(5)
    _expect_folders(s, game, "settings after opening the capital folder", ("BMP", "UNIT"))


@scenario
def a_game_folder_named_on_the_command_line_opens_its_unit_file(s):
    # The capital folder's unit file is WEAPON.DAT: found as File > Open finds warm.dat.
    game = s.suite.capital_game
    program = s.start_viewer([game])
    s.expect_units(program, fixture.UNIT_NAMES, 0)
    s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 from the folder %s" % game)
    program.focus_main_window()
    dialog = program.start_file_open()
    s.expect("name proposed after opening the folder", "WEAPON.DAT",
             viewer.text_of(Viewer.file_name_box(dialog)))
    program.dismiss(dialog, "Escape")
    program.focus_main_window()
    program.key("Escape")
    program.wait_exit(5)
    _expect_folders(s, game, "settings after opening the folder", ("BMP", "UNIT"))


@scenario
def a_file_dragged_from_another_program_opens(s):
    program = s.start_viewer()
    env = dict(s.suite.session.env)
    source = subprocess.Popen([s.suite.drag_source, s.suite.unit_file], env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
    try:
        found = wait_until(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(source.pid)], env=env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split(), 10)
        if not found:
            s.fail("the drag source's window did not appear")
            s.stop_if_failed()
        # The source lies at the screen's top left corner; the file goes onto the name box.
        to_x, to_y = _centre(program.control("名前"))

        def pointer(*arguments):
            subprocess.run(["xdotool", *arguments], env=env, check=True)
        pointer("mousemove", "40", "30")
        time.sleep(0.3)
        pointer("mousedown", "1")
        time.sleep(0.3)
        for step in range(1, 11):  # a person's drag passes over the screen on its way
            pointer("mousemove", str(40 + (to_x - 40) * step // 10),
                    str(30 + (to_y - 30) * step // 10))
            time.sleep(0.05)
        time.sleep(0.3)
        pointer("mouseup", "1")
        ready, _, _ = select.select([source.stdout], [], [], 10)
        said = source.stdout.readline() if ready else b"(no answer)"
        s.expect("what the drop's target answered the drag source", "copy",
                 said.decode().strip())
        s.expect_units(program, fixture.UNIT_NAMES, 0)
        s.expect_sheet(program, fixture.SHEET_A, "sheet of unit 1 after the drop")
        s.expect_picture(program, fixture.PICTURE_101, "picture 101 after the drop")
    finally:
        if source.poll() is None:
            source.kill()
            source.wait()
    program.focus_main_window()
    program.key("Escape")
    program.wait_exit(5)
    _expect_folders(s, s.suite.game, "settings after the drop")


@scenario
def help_version_and_bad_options_print_and_end_without_a_window(s):
    # No display at all: asking for a window here would end the program with an error.
    env = {key: value for key, value in s.suite.session.env.items()
           if key not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
    env["XDG_CONFIG_HOME"] = s.config_home
    cases = [
        (["--version"], 0, "Quillbrook %s\n" % fixture.project_version(), ""),
        (["--help"], 0, lambda out: out.startswith("使い方: quillbrook [ファイル]"), ""),
        (["-h"], 0, lambda out: "--export" in out, ""),
        (["--frobnicate"], 2, "", lambda err: "不明なオプション「--frobnicate」" in err),
        # Quoted as typed: one dash is one dash.
        (["-platform", "xcb"], 2, "", lambda err: "不明なオプション「-platform」" in err),
        (["one.dat", "two.dat"], 2, "", lambda err: "ファイルは一つだけ" in err),
        (["--export=xml", "weapon.dat"], 2, "", lambda err: "「xml」" in err),
    ]
    for arguments, status, out, err in cases:
        done = subprocess.run([s.suite.binary, *arguments], env=env, cwd=s.suite.work,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        stdout = done.stdout.decode("utf-8", "replace")
        stderr = done.stderr.decode("utf-8", "replace")
        what = "quillbrook %s" % " ".join(arguments)
        s.expect("%s: exit status" % what, status, done.returncode)
        for name, text, expected in (("standard output", stdout, out),
                                     ("standard error", stderr, err)):
            ok = expected(text) if callable(expected) else text == expected
            if not ok:
                s.fail("%s: %s is %r" % (what, name, text))
        if status == 2 and len(stderr.strip().splitlines()) != 1:
            s.fail("%s: the error is not one line: %r" % (what, stderr))
    s.expect("settings written by the command line alone", None, s.settings())


# -- the unit table, the comparison and the reload -------------------------------------------

TABLE_CAPTION = "ユニット一覧"
TABLE_VIEW = "ユニット一覧表"
COMPARE_CAPTION = "比較"
COMPARE_VIEW = "比較表"
FILTER_BOX = "絞り込み"
SCOPE_BOX = "検索対象"
DIFFERENT_MARK = "≠"
# "21 件中 5 件", then "（選択 3 件）" while rows are selected.
COUNT_LINE = re.compile(r"^(\d+) 件中 (\d+) 件(?:（選択 \d+ 件）)?$")
DURABILITY_COLUMN = 8  # of a unit line


def _expect_soon(s, what, expected, probe, timeout=5):
    """Waits until probe() gives `expected`; a mismatch when it does not in time."""
    deadline = time.monotonic() + timeout
    while True:
        viewer.pump()
        try:
            shown = probe()
        except Exception:  # an object that went away between two calls
            shown = "(gone)"
        if shown == expected or time.monotonic() >= deadline:
            break
        time.sleep(0.05)
    return s.expect(what, expected, shown)


def _open_demo(s, program, unit_file=None):
    program.open_data_set(unit_file or s.suite.demo_unit_file)
    program.focus_main_window()
    s.expect_units(program, demo_set.NAMES, 0)
    s.stop_if_failed()


def _open_table(s, program, by_menu=False):
    """ユニット一覧 from 表示(V) or with Ctrl+L; gives the window and its table."""
    program.focus_main_window()
    if by_menu:
        window = program.menu_command("alt+v", "l", lambda: program.window_named(TABLE_CAPTION))
    else:
        program.key("ctrl+l")
        window = program.wait_window(TABLE_CAPTION)
    table = wait_until(lambda: Viewer.table_named(window, TABLE_VIEW), 5)
    if table is None:
        s.fail("the window %s shows no table %s" % (TABLE_CAPTION, TABLE_VIEW))
        s.stop_if_failed()
    program.focus(window)
    return window, table


def _shown_units(table):
    """The list indices of the rows, in the table's order (番号 counts from 1)."""
    return [int(text) - 1 for text in table.column("番号")]


def _count_line(window):
    """The count line's rows: "21 件中 5 件", without the selected rows' count."""
    for text in Viewer.texts_in(window):
        found = COUNT_LINE.match(text)
        if found:
            return "%s 件中 %s 件" % (found.group(1), found.group(2))
    return None


def _expect_rows(s, window, table, indices, what):
    """The table shows these units in this order, and the count line says so."""
    expected_line = "%d 件中 %d 件" % (demo_set.UNIT_COUNT, len(indices))
    if wait_until(lambda: _shown_units(table) == indices and
                  _count_line(window) == expected_line, 5):
        return True
    s.expect("%s: units in the table's order (list indices)" % what, indices,
             _shown_units(table))
    s.expect("%s: the count line" % what, expected_line, _count_line(window))
    return False


def _expect_sheet_of(s, program, index, what, changed=None):
    """The main window shows unit `index`: its list entry chosen, its values on the sheet."""
    s.expect_units(program, demo_set.NAMES, index)
    expected = {name: demo_set.value(index, name)
                for name in ("番号", "名前", "編成", "耐久", "ｶｳﾝﾄ", "価格")}
    expected.update(changed or {})
    s.expect_sheet(program, expected,
                   "%s: the sheet of unit %d (%s)" % (what, index, demo_set.NAMES[index]))


def _click_row(program, table, row, modifier=None):
    """A click on a row's 耐久 cell (番号 and 名前 lie under the view of the left columns)."""
    target = _centre(table.cell(row, table.column_of("耐久")))
    if modifier is None:
        program.click(*target)
        return
    subprocess.run(["xdotool", "keydown", modifier], env=program.env, check=True)
    try:
        program.click(*target)
    finally:
        subprocess.run(["xdotool", "keyup", modifier], env=program.env, check=True)


def _sort_by_clicks(program, table, column, clicks, beside=False):
    """Clicks on a column's header; every other click lands a few pixels beside the one
    before, as a person's would (two quick clicks on one spot are a double click)."""
    x, y, width, height = viewer.extents(table.header(column))
    for click in range(clicks):
        program.click(x + width // 2 + (width // 4 if (click % 2 == 1) != beside else 0),
                      y + height // 2)


def _focus_by_label(s, program, window, keys, control, name):
    """The label's mnemonic `keys` puts the focus on `control` (called `name` in messages)."""
    program.focus(window)
    program.key(keys)
    if not wait_until(lambda: viewer._states(control).contains(viewer.pyatspi.STATE_FOCUSED), 3):
        s.fail("%s did not put the focus on %s" % (keys.title(), name))
        s.stop_if_failed()


def _filter(s, program, window, text, paste=False):
    """Alt+F (the filter's label), then the text replaces what the filter held."""
    box = Viewer.find(window, "text", FILTER_BOX)
    _focus_by_label(s, program, window, "alt+f", box, FILTER_BOX)
    program.key("ctrl+a", "BackSpace")
    if not wait_until(lambda: viewer.text_of(box) == "", 3):
        s.fail("%s could not be emptied" % FILTER_BOX)
    if paste:
        program.paste(text)
        if not wait_until(lambda: viewer.text_of(box) == text, 3):
            s.fail("pasted %r, %s shows %r" % (text, FILTER_BOX, viewer.text_of(box)))
    elif text:
        program.type_into(box, text)


def _choose_scope(s, program, window, entry):
    """Alt+T (the label of where the filter looks), then the entry's name put over what the box
    holds and Return, as a player types it (pasted: typing Japanese needs an input method); the
    box completes the name and chooses its column."""
    combo = Viewer.find(window, "combo box", None)
    _focus_by_label(s, program, window, "alt+t", combo, SCOPE_BOX)
    program.key("ctrl+a")
    program.paste(entry)
    program.key("Return")
    if not wait_until(lambda: viewer._name(combo) == entry, 3):
        s.fail("%s never showed %r (it shows %r)" % (SCOPE_BOX, entry, viewer._name(combo)))
    s.stop_if_failed()


def _durability(index, changed=None):
    return (changed or {}).get(index, demo_set.number(index, "耐久"))


def _by_durability(descending=False, changed=None):
    """The list indices sorted by 耐久; ties in list order whichever the direction."""
    return sorted(range(demo_set.UNIT_COUNT), key=lambda i: (
        -_durability(i, changed) if descending else _durability(i, changed), i))


def _view_menu(s, program, what):
    """表示(V) opened by its key: its items (the key's text after a tab left out) and whether
    each can be chosen; closed again with Esc."""
    program.focus_main_window()
    items = [(name.split("\t")[0], enabled)
             for name, enabled in program.open_menu_with_states("alt+v")]
    program.key("Escape")
    if not wait_until(lambda: viewer._open_popups.get(program.process.pid, 0) == 0, 3):
        s.fail("%s: 表示 stayed open after Esc" % what)
    return items


@scenario
def the_view_menu_grays_what_cannot_be_done_yet(s):
    program = s.start_viewer()
    s.expect("表示 before anything is opened",
             [("ユニット一覧(L)...", False), ("武器一覧(W)...", False),
              ("比較(C)...", False), ("差分(D)...", False),
              ("データチェック(K)...", False),
              ("再読み込み(R)", False)],
             _view_menu(s, program, "before anything is opened"))
    # F5 with nothing open does nothing: once the menu that follows it has shown, no message
    # box stands, and the sheet is still empty.
    program.key("F5")
    _view_menu(s, program, "after F5")
    s.expect("windows after F5 with nothing open", [],
             [viewer._name(w) for w in program.dialogs()])
    s.expect("unit list after F5 with nothing open", [], program.unit_list_entries())
    _open_demo(s, program)
    s.expect("表示 with the demo set open and no table",
             [("ユニット一覧(L)...", True), ("武器一覧(W)...", True),
              ("比較(C)...", False), ("差分(D)...", True),
              ("データチェック(K)...", True),
              ("再読み込み(R)", True)],
             _view_menu(s, program, "with the demo set open"))
    # Two rows chosen in the table: 比較 can be chosen from the main window's menu too.
    window, table = _open_table(s, program)
    _click_row(program, table, 0)
    _click_row(program, table, 2, modifier="ctrl")
    _expect_soon(s, "rows selected", [0, 2], table.selected_rows)
    s.expect("表示 with two rows chosen in the table",
             [("ユニット一覧(L)...", True), ("武器一覧(W)...", True),
              ("比較(C)...", True), ("差分(D)...", True),
              ("データチェック(K)...", True),
              ("再読み込み(R)", True)],
             _view_menu(s, program, "with two rows chosen"))
    program.menu_command("alt+v", "c", lambda: program.window_named(COMPARE_CAPTION))
    compare = program.window_named(COMPARE_CAPTION)
    grid = wait_until(lambda: Viewer.table_named(compare, COMPARE_VIEW), 5)
    s.expect("the comparison's units, chosen from the main window's menu",
             [demo_set.NAMES[0], demo_set.NAMES[2]], grid.headers()[-2:] if grid else None)


@scenario
def the_unit_table_holds_the_exports_values(s):
    program = s.start_viewer()
    _open_demo(s, program)
    window, table = _open_table(s, program, by_menu=True)
    s.expect("the table's columns: the export's", demo_set.HEADERS, table.headers())
    s.stop_if_failed()
    _expect_rows(s, window, table, list(range(demo_set.UNIT_COUNT)), "opened")
    # Every cell read once, at the end: a view whose every cell was read over the bus takes
    # seconds of the program's time for each sort or filter that follows.
    s.expect("the table's values: the export's, unit by unit", demo_set.SHOWN_ROWS,
             table.rows())


@scenario
def the_unit_table_sorts_filters_and_follows_the_sheet(s):
    program = s.start_viewer()
    _open_demo(s, program)
    window, table = _open_table(s, program)
    everything = list(range(demo_set.UNIT_COUNT))
    _expect_rows(s, window, table, everything, "opened")
    # Ctrl+L on the main window raises the one table open.
    program.focus_main_window()
    program.key("ctrl+l")
    _expect_soon(s, "the table window active after a second Ctrl+L", True,
                 lambda: viewer._states(window).contains(viewer.pyatspi.STATE_ACTIVE))
    s.expect("windows named %s after a second Ctrl+L" % TABLE_CAPTION, 1,
             len(program.windows_named(TABLE_CAPTION)))
    program.focus(window)

    # A header clicked: up, down, and the list order again; ties in list order every time.
    for click, (order, indices) in enumerate((("ascending", _by_durability()),
                                              ("descending", _by_durability(descending=True)),
                                              ("list order", everything))):
        _sort_by_clicks(program, table, "耐久", 1, beside=click % 2 == 1)
        _expect_rows(s, window, table, indices, "耐久 clicked, %s" % order)
    s.stop_if_failed()

    # The same from the keyboard: the current column's menu (the menu key), 降順(D), 元の順(L).
    _click_row(program, table, 0)
    _expect_sheet_of(s, program, 0, "a click on the first row")
    items = program.open_menu("Menu")
    s.expect("the menu of the current column begins with the sort",
             ["昇順(A)", "降順(D)", "元の順(L)"], items[:3])
    program.key("d")
    _expect_rows(s, window, table, _by_durability(descending=True), "the menu key, 降順")
    program.open_menu("Menu")
    program.key("l")
    _expect_rows(s, window, table, everything, "the menu key, 元の順")

    # Sorted by 耐久, filtered on 名前 (where the filter looks at first).
    _sort_by_clicks(program, table, "耐久", 1)
    ascending = _by_durability()
    _filter(s, program, window, "戦車", paste=True)
    tanks = [i for i in ascending if "戦車" in demo_set.NAMES[i]]
    _expect_rows(s, window, table, tanks, "sorted by 耐久, 戦車 in 名前")
    # Full-width letters and capitals find the same units as the file's own text.
    _filter(s, program, window, "ｔｒａｃｋ", paste=True)
    _choose_scope(s, program, window, "移動型")
    on_tracks = [i for i in ascending if demo_set.value(i, "移動型").lower() == "track"]
    _expect_rows(s, window, table, on_tracks, "ｔｒａｃｋ in 移動型")
    # A range of numbers in a number column.
    _choose_scope(s, program, window, "耐久")
    _filter(s, program, window, "30-60")
    in_range = [i for i in ascending if 30 <= demo_set.number(i, "耐久") <= 60]
    _expect_rows(s, window, table, in_range, "耐久 30-60")
    _filter(s, program, window, ">=100")
    strong = [i for i in ascending if demo_set.number(i, "耐久") >= 100]
    _expect_rows(s, window, table, strong, "耐久 >=100")
    s.stop_if_failed()

    # A row chosen with the mouse, then with the keyboard: the sheet follows.
    _click_row(program, table, 1)
    _expect_sheet_of(s, program, strong[1], "a click on the table's second row")
    program.key("Down")
    _expect_sheet_of(s, program, strong[2], "Down in the table")
    # A unit chosen on the main window (by keys: the table lies over its list): its row
    # becomes the table's chosen one.
    program.focus_main_window()
    s.expect("focus on the main window's unit list", True, program.has_focus(viewer.UNIT_LIST))
    program.key(*["Up"] * (strong[2] - strong[0]))
    _expect_sheet_of(s, program, strong[0], "Up in the main window's list")
    _expect_soon(s, "the table's selected rows after a unit chosen on the main window", [0],
                 table.selected_rows)

    # Esc closes the window; the main window goes on with the unit chosen.
    program.focus(window)
    program.key("Escape")
    _expect_soon(s, "the table window after Esc", None,
                 lambda: program.window_named(TABLE_CAPTION))
    s.expect("the viewer after the table closed", True, program.running())
    program.focus_main_window()
    s.expect_units(program, demo_set.NAMES, strong[0])


FROZEN_VIEW = "ユニット一覧表の固定列"
SORT_ANSWER_LIMIT = 0.5  # seconds from the header click to the new order read back
# The sanitizers' build runs the same code several times slower.
SANITIZED_SLOWDOWN = 3


def _showing_named(window, name, described=False):
    """The first showing node of a window with this accessible name (and, if `described`, a
    description: a figure of 列の統計 is named by its label and tells its value so)."""
    for node in viewer._walk(window, 10):
        if viewer._name(node) == name and viewer.is_showing(node) and \
                (not described or node.description):
            return node
    return None


@scenario
def the_statistics_of_durability_and_a_value_chosen_from_them(s):
    program = s.start_viewer()
    _open_demo(s, program)
    window, table = _open_table(s, program)
    # 耐久's cell, its menu from the keyboard, 列の統計(I).
    _click_row(program, table, 0)
    wait_until(lambda: table.selected_rows() == [0], 5)
    program.open_menu("Menu")
    program.key("i")
    largest = wait_until(lambda: _showing_named(window, "最大", described=True), 5)
    if largest is None:
        s.fail("列の統計 showed no 最大")
        s.stop_if_failed()
    durability = [demo_set.number(i, "耐久") for i in range(demo_set.UNIT_COUNT)]
    _expect_soon(s, "最大 of 耐久: the export's largest", str(max(durability)),
                 lambda: largest.description)
    histogram = _showing_named(window, "ヒストグラム")
    s.expect("the histogram's description gives the largest value's bin", True,
             histogram is not None and "%d: " % max(durability) in histogram.description)
    # 値の内訳 by its label's key, its first value (the most frequent, the smallest of a tie)
    # chosen with Enter: the table shows the units of exactly that value.
    counts = {value: durability.count(value) for value in durability}
    first = min(counts, key=lambda value: (-counts[value], value))
    values = _showing_named(window, "値の内訳")
    _focus_by_label(s, program, window, "alt+v", values, "値の内訳")
    program.key("Home", "Return")
    _expect_soon(s, "the count line after %d chosen in 値の内訳" % first,
                 "%d 件中 %d 件" % (demo_set.UNIT_COUNT, counts[first]),
                 lambda: _count_line(window))
    box = Viewer.find(window, "text", FILTER_BOX)
    s.expect("the filter after the value chosen", "=%d" % first, viewer.text_of(box))
    # Chosen again, the filter before (none) comes back; Esc closes the panel, not the window.
    program.key("Return")
    _expect_soon(s, "the count line after the value chosen again",
                 "%d 件中 %d 件" % (demo_set.UNIT_COUNT, demo_set.UNIT_COUNT),
                 lambda: _count_line(window))
    program.key("Escape")
    _expect_soon(s, "列の統計 closed by Esc", None, lambda: _showing_named(window, "値の内訳"))
    s.expect("the table's window stays open", True, program.window_named(TABLE_CAPTION) is not None)


@scenario
def a_screen_reader_that_read_every_cell_sorts_at_once(s):
    """A screen reader reading the table reads every cell of it over the accessibility bus;
    a header click after that must not leave the program without an answer: the new order
    reads back within half a second."""
    program = s.start_viewer()
    _open_demo(s, program)
    window, table = _open_table(s, program)
    _expect_rows(s, window, table, list(range(demo_set.UNIT_COUNT)), "opened")
    s.stop_if_failed()
    frozen = Viewer.table_named(window, FROZEN_VIEW)
    for read in (table, frozen):
        if read is not None:
            read.rows()
    x, y, width, height = viewer.extents(table.header("耐久"))
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)],
                   env=program.env, check=True)
    time.sleep(0.3)
    expected = _by_durability()
    started = time.monotonic()
    subprocess.run(["xdotool", "click", "1"], env=program.env, check=True)
    answered = None
    while time.monotonic() - started < 30:
        try:
            if _shown_units(table) == expected:
                answered = time.monotonic() - started
                break
        except Exception:  # a cell that went away between two calls
            pass
    if answered is None:
        s.fail("the table never read back sorted by 耐久 within 30 s of the click")
        return
    print("  the header click to the new order read back: %d ms" % (answered * 1000),
          flush=True)
    limit = SORT_ANSWER_LIMIT * (SANITIZED_SLOWDOWN if s.suite.sanitized else 1)
    if answered > limit:
        s.fail("the header click took %d ms to read back sorted (at most %d ms)" % (
            answered * 1000, limit * 1000))
    _expect_rows(s, window, table, expected, "耐久 clicked after every cell was read")


def _section_row(row):
    """A section row of the comparison: its group's name in the group column and in 項目,
    nothing else."""
    return row[0] != "" and row[0] == row[1] and all(text == "" for text in row[2:])


@scenario
def three_units_compared_side_by_side(s):
    program = s.start_viewer()
    _open_demo(s, program)
    window, table = _open_table(s, program)
    # The first and the last unit share a name and differ in some values; the third holds the
    # largest 耐久 of the set.
    durabilities = [demo_set.number(u, "耐久") for u in range(demo_set.UNIT_COUNT)]
    first, second = 0, demo_set.UNIT_COUNT - 1
    third = durabilities.index(max(durabilities))
    units = sorted([first, second, third])  # as the table shows them, in list order
    _click_row(program, table, first)
    _expect_sheet_of(s, program, first, "the first row clicked")
    for unit in (third, second):
        _click_row(program, table, unit, modifier="ctrl")
    _expect_soon(s, "rows selected", units, table.selected_rows)
    s.stop_if_failed()
    program.focus(window)
    program.key("alt+c")
    compare = program.wait_window(COMPARE_CAPTION)
    program.focus(compare)
    grid = wait_until(lambda: Viewer.table_named(compare, COMPARE_VIEW), 5)
    if grid is None:
        s.fail("the comparison shows no table %s" % COMPARE_VIEW)
        s.stop_if_failed()
    headers = grid.headers()
    s.expect("the comparison's last columns: the units' names",
             [demo_set.NAMES[u] for u in units], headers[-3:])
    every_row = grid.rows()
    value_at = headers.index("項目")
    mark_at = headers.index("違い")
    # Each group under a section row of its name, the rows of the values below it.
    sections = [row[value_at] for row in every_row if _section_row(row)]
    s.expect("the comparison's first sections", ["基本", "クラス", "武器1"], sections[:3])
    value_rows = [r for r, row in enumerate(every_row) if not _section_row(row)]
    rows = [every_row[r] for r in value_rows]
    # One row per value of the export, each unit's value as the table shows it; a row whose
    # values differ carries the mark, and only such a row.
    s.expect("the comparison's rows: the export's values",
             [[name] + [demo_set.shown(demo_set.value(u, name)) for u in units]
              for name in demo_set.HEADERS],
             [[row[value_at]] + row[-3:] for row in rows])
    wrong_marks = [row[value_at] for row in rows
                   if (row[mark_at] != "") != (len(set(row[-3:])) > 1)]
    s.expect("rows whose mark does not say whether the values differ", [], wrong_marks)
    # 耐久: the spread, and 最大 and 最小 beside the values, in the cells' descriptions.
    at = next(r for r in value_rows if every_row[r][value_at] == "耐久")
    values = [durabilities[u] for u in units]
    s.expect("the spread of 耐久", str(max(values) - min(values)), every_row[at][mark_at])
    first_unit = len(headers) - 3
    s.expect("最大 and 最小 of 耐久",
             ["最大" if v == max(values) else "最小" if v == min(values) else "" for v in values],
             [grid.cell(at, first_unit + i).description for i in range(3)])
    name_row = next(row for row in rows if row[value_at] == "名前")
    s.expect("the mark of 名前", DIFFERENT_MARK if len(set(name_row[-3:])) > 1 else "",
             name_row[mark_at])
    differing = [row[value_at] for row in rows if len(set(row[-3:])) > 1]
    s.expect("the units differ somewhere", True, len(differing) > 0)
    s.stop_if_failed()

    # 違いのみ(D): the rows that are equal hide; off again, every row is back.
    program.key("alt+d")
    _expect_soon(s, "rows shown with 違いのみ", differing,
                 lambda: [every_row[r][value_at] for r in grid.shown_rows()
                          if not _section_row(every_row[r])])
    program.key("alt+d")
    _expect_soon(s, "rows shown with 違いのみ off", len(every_row),
                 lambda: len(grid.shown_rows()))
    program.key("Escape")
    _expect_soon(s, "the comparison after Esc", None,
                 lambda: program.window_named(COMPARE_CAPTION))
    s.expect("the table after the comparison closed", True,
             program.window_named(TABLE_CAPTION) is not None)

    # 色分け(H) in the table: each 耐久 says where it stands among the rows shown.
    program.focus(window)
    program.key("alt+h")
    column = table.column_of("耐久")
    order = sorted(set(durabilities), reverse=True)

    def standing(value):
        if value == order[0]:
            return "最大"
        if value == order[-1]:
            return "最小"
        above = sum(1 for d in durabilities if d > value)
        return "大きい方から %d 番目（%d 件中）" % (above + 1, len(durabilities))
    probe = [third, durabilities.index(min(durabilities)), first]
    _expect_soon(s, "the descriptions of 耐久 with 色分け", [standing(durabilities[u]) for u in probe],
                 lambda: [table.cell(u, column).description for u in probe])
    s.expect("the text of the largest 耐久 with 色分け", str(max(durabilities)),
             viewer._name(table.cell(third, column)))


def _save_dialog(program):
    for dialog in program.dialogs():
        if viewer._name(dialog) not in (TABLE_CAPTION, COMPARE_CAPTION) and \
                viewer._role(dialog) != "alert":
            return dialog
    return None


def _start_writing(s, program, window):
    """書き出し(E) by its key; gives the save dialog."""
    program.focus(window)
    program.key("alt+e")
    dialog = wait_until(lambda: _save_dialog(program), 10)
    if dialog is None:
        s.fail("書き出し showed no dialog")
        s.stop_if_failed()
    program.focus(dialog)
    return dialog


def _write_through(s, program, dialog, path):
    name_box = Viewer.file_name_box(dialog)
    if not wait_until(lambda: viewer._states(name_box).contains(viewer.pyatspi.STATE_FOCUSED),
                      5):
        program.click(*_centre(name_box))
    program.replace_text(name_box, path)
    program.key("Return")


def _written_through(s, program, dialog, path):
    """The bytes of the file the save dialog writes at `path` once it has closed."""
    _write_through(s, program, dialog, path)
    if not wait_until(lambda: _save_dialog(program) is None and os.path.exists(path), 10):
        s.fail("the save dialog stayed open or wrote nothing at %s" % path)
        s.stop_if_failed()
    with open(path, "rb") as f:
        return f.read()


@scenario
def the_shown_table_is_written_through_the_save_dialog(s):
    program = s.start_viewer(home=True)
    _open_demo(s, program)
    window, table = _open_table(s, program)
    _sort_by_clicks(program, table, "耐久", 2)
    descending = _by_durability(descending=True)
    _filter(s, program, window, "戦車", paste=True)
    shown = [i for i in descending if "戦車" in demo_set.NAMES[i]]
    _expect_rows(s, window, table, shown, "耐久 descending, 戦車 in 名前")
    s.stop_if_failed()

    dialog = _start_writing(s, program, window)
    s.expect("the folder the save dialog starts in", s.documents,
             Viewer.file_dialog_folder(dialog))
    # Into the data set's folder: refused, with the path named, nothing written.
    refused = os.path.join(os.path.dirname(s.suite.demo_unit_file), "units.csv")
    _write_through(s, program, dialog, refused)

    def names_it(texts):
        return any(refused in text for text in texts)
    names_it.__doc__ = "a message naming %s" % refused
    s.expect_message(program, names_it, "writing into the data set's folder", back_to=window)
    s.expect("a file written into the data set's folder", False, os.path.exists(refused))

    # Into the documents folder: the export's CSV of the rows shown, in their order.
    dialog = wait_until(lambda: _save_dialog(program), 1) or _start_writing(s, program, window)
    program.focus(dialog)
    data = _written_through(s, program, dialog, os.path.join(s.documents, "units.csv"))
    s.expect("the written CSV: the export's lines of the shown units, in the shown order",
             demo_set.written_csv(shown).decode("utf-8"), data.decode("utf-8", "replace"))

    # The JSON kind of file chosen in the dialog: the export's JSON of the same units.
    dialog = _start_writing(s, program, window)
    kind = wait_until(lambda: next((box for box in Viewer.find_all(dialog, "combo box")
                                    if viewer._name(box).startswith("CSV")), None), 5)
    if kind is None:
        s.fail("the save dialog offers no CSV kind of file")
        s.stop_if_failed()
    program.click(*_centre(kind))
    program.key("Down", "Return")
    if not wait_until(lambda: viewer._name(kind).startswith("JSON"), 5):
        s.fail("the kind of file stayed %r" % viewer._name(kind))
        s.stop_if_failed()
    data = _written_through(s, program, dialog, os.path.join(s.documents, "units.json"))
    s.expect("the written JSON: the export's objects of the shown units, in the shown order",
             demo_set.written_json(shown).decode("utf-8"), data.decode("utf-8", "replace"))
    s.expect("files left in the documents folder", ["units.csv", "units.json"],
             sorted(os.listdir(s.documents)))


@scenario
def a_changed_unit_file_is_read_again_with_f5(s):
    # A copy outside the watched game folders: the test plays the player's editor on it.
    folder = os.path.join(s.suite.temp, "mods", "demo")
    unit_file = demo_set.copy_to(folder)
    program = s.start_viewer()
    _open_demo(s, program, unit_file)
    chosen = 4
    program.click(*_centre(program.unit_list_item(chosen)))
    _expect_sheet_of(s, program, chosen, "before the change")
    window, table = _open_table(s, program)
    _sort_by_clicks(program, table, "耐久", 1)
    _expect_rows(s, window, table, _by_durability(), "sorted by 耐久")
    # Two rows compared: the comparison closes with the reload.
    _click_row(program, table, 0)
    _click_row(program, table, 1, modifier="shift")
    program.focus(window)
    program.key("alt+c")
    program.wait_window(COMPARE_CAPTION)
    chosen = _by_durability()[1]  # the click on the second row chose its unit last
    _expect_sheet_of(s, program, chosen, "the second row chosen")
    s.stop_if_failed()

    # The player's editor changes 耐久 of the unit on show and saves the file.
    demo_set.set_unit_column(unit_file, chosen, DURABILITY_COLUMN, "254")
    program.focus_main_window()
    program.key("F5")
    _expect_sheet_of(s, program, chosen, "after F5", {"耐久": "254"})
    _expect_soon(s, "the comparison after F5", None,
                 lambda: program.window_named(COMPARE_CAPTION))
    # The table holds the new values and keeps its sort: the changed unit moves down.
    resorted = _by_durability(changed={chosen: 254})
    _expect_rows(s, window, table, resorted, "after F5, still sorted by 耐久")
    row = resorted.index(chosen)
    _expect_soon(s, "耐久 of the changed unit in the table", "254",
                 lambda: viewer._name(table.cell(row, table.column_of("耐久"))))

    # A reload that fails (warm.dat gone): File > Open's message, and everything stays.
    hidden = os.path.join(folder, "warm.bak")
    os.rename(os.path.join(folder, demo_set.WEAPON_FILE), hidden)
    program.focus_main_window()
    program.key("F5")
    s.expect_message(program, WEAPON_OPEN_FAILED, "F5 without warm.dat")
    _expect_sheet_of(s, program, chosen, "after the failed reload", {"耐久": "254"})
    _expect_rows(s, window, table, resorted, "after the failed reload")
    os.rename(hidden, os.path.join(folder, demo_set.WEAPON_FILE))

    # A shorter unit file: the index on show is gone, unit 0 is chosen.
    lines = demo_set.unit_file_lines(unit_file)
    demo_set.write_unit_file_lines(unit_file, lines[:1 + 3] + [b""])
    program.focus_main_window()
    program.key("F5")
    s.expect_units(program, demo_set.NAMES[:3], 0)
    _expect_soon(s, "rows of the table after the list got shorter", 3, table.row_count)


CHECK_CAPTION = "データチェック"
CHECK_VIEW = "データチェックの結果"
FAULTS = os.path.join(demo_set.ROOT, "samples", "faults")


def _check_counts(window):
    """The counts above the findings ("エラー 3・警告 19・情報 3")."""
    for text in Viewer.texts_in(window):
        if text.startswith("エラー ") and "・警告 " in text:
            return text
    return None


@scenario
def the_data_check_finds_the_faults_and_loses_a_fixed_one_after_f5(s):
    # A copy outside the watched game folders: the test plays the modder's editor on it.
    folder = os.path.join(s.suite.temp, "mods", "faults")
    shutil.copytree(FAULTS, folder)
    unit_file = os.path.join(folder, "weapon.dat")
    program = s.start_viewer()
    program.open_data_set(unit_file)
    program.focus_main_window()
    window = program.menu_command("alt+v", "k", lambda: program.window_named(CHECK_CAPTION))
    table = wait_until(lambda: Viewer.table_named(window, CHECK_VIEW), 5)
    if table is None:
        s.fail("the window %s shows no table %s" % (CHECK_CAPTION, CHECK_VIEW))
        s.stop_if_failed()
    _expect_soon(s, "the counts above the findings", "エラー 3・警告 19・情報 3",
                 lambda: _check_counts(window))
    s.expect("the columns", ["重要度", "ファイル", "行", "列番号", "名前", "項目", "内容"], table.headers())
    _expect_soon(s, "the findings", 25, table.row_count)
    s.stop_if_failed()
    names = table.column("名前")
    lines = table.column("行")

    # A finding chosen with the mouse, the next with the keyboard: the sheet shows its unit.
    row = names.index("自走砲アラシ")
    program.focus(window)
    program.click(*_centre(table.cell(row, table.column_of("内容"))))
    s.expect_sheet(program, {"名前": "自走砲アラシ"}, "a click on a finding of 自走砲アラシ")
    after = next(r for r in range(row, len(names)) if names[r] != "自走砲アラシ")
    program.key(*["Down"] * (after - row))
    s.expect_sheet(program, {"名前": names[after]}, "Down to the next unit's finding")

    # 警告(W) hides the warnings: the errors and the notes stay.
    program.focus(window)
    program.key("alt+w")
    _expect_soon(s, "findings without the warnings", 6, table.row_count)
    program.key("alt+w")
    _expect_soon(s, "findings with the warnings again", 25, table.row_count)

    # The modder fixes 編成 and 価格 of 試作戦車ミカヅキ (line 6) in an editor; F5 checks again.
    s.expect("the findings of line 6 before the fix", 2,
             sum(1 for n, l in zip(names, lines) if n == "試作戦車ミカヅキ" and l == "6"))
    with open(unit_file, "rb") as f:
        data = f.read()
    data = data.replace(b",11,40,12,0,1,", b",10,40,12,0,1,").replace(b",120000,", b",4500,")
    with open(unit_file, "wb") as f:
        f.write(data)
    program.focus(window)
    program.key("F5")
    _expect_soon(s, "the counts after the fix and F5", "エラー 3・警告 17・情報 3",
                 lambda: _check_counts(window))
    _expect_soon(s, "the findings after the fix and F5", 23, table.row_count)
    s.expect("a finding of 試作戦車ミカヅキ after the fix", False,
             "試作戦車ミカヅキ" in table.column("名前"))
    # Esc closes it; the main window goes on.
    program.key("Escape")
    _expect_soon(s, "the window after Esc", None, lambda: program.window_named(CHECK_CAPTION))
    s.expect("the viewer after the window closed", True, program.running())


DIFF_CAPTION = "差分"
DIFF_UNITS_VIEW = "ユニットの差分表"
DIFF_CHOOSE_TITLE = "変更前の兵器データファイルの選択"
DIFF_COLUMNS = ["状態", "位置", "番号", "名前", "項目", "変更前", "変更後"]
GOLDEN_NOTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "demo_diff.md")


def _counts_in(window):
    return [text for text in Viewer.texts_in(window)
            if text.startswith("ユニット: ") or text.startswith("武器: ")]


def _mod_on_show_and_diff(s, folder):
    """Copies of the demo and of its mod (outside the watched game folders, so that a test may
    edit them), the mod opened, then 表示 > 差分 by its keys with the demo typed into the file
    dialog; gives the program, the mod's unit file, the demo's and 差分's window."""
    mods = os.path.join(s.suite.temp, folder)
    before = demo_set.copy_to(os.path.join(mods, "demo"))
    mod = os.path.join(mods, "mod")
    os.makedirs(mod)
    for name in (demo_set.UNIT_FILE, demo_set.WEAPON_FILE):
        shutil.copy(os.path.join(demo_set.SAMPLES, "mod", name), os.path.join(mod, name))
    after = os.path.join(mod, demo_set.UNIT_FILE)
    program = s.start_viewer(home=True)
    program.open_data_set(after)
    program.focus_main_window()
    if not wait_until(lambda: program.unit_list_selected() == [0], 10):
        s.fail("the mod did not open")
        s.stop_if_failed()
    dialog = program.menu_command(
        "alt+v", "d", lambda: program.wait_dialog(lambda w: viewer._name(w) == DIFF_CHOOSE_TITLE, 1))
    program.focus(dialog)
    name_box = Viewer.file_name_box(dialog)
    wait_until(lambda: viewer._states(name_box).contains(viewer.pyatspi.STATE_FOCUSED), 5)
    program.replace_text(name_box, before)
    program.key("Return")
    return program, after, before, program.wait_window(DIFF_CAPTION)


@scenario
def what_a_mod_changed_through_the_view_menu_and_the_keyboard(s):
    program, after, before, window = _mod_on_show_and_diff(s, "diff")
    table = wait_until(lambda: Viewer.table_named(window, DIFF_UNITS_VIEW), 5)
    if table is None:
        s.fail("the window %s shows no table %s" % (DIFF_CAPTION, DIFF_UNITS_VIEW))
        s.stop_if_failed()
    _expect_soon(s, "the counts", ["ユニット: 変更 5・追加 1・削除 1（変更なし 15）",
                                   "武器: 変更 2・追加 1・削除 1（変更なし 26）"],
                 lambda: _counts_in(window))
    s.expect("the columns", DIFF_COLUMNS, table.headers())
    s.expect("the first changed value", ["変更", "1", "1", "軽戦車ハヤテ", "耐久", "40", "45"],
             table.rows()[0] if table.row_count() else None)
    s.stop_if_failed()

    # 武器の値を含める unticked by its key: only what changed in the unit lines.
    program.focus(window)
    program.key("alt+w")
    _expect_soon(s, "the counts unticked", "ユニット: 変更 2・追加 1・削除 1（変更なし 18）",
                 lambda: _counts_in(window)[0])
    _expect_soon(s, "the names of the rows unticked",
                 ["軽戦車ハヤテ", "自走砲アラシ", "偵察車ツムジ*改*", "重戦車ゴウライ"],
                 lambda: table.column("名前"))
    # F8 from unit to unit; a unit of the set on show is chosen on the sheet, a removed one not.
    program.focus(window)
    for presses, name, sheet in ((1, "軽戦車ハヤテ", [0]), (1, "自走砲アラシ", [0]),
                                 (1, "偵察車ツムジ*改*", [3])):
        program.key("F8")
        _expect_soon(s, "the row after F8 (%s)" % name, [name],
                     lambda: [table.column("名前")[r] for r in table.selected_rows()])
        _expect_soon(s, "the sheet after F8 (%s)" % name, sheet, program.unit_list_selected)
    program.key("shift+F8")
    _expect_soon(s, "the row after Shift+F8", ["自走砲アラシ"],
                 lambda: [table.column("名前")[r] for r in table.selected_rows()])
    program.key("alt+w")
    _expect_soon(s, "the counts ticked again", "ユニット: 変更 5・追加 1・削除 1（変更なし 15）",
                 lambda: _counts_in(window)[0])
    s.stop_if_failed()

    # 書き出し: the change notes (the first type) through the save dialog, read back.
    program.focus(window)
    program.key("alt+e")
    save = wait_until(lambda: next((d for d in program.dialogs() if viewer._name(d) not in (
        DIFF_CAPTION, TABLE_CAPTION) and viewer._role(d) != "alert"), None), 10)
    if save is None:
        s.fail("書き出し showed no dialog")
        s.stop_if_failed()
    program.focus(save)
    s.expect("the folder the save dialog starts in", s.documents, Viewer.file_dialog_folder(save))
    notes = os.path.join(s.documents, "notes.md")
    _write_through(s, program, save, notes)
    if not wait_until(lambda: os.path.exists(notes), 10):
        s.fail("the change notes were not written")
        s.stop_if_failed()
    with open(GOLDEN_NOTES, "rb") as f:
        golden = f.read()
    with open(notes, "rb") as f:
        s.expect("the written change notes", golden.decode("utf-8"), f.read().decode("utf-8"))

    # The mod's 耐久 of its first unit edited on disk; F5 in the window reads it again.
    demo_set.set_unit_column(after, 0, DURABILITY_COLUMN, "50")
    program.focus(window)
    program.key("F5")
    _expect_soon(s, "the first changed value after F5",
                 ["変更", "1", "1", "軽戦車ハヤテ", "耐久", "40", "50"], lambda: table.rows()[0])


MARK_COLUMN = "変更"


@scenario
def the_unit_table_marks_what_the_mod_changed(s):
    program, _, _, diff = _mod_on_show_and_diff(s, "marks")
    if not wait_until(lambda: Viewer.table_named(diff, DIFF_UNITS_VIEW), 5):
        s.fail("差分 opened no table")
        s.stop_if_failed()
    # ユニット一覧 marks the same pair: the first unit's 耐久 says what it was.
    window, table = _open_table(s, program)
    _expect_soon(s, "the mark column", MARK_COLUMN, lambda: table.headers()[-1])
    _expect_soon(s, "a changed cell's description", "変更前: 40",
                 lambda: table.cell(0, table.column_of("耐久")).description)
    s.expect("an unchanged cell's description", "",
             table.cell(0, table.column_of("編成")).description)
    s.expect("the added unit's mark", "追加", table.column(MARK_COLUMN)[-1])
    # 変更のみ by its key: the changed and added rows alone, the count line says how many.
    program.focus(window)
    program.key("alt+m")
    _expect_soon(s, "the rows under 変更のみ",
                 ["軽戦車ハヤテ", "中戦車イカヅチ", "偵察車ツムジ*改*", "輸送ヘリアマツバメ",
                  "軽戦車ハヤテ", "重戦車ゴウライ"], lambda: table.column("名前"))
    s.expect("their marks", ["変更"] * 5 + ["追加"], table.column(MARK_COLUMN))
    _expect_soon(s, "the count line", "21 件中 6 件（選択 1 件）・変更 5・追加 1・移動 0・削除 1",
                 lambda: _count_text(window))
    # F8 from the sheet's unit to the next changed one, chosen on the sheet too.
    program.key("F8")
    _expect_soon(s, "the sheet after F8", [1], program.unit_list_selected)


@scenario
def the_game_folder_is_left_exactly_as_it_was(s):
    after = fixture.snapshot(s.suite.game_root)
    before = s.suite.game_snapshot
    s.expect("files created in the game folder", [], sorted(set(after) - set(before)))
    s.expect("files removed from the game folder", [], sorted(set(before) - set(after)))
    s.expect("files whose bytes changed", [],
             sorted(name for name in before if name in after and before[name] != after[name]))




def _count_text(window):
    """The whole count line, the selected rows' count and what follows it too."""
    for text in Viewer.texts_in(window):
        if " 件中 " in text:
            return text
    return None


@scenario
def the_windows_remember_through_a_close_and_the_next_run(s):
    program = s.start_viewer()
    _open_demo(s, program)
    window, table = _open_table(s, program)
    _filter(s, program, window, "戦車", paste=True)
    tanks = [i for i in range(demo_set.UNIT_COUNT) if "戦車" in demo_set.NAMES[i]]
    _expect_rows(s, window, table, tanks, "戦車 in 名前")
    s.stop_if_failed()
    # Three rows chosen: the count line says so.
    _click_row(program, table, 0)
    _click_row(program, table, 1, "ctrl")
    _click_row(program, table, 2, "ctrl")
    _expect_soon(s, "the count line with three rows chosen",
                 "%d 件中 %d 件（選択 3 件）" % (demo_set.UNIT_COUNT, len(tanks)),
                 lambda: _count_text(window))
    # Closed and opened again: the filter is still there.
    program.focus(window)
    program.key("Escape")
    _expect_soon(s, "the table after Esc", None, lambda: program.window_named(TABLE_CAPTION))
    window, table = _open_table(s, program)
    _expect_rows(s, window, table, tanks, "opened again")
    program.focus_main_window()
    program.key("ctrl+shift+w")
    program.wait_window(WEAPONS_CAPTION)
    s.stop_if_failed()

    # The program ends with both open, and starts again: opening the same file brings both
    # back, the table still filtered.
    program.focus_main_window()
    program.key("Escape")
    s.expect("the viewer ended with Esc", True, program.wait_exit(10))
    program = s.start_viewer()
    s.expect("no table window before a data set is open", None,
             program.window_named(TABLE_CAPTION))
    program.open_data_set(s.suite.demo_unit_file)
    window = wait_until(lambda: program.window_named(TABLE_CAPTION), 10)
    s.expect("ユニット一覧 came back", True, window is not None)
    s.expect("武器一覧 came back", True,
             wait_until(lambda: program.window_named(WEAPONS_CAPTION), 10) is not None)
    s.stop_if_failed()
    table = wait_until(lambda: Viewer.table_named(window, TABLE_VIEW), 5)
    _expect_rows(s, window, table, tanks, "in the next run")

    # ヘルプ > バージョン情報 opens the About box.
    program.focus_main_window()
    box = program.menu_command("alt+h", "a", lambda: program.wait_dialog(
        lambda dialog: dialog.name == ABOUT_CAPTION, 2))
    s.expect("ヘルプ > バージョン情報: the About box names the version", True,
             ABOUT_VERSION in Viewer.texts_in(box))
    program.dismiss(box, "Escape")
    s.expect("the viewer after the About box", True, program.running())


WEAPONS_CAPTION = "武器一覧"
WEAPONS_VIEW = "武器一覧表"
CARRIERS_VIEW = "搭載ユニット"
SHOW_WEAPON_ITEM = "武器一覧で表示(W)"


def _demo_carriers(key1, key2):
    """The demo units' slots whose weapon row names these keys, as (番号, 名前, slot)."""
    label = "%s : %s" % (key1, key2)
    return [[demo_set.value(i, "番号"), demo_set.NAMES[i], str(slot)]
            for i in range(demo_set.UNIT_COUNT) for slot in range(1, 6)
            if demo_set.value(i, "武器%d.名前" % slot) == label]


@scenario
def the_weapon_list_shows_what_carries_a_weapon_and_the_sheet_jumps_to_it(s):
    program = s.start_viewer()
    _open_demo(s, program)
    window = program.menu_command("alt+v", "w", lambda: program.window_named(WEAPONS_CAPTION))
    table = wait_until(lambda: Viewer.table_named(window, WEAPONS_VIEW), 5)
    if table is None:
        s.fail("the window %s shows no table %s" % (WEAPONS_CAPTION, WEAPONS_VIEW))
        s.stop_if_failed()
    program.focus(window)
    counts = [int(text) for text in table.column("搭載数")]
    s.expect("some weapon is carried by more than one slot", True, max(counts) > 1)

    # 搭載数 sorted from the keyboard: a row clicked, End to its last column (搭載数), the menu
    # key, 降順(D).
    program.click(*_centre(table.cell(0, table.column_of("射"))))
    _expect_soon(s, "the first row clicked", [0], table.selected_rows)
    program.key("End")
    items = program.open_menu("Menu")
    s.expect("the menu of 搭載数 begins with the sort", ["昇順(A)", "降順(D)", "元の順(L)"],
             items[:3])
    program.key("d")
    _expect_soon(s, "搭載数 sorted from the most carried", sorted(counts, reverse=True),
                 lambda: [int(text) for text in table.column("搭載数")])
    s.stop_if_failed()

    # The most carried weapon (the first row) chosen: its carriers show below.
    program.key("Page_Up", "Page_Up")
    _expect_soon(s, "the first row chosen", [0], table.selected_rows)
    key1, key2 = table.rows(["キー1", "キー2"])[0]
    expected = _demo_carriers(key1, key2)
    carriers = wait_until(lambda: Viewer.table_named(window, CARRIERS_VIEW), 5)
    if carriers is None:
        s.fail("no table %s" % CARRIERS_VIEW)
        s.stop_if_failed()
    _expect_soon(s, "the carriers of %s : %s" % (key1, key2), expected,
                 lambda: carriers.rows(["番号", "名前", "武器"]))
    s.stop_if_failed()
    # Alt+U goes to them; the second carrier chosen shows on the sheet.
    program.key("alt+u")
    program.key("Down")
    chosen = int(expected[1][0]) - 1
    _expect_sheet_of(s, program, chosen, "the second carrier chosen in %s" % WEAPONS_CAPTION)
    s.stop_if_failed()

    # From the sheet: another weapon row's name, Shift+F10, 武器一覧で表示.
    slot = next(k for k in range(1, 6)
                if demo_set.value(chosen, "武器%d.名前" % k) not in ("", "%s : %s" % (key1, key2)))
    named = demo_set.value(chosen, "武器%d.名前" % slot)
    # Esc closes the list (it lies over the sheet); the jump opens it again.
    program.focus(window)
    program.key("Escape")
    _expect_soon(s, "%s closed by Esc" % WEAPONS_CAPTION, None,
                 lambda: program.window_named(WEAPONS_CAPTION))
    program.focus_main_window()
    program.click(*_centre(program.control("武器%d" % slot)))
    items = program.open_menu_with_states("shift+F10")
    s.expect("the weapon row's menu begins with the jump", (SHOW_WEAPON_ITEM, True), items[0])
    program.key("w")
    window = program.wait_window(WEAPONS_CAPTION)
    table = wait_until(lambda: Viewer.table_named(window, WEAPONS_VIEW), 5)
    _expect_soon(s, "the weapon current in %s after the jump" % WEAPONS_CAPTION, named,
                 lambda: " : ".join(table.rows(["キー1", "キー2"])[table.selected_rows()[0]]))
    _expect_soon(s, "%s active after the jump" % WEAPONS_CAPTION, True,
                 lambda: viewer._states(window).contains(viewer.pyatspi.STATE_ACTIVE))


def _centre(accessible):
    x, y, w, h = viewer.extents(accessible)
    return x + w // 2, y + h // 2


# -- running ---------------------------------------------------------------------------------

class Suite:
    def __init__(self, binary, drag_source, artifacts):
        self.binary = binary
        self.drag_source = drag_source
        self.artifacts = artifacts
        self.temp = tempfile.mkdtemp(prefix="qb-e2e-")
        self.work = os.path.join(self.temp, "work")  # the viewer's working folder
        os.mkdir(self.work)
        self.game_root = os.path.join(self.temp, "games")
        self.game = os.path.join(self.game_root, "game")
        fixture.write_game_folder(self.game)
        # The game installs itself into a folder with a Japanese name.
        self.japanese_parent = os.path.join(self.game_root, "installed")
        self.japanese_game = os.path.join(self.japanese_parent, JAPANESE_FOLDER)
        fixture.write_game_folder(self.japanese_game)
        self.capital_game = os.path.join(self.game_root, "FROMDISC")
        fixture.write_game_folder(self.capital_game, capitals=True)
        without = os.path.join(self.game_root, "no-weapons")
        fixture.write_folder_without_weapons(without)
        self.unit_file = os.path.join(self.game, "weapon.dat")
        self.unit_file_without_weapons = os.path.join(without, "weapon.dat")
        self.demo_unit_file = demo_set.copy_to(os.path.join(self.game_root, "demo"))
        self.game_snapshot = fixture.snapshot(self.game_root)
        self.session = None
        self.sanitized = False

    def run(self, only, deadline):
        passed = failed = 0
        chosen = [f for f in SCENARIOS if not only or any(o in f.__name__ for o in only)]
        try:
            # Whatever ends the run, the session's close ends every program started in it.
            with DesktopSession(self.artifacts) as session:
                self.session = session
                # pyatspi joins the D-Bus session its process sees first: this one.
                os.environ.update(session.env)
                viewer.bind()
                # A plain start shows where the sheet's controls are, for every later window.
                learner = Scenario(self, "learning_the_sheet")
                learner.start_viewer()
                learner.close()
                for function in chosen:
                    if time.monotonic() > deadline:
                        # Failing checks wait for what never comes; the report must still
                        # get out.
                        print("FAIL %s (not run: out of time)" % function.__name__, flush=True)
                        failed += 1
                    elif self.run_one(function):
                        passed += 1
                    else:
                        failed += 1
        finally:
            shutil.rmtree(self.temp, ignore_errors=True)
        return passed, failed

    def run_one(self, function):
        name = function.__name__
        s = Scenario(self, name)
        started = time.monotonic()
        try:
            function(s)
        except Mismatch:
            pass
        except DriveError as problem:
            # Where in the scenario the drive failed: its own lines of the traceback.
            here = os.path.abspath(__file__)
            lines = ["line %d, in %s" % (frame.lineno, frame.name)
                     for frame in traceback.extract_tb(problem.__traceback__)
                     if os.path.abspath(frame.filename) == here and frame.name != "run_one"]
            s.problems.append(str(problem) + ("\n  (%s)" % "; ".join(lines) if lines else ""))
        except Exception:
            s.problems.append(traceback.format_exc())
        shot = None
        if s.problems:
            # The screen as it stood when the scenario failed, the viewer still on it.
            try:
                shot = take_screenshot(self.session.env)
            except Exception:
                shot = s.last_screenshot
        s.close()  # may find a crash
        if s.problems and shot is None:
            shot = s.last_screenshot
        seconds = time.monotonic() - started
        if not s.problems:
            print("PASS %s (%.1f s)" % (name, seconds), flush=True)
            return True
        print("FAIL %s (%.1f s)" % (name, seconds), flush=True)
        for problem in s.problems:
            print("  " + problem.replace("\n", "\n  "), flush=True)
        if shot is not None:
            path = os.path.join(self.artifacts, name + ".png")
            shot.save_png(path)
            print("  screenshot: %s" % path, flush=True)
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--viewer", required=True, help="the quillbrook program")
    parser.add_argument("--drag-source", required=True,
                        help="the program that drags files onto the viewer (drag_source.cpp)")
    parser.add_argument("--artifacts", required=True,
                        help="folder for logs and the screenshots of failed scenarios")
    parser.add_argument("--only", nargs="*", default=[], help="run scenarios whose name has this")
    parser.add_argument("--sanitized", action="store_true",
                        help="the viewer is the sanitizers' build: time limits are wider")
    parser.add_argument("--time-limit", type=float, default=150,
                        help="seconds after which no further scenario is started")
    args = parser.parse_args()
    # The keyboard and mouse, the clipboard the filter text is pasted through, the screenshots.
    require_programs(X_SERVER, ACCESSIBILITY,
                     {"xdotool": "xdotool", "xclip": "xclip", "import": "imagemagick"})
    os.makedirs(args.artifacts, exist_ok=True)
    for stale in os.listdir(args.artifacts):
        if stale.endswith((".png", ".log")):
            os.remove(os.path.join(args.artifacts, stale))
    started = time.monotonic()
    # A stop from outside (a test driver's time-out) still ends every program started here.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    suite = Suite(os.path.abspath(args.viewer), os.path.abspath(args.drag_source),
                  os.path.abspath(args.artifacts))
    suite.sanitized = args.sanitized
    passed, failed = suite.run(args.only, started + args.time_limit)
    print("end-to-end scenarios took %.1f s" % (time.monotonic() - started))
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
