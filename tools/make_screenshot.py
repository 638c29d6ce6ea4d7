#!/usr/bin/python3
"""Makes the README's pictures from the real viewer: started in a private X server, the demo
data set opened through ﾌｧｲﾙ(F) > 開く(O)... with its path typed into the file dialog, and
  - the main window photographed once the first unit and its picture are on the sheet
    (docs/screenshot.png);
  - ユニット一覧 opened with Ctrl+L, sorted by 耐久 (its header clicked twice: the toughest
    first) and the first row chosen (docs/table.png);
  - 色分け(H) ticked in that table (docs/colour.png);
  - 比較 opened from the table's button with three rows chosen (docs/compare.png);
  - 列の統計 of 耐久 opened from the table's context menu by the keyboard (the menu key, I),
    with its histogram and the bin of the unit on the sheet marked (docs/statistics.png);
  - 武器一覧 opened from 表示, sorted by 搭載数 (the most carried first, from the keyboard) with
    the first weapon and its carriers shown (docs/weapons.png);
  - データチェック of the set of faults (samples/faults), opened from 表示 by its keys, its
    first finding chosen (docs/check.png);
  - the demo's mod (mod/) opened, and 差分 opened with Ctrl+Shift+D against the demo, its path typed
    into the file dialog, 武器の値を含める ticked (docs/diff.png);
  - ユニット一覧 marking the same changes, in list order with 変更のみ ticked by its key and the
    added unit chosen (docs/marks.png);

then, where the qt6ct platform theme is installed, the viewer again under its dark colour scheme
("darker"): the table with 色分け, the comparison and the marks (docs/colour-dark.png,
docs/compare-dark.png, docs/marks-dark.png)."""

import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import viewer  # noqa: E402
from session import DesktopSession  # noqa: E402
from viewer import Viewer, take_screenshot, wait_until  # noqa: E402

TABLE_CAPTION = "ユニット一覧"
COMPARE_CAPTION = "比較"
CHECK_CAPTION = "データチェック"
WEAPONS_CAPTION = "武器一覧"
DIFF_CAPTION = "差分"
DIFF_CHOOSE_TITLE = "変更前の兵器データファイルの選択"


QT6CT_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqt6ct.so"
QT6CT_DARK_SCHEME = "/usr/share/qt6ct/colors/darker.conf"


def dark_config(temp):
    """A configuration folder whose qt6ct settings give Qt's Fusion style with the dark colour
    scheme qt6ct ships, as a player's dark desktop theme would."""
    folder = os.path.join(temp, "config-dark")
    os.makedirs(os.path.join(folder, "qt6ct"), exist_ok=True)
    with open(os.path.join(folder, "qt6ct", "qt6ct.conf"), "w") as out:
        out.write("[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n"
                  % QT6CT_DARK_SCHEME)
    return folder


def centre(accessible):
    x, y, w, h = viewer.extents(accessible)
    return x + w // 2, y + h // 2


def photograph(program, window, out):
    """The window as it stands on the screen, once two screenshots a moment apart agree
    (the window has painted)."""
    x, y, w, h = viewer.extents(window)
    last = [None]

    def settled():
        shot = take_screenshot(program.env).crop(x, y, w, h)
        same = last[0] is not None and shot.pixels == last[0].pixels
        last[0] = shot
        return shot if same else None
    shot = wait_until(settled, 5, interval=0.3) or last[0]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    shot.save_png(out)
    print("wrote %s (%dx%d)" % (out, w, h))


def main_window(program, out):
    left, top, width, height = program.picture_client()

    def picture_drawn():
        shot = take_screenshot(program.env)
        inside = shot.crop(left, top, width, height).pixels
        return shot if inside.count(0) < len(inside) else None
    if not wait_until(picture_drawn, 5, interval=0.2):
        sys.exit("the first unit's picture did not show")
    photograph(program, program.window, out)


def table_window(program, out):
    program.focus_main_window()
    program.key("ctrl+l")
    window = wait_until(lambda: program.window_named(TABLE_CAPTION), 10)
    if window is None:
        sys.exit("Ctrl+L opened no window %s" % TABLE_CAPTION)
    table = wait_until(lambda: Viewer.table_named(window, "ユニット一覧表"), 5)
    if table is None:
        sys.exit("the window %s shows no table" % TABLE_CAPTION)
    program.focus(window)
    x, y, width, height = viewer.extents(table.header("耐久"))
    for click in range(2):
        before = table.column("耐久")
        # The second click a few pixels beside the first: one spot twice is a double click.
        program.click(x + width // 2 + (width // 4 if click else 0), y + height // 2)
        if not wait_until(lambda: table.column("耐久") != before, 5):
            sys.exit("a click on the header of 耐久 did not sort the table")
    program.click(*centre(table.cell(0, table.column_of("名前"))))
    wait_until(lambda: table.selected_rows() == [0], 5)
    photograph(program, window, out)
    return window, table


def colour_scale(program, window, table, out):
    """色分け(H) ticked, photographed once the cells say where they stand, and unticked."""
    program.focus(window)
    column = table.column_of("耐久")
    program.key("alt+h")
    if not wait_until(lambda: table.cell(0, column).description != "", 5):
        sys.exit("色分け gave 耐久 no standing")
    photograph(program, window, out)
    program.key("alt+h")
    wait_until(lambda: table.cell(0, column).description == "", 5)


def comparison_window(program, window, table, out):
    subprocess.run(["xdotool", "keydown", "shift"], env=program.env, check=True)
    try:
        program.click(*centre(table.cell(2, table.column_of("名前"))))
    finally:
        subprocess.run(["xdotool", "keyup", "shift"], env=program.env, check=True)
    if not wait_until(lambda: table.selected_rows() == [0, 1, 2], 5):
        sys.exit("three rows could not be chosen: %r" % table.selected_rows())
    program.focus(window)
    program.key("alt+c")
    compare = wait_until(lambda: program.window_named(COMPARE_CAPTION), 10)
    if compare is None:
        sys.exit("比較 opened no window")
    if not wait_until(lambda: Viewer.table_named(compare, "比較表"), 5):
        sys.exit("the comparison shows no table")
    photograph(program, compare, out)
    # Closed, so that it covers nothing the next pictures click.
    program.focus(compare)
    program.key("Escape")
    if not wait_until(lambda: program.window_named(COMPARE_CAPTION) is None, 5):
        sys.exit("比較 did not close with Esc")


def statistics_panel(program, window, table, out, column="耐久"):
    program.focus(window)
    program.click(*centre(table.cell(0, table.column_of(column))))
    wait_until(lambda: table.selected_rows() == [0], 5)
    program.open_menu("Menu")
    program.key("i")
    panel = wait_until(lambda: next((node for node in viewer._walk(window, 6)
                                     if viewer._name(node) == "ヒストグラム"
                                     and viewer.is_showing(node)), None), 5)
    if panel is None:
        sys.exit("列の統計 showed no histogram")
    photograph(program, window, out)
    # Closed by its button (Esc in the table would close the window).
    close = next((node for node in viewer._walk(window, 6)
                  if viewer._name(node) == "列の統計を閉じる"), None)
    if close is None:
        sys.exit("列の統計 has no button to close it")
    program.click(*centre(close))
    if not wait_until(lambda: not viewer.is_showing(panel), 5):
        sys.exit("列の統計 did not close")


def weapons_window(program, out):
    program.focus_main_window()
    window = program.menu_command("alt+v", "w", lambda: program.window_named(WEAPONS_CAPTION))
    table = wait_until(lambda: Viewer.table_named(window, "武器一覧表"), 5)
    if table is None:
        sys.exit("the window %s shows no table" % WEAPONS_CAPTION)
    program.focus(window)
    # A row clicked, End to 搭載数, its menu from the keyboard, 降順(D); then the first row.
    program.click(*centre(table.cell(0, table.column_of("射"))))
    wait_until(lambda: table.selected_rows() == [0], 5)
    program.key("End")
    program.open_menu("Menu")
    program.key("d")
    counts = lambda: [int(text) for text in table.column("搭載数")]  # noqa: E731
    if not wait_until(lambda: counts() == sorted(counts(), reverse=True), 5):
        sys.exit("武器一覧 was not sorted by 搭載数")
    program.key("Page_Up", "Page_Up", "Home")
    wait_until(lambda: table.selected_rows() == [0], 5)
    photograph(program, window, out)


def check_window(program, faults, out):
    program.focus_main_window()  # File > Open is the main window's
    program.open_data_set(os.path.abspath(faults))
    program.focus_main_window()
    if not wait_until(lambda: program.unit_list_selected() == [0], 10):
        sys.exit("the set of faults did not open")
    program.menu_command("alt+v", "k", lambda: program.window_named(CHECK_CAPTION))
    window = program.window_named(CHECK_CAPTION)
    table = wait_until(lambda: Viewer.table_named(window, "データチェックの結果"), 5)
    if table is None:
        sys.exit("the window %s shows no table" % CHECK_CAPTION)
    program.focus(window)
    program.click(*centre(table.cell(0, table.column_of("内容"))))
    wait_until(lambda: table.selected_rows() == [0], 5)
    photograph(program, window, out)
    program.key("Escape")

def diff_window(program, data, out):
    program.focus_main_window()
    program.open_data_set(os.path.join(os.path.dirname(data), "mod", os.path.basename(data)))
    program.focus_main_window()
    if not wait_until(lambda: program.unit_list_selected() == [0], 10):
        sys.exit("the demo's mod did not open")
    program.key("ctrl+shift+d")
    dialog = program.wait_dialog(lambda w: viewer._name(w) == DIFF_CHOOSE_TITLE, 10)
    if dialog is None:
        sys.exit("Ctrl+Shift+D showed no file dialog")
    program.focus(dialog)
    program.replace_text(Viewer.file_name_box(dialog), data)
    program.key("Return")
    window = wait_until(lambda: program.window_named(DIFF_CAPTION), 10)
    if window is None or not wait_until(lambda: Viewer.table_named(window, "ユニットの差分表"), 5):
        sys.exit("差分 opened no window with its table")
    program.focus(window)
    program.key("F8")
    photograph(program, window, out)


def marks_window(program, table_window, table, out):
    """ユニット一覧, open since the first pictures, now marks what the mod changed; 差分 and
    武器一覧, which lie over it, closed with Esc (the table keeps the set before)."""
    for caption in (DIFF_CAPTION, WEAPONS_CAPTION):
        window = program.window_named(caption)
        if window is not None:
            program.focus(window)
            program.key("Escape")
            wait_until(lambda: program.window_named(caption) is None, 5)
    # Found again: the accessibility bus may have renamed it since the first pictures.
    table_window = wait_until(lambda: program.window_named(TABLE_CAPTION), 10)
    table = table_window and wait_until(lambda: Viewer.table_named(table_window, "ユニット一覧表"), 5)
    if table is None:
        sys.exit("ユニット一覧 is no longer open")
    program.focus(table_window)
    # The list order back: a row clicked (beside the frozen columns, which take no focus), its
    # menu from the keyboard, 元の順(L).
    program.click(*centre(table.cell(0, table.column_of("編成"))))
    program.open_menu("Menu")
    program.key("l")
    if not wait_until(lambda: table.column("番号") == sorted(table.column("番号"), key=int), 5):
        sys.exit("元の順 did not give the list order back: %r" % table.column("番号"))
    program.key("alt+m")
    if not wait_until(lambda: table.column("変更")[-1:] == ["追加"] and table.row_count() < 10, 5):
        sys.exit("変更のみ did not keep the marked rows alone")
    # The added unit chosen: the changed cells above it show their marks.
    last = table.row_count() - 1
    program.click(*centre(table.cell(last, table.column_of("名前"))))
    wait_until(lambda: table.selected_rows() == [last], 5)
    photograph(program, table_window, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--viewer", default=os.path.join(ROOT, "build", "quillbrook"))
    parser.add_argument("--data", default=os.path.join(ROOT, "samples", "demo", "weapon.dat"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshot.png"))
    parser.add_argument("--table-out", default=os.path.join(ROOT, "docs", "table.png"))
    parser.add_argument("--compare-out", default=os.path.join(ROOT, "docs", "compare.png"))
    parser.add_argument("--faults", default=os.path.join(ROOT, "samples", "faults", "weapon.dat"))
    parser.add_argument("--check-out", default=os.path.join(ROOT, "docs", "check.png"))
    parser.add_argument("--check-only", action="store_true", help="only docs/check.png")
    parser.add_argument("--statistics-out", default=os.path.join(ROOT, "docs", "statistics.png"))
    parser.add_argument("--statistics-only", action="store_true",
                        help="only docs/statistics.png (with --table-out for the table on the way)")
    parser.add_argument("--scale", help="QT_SCALE_FACTOR for the viewer, such as 2")
    parser.add_argument("--weapons-out", default=os.path.join(ROOT, "docs", "weapons.png"))
    parser.add_argument("--diff-out", default=os.path.join(ROOT, "docs", "diff.png"))
    parser.add_argument("--marks-out", default=os.path.join(ROOT, "docs", "marks.png"))
    parser.add_argument("--marks-dark-out", default=os.path.join(ROOT, "docs", "marks-dark.png"))
    parser.add_argument("--colour-out", default=os.path.join(ROOT, "docs", "colour.png"))
    parser.add_argument("--colour-dark-out",
                        default=os.path.join(ROOT, "docs", "colour-dark.png"))
    parser.add_argument("--compare-dark-out",
                        default=os.path.join(ROOT, "docs", "compare-dark.png"))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="qb-screenshot-") as temp, \
            DesktopSession(temp) as session:
        os.environ.update(session.env)
        viewer.bind()
        config = os.path.join(temp, "config")  # the user's own settings stay untouched
        env = dict(session.env, XDG_CONFIG_HOME=config, HOME=temp)
        if args.scale:
            env["QT_SCALE_FACTOR"] = args.scale
        program = Viewer(os.path.abspath(args.viewer), env, temp, os.path.join(temp, "viewer.log"))
        try:
            program.wait_started()
            if args.check_only:
                check_window(program, args.faults, args.check_out)
                return
            program.open_data_set(os.path.abspath(args.data))
            program.focus_main_window()
            if not wait_until(lambda: program.unit_list_entries()
                              and program.unit_list_selected() == [0], 10):
                sys.exit("the demo data set did not open")
            if args.statistics_only:
                window, table = table_window(program, args.table_out)
                statistics_panel(program, window, table, args.statistics_out)
                return
            main_window(program, args.out)
            window, table = table_window(program, args.table_out)
            colour_scale(program, window, table, args.colour_out)
            comparison_window(program, window, table, args.compare_out)
            statistics_panel(program, window, table, args.statistics_out)
            weapons_window(program, args.weapons_out)
            check_window(program, args.faults, args.check_out)
            diff_window(program, os.path.abspath(args.data), args.diff_out)
            marks_window(program, window, table, args.marks_out)
        finally:
            program.close()
        if not os.path.exists(QT6CT_PLUGIN):
            print("no qt6ct platform theme (%s): no dark pictures" % QT6CT_PLUGIN)
            return
        dark = dark_config(temp)
        env = dict(session.env, XDG_CONFIG_HOME=dark, HOME=temp, QT_QPA_PLATFORMTHEME="qt6ct")
        program = Viewer(os.path.abspath(args.viewer), env, temp,
                         os.path.join(temp, "viewer-dark.log"))
        try:
            program.wait_started()
            program.open_data_set(os.path.abspath(args.data))
            program.focus_main_window()
            if not wait_until(lambda: program.unit_list_entries()
                              and program.unit_list_selected() == [0], 10):
                sys.exit("the demo data set did not open under the dark scheme")
            window, table = table_window(program, os.path.join(temp, "table-dark.png"))
            colour_scale(program, window, table, args.colour_dark_out)
            comparison_window(program, window, table, args.compare_dark_out)
            diff_window(program, os.path.abspath(args.data), os.path.join(temp, "diff-dark.png"))
            marks_window(program, window, table, args.marks_dark_out)
        finally:
            program.close()


if __name__ == "__main__":
    main()
