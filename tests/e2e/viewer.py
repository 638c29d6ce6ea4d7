"""The real viewer under test: started as a program, driven only by keyboard and mouse
(through the X server's test extension, as a person's devices would), read back through the
accessibility interface and from screenshots.

pyatspi binds itself to the D-Bus session of the first connection its process makes, so this
module imports it only once the session's address is in the environment (see `bind`).
"""

import os
import struct
import subprocess
import time
import zlib

pyatspi = None
_main_context = None
_popups = []       # (process id, item texts) of every popup menu shown
_open_popups = {}  # process id -> popup menus showing now

WINDOW_CAPTION = "リアルタイム版 大戦略パーフェクト1.0 超暫定ユニットビュワー"
UNIT_LIST = "ユニット一覧"
PICTURE_FRAME = "ユニット画像"
OPEN_DIALOG_TITLE = "兵器データファイルの選択"


def bind():
    global pyatspi, _main_context
    if pyatspi is None:
        import pyatspi as module
        from gi.repository import GLib
        pyatspi = module
        _main_context = GLib.MainContext.default()
        # Popup menus are windows of their own and take no part in the tree: they are seen
        # only through the event that tells they are showing.
        pyatspi.Registry.registerEventListener(_on_showing, "object:state-changed:showing")


def _on_showing(event):
    try:
        if event.source.getRoleName() != "popup menu":
            return
        pid = event.source.get_process_id()
        if event.detail1 == 1:
            items = _children(event.source)
            _popups.append((pid, [_name(item) for item in items],
                            [_enabled(item) for item in items]))
            _open_popups[pid] = _open_popups.get(pid, 0) + 1
        else:
            _open_popups[pid] = max(0, _open_popups.get(pid, 0) - 1)
    except Exception:
        pass


def _enabled(accessible):
    states = _states(accessible)
    return states is not None and states.contains(pyatspi.STATE_ENABLED)


def pump():
    """Delivers the accessibility events that have arrived."""
    while _main_context is not None and _main_context.pending():
        _main_context.iteration(False)


class DriveError(AssertionError):
    pass


def wait_until(probe, timeout=10.0, interval=0.05):
    """Calls probe until it returns something true; returns that, or the last value seen once
    the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = probe()
        except Exception:  # an object that went away between two calls
            value = None
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def _children(accessible):
    try:
        count = accessible.childCount
    except Exception:
        return []
    result = []
    for index in range(count):
        try:
            child = accessible.getChildAtIndex(index)
        except Exception:
            child = None
        if child is not None:
            result.append(child)
    return result


def _walk(accessible, depth=8):
    for node, _ in _walk_with_paths(accessible, depth):
        yield node


_TABLE_ROLES = ("table", "tree table")


def _walk_with_paths(accessible, depth, path=()):
    """Every node down to `depth`, with the child indices that lead to it. A table is not
    walked into: its children are its cells (thousands in the unit table, each made by the
    program when asked for), read through the table's own interface instead."""
    yield accessible, path
    if depth > 0 and _role(accessible) not in _TABLE_ROLES:
        for index, child in enumerate(_children(accessible)):
            yield from _walk_with_paths(child, depth - 1, path + (index,))


def _role(accessible):
    try:
        return accessible.getRoleName()
    except Exception:
        return ""


def _name(accessible):
    try:
        return accessible.name or ""
    except Exception:
        return ""


def _states(accessible):
    try:
        return accessible.getState()
    except Exception:
        return None


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return _name(accessible)


def text_of_only(accessible):
    """The text of an object that has one; None for one without (its name is not taken)."""
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def is_showing(accessible):
    states = _states(accessible)
    return states is not None and states.contains(pyatspi.STATE_SHOWING)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


_CONTROL_ROLES = ("text", "check box", "combo box", "list", "push button", "frame")


class Viewer:
    def __init__(self, binary, env, cwd, log_path, arguments=()):
        self.env = env
        self.log_path = log_path
        self._log = open(log_path, "ab")
        self.process = subprocess.Popen([binary, *arguments], env=env, cwd=cwd,
                                        stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT)
        self.window = None
        self._controls = {}

    # -- the program -----------------------------------------------------------------------

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        try:
            self.process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def close(self):
        """Ends the program if it still runs. Returns its exit status when it ended by
        itself, None when it had to be stopped."""
        ended_by_itself = not self.running()
        if not ended_by_itself:
            self.process.terminate()
            if not self.wait_exit(5):
                self.process.kill()
                self.process.wait()
        self._log.close()
        return self.process.returncode if ended_by_itself else None

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def top_levels(self):
        app = self.application()
        return _children(app) if app is not None else []

    def wait_started(self, timeout=20, focus=True):
        def main_window():
            for window in self.top_levels():
                if _name(window) == WINDOW_CAPTION and is_showing(window):
                    # The sheet is there once the unit list is.
                    if self._find_in(window, UNIT_LIST) is not None:
                        return window
            return None
        self.window = wait_until(main_window, timeout)
        if self.window is None:
            raise DriveError("the main window did not appear within %d s" % timeout)
        self._index_controls()
        if focus:
            self.focus_main_window()

    def _find_in(self, window, name):
        for node in _walk(window, 3):
            if _name(node) == name:
                return node
        return None

    def _index_controls(self):
        """Remembers each control of the sheet by its accessible name (a drop-down list is
        named by its label, whatever entry it shows)."""
        self._controls = {}
        for node in _walk(self.window, 3):
            name = _name(node)
            # Labels carry the same texts as the boxes beneath them: they are left out.
            if name and name not in self._controls and _role(node) in _CONTROL_ROLES:
                self._controls[name] = node

    def control(self, name):
        node = self._controls.get(name)
        if node is None:
            raise DriveError("no control with the accessible name %r" % name)
        return node

    def x_window(self):
        result = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        windows = result.stdout.split()
        if not windows:
            raise DriveError("the viewer has no visible X window")
        return windows

    def focus_main_window(self):
        self.focus(self.window)

    def focus(self, top_level):
        """Gives a window of the viewer the keyboard, as a window manager does when a window
        opens or a dialog over it closes: without one, the keyboard follows the pointer
        unless a window is given the focus. The X window is the one that lies where the
        accessible window lies."""
        if _states(top_level).contains(pyatspi.STATE_ACTIVE):
            return
        x, y, w, h = extents(top_level)
        best = None
        for window in self.x_window():
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                      env=self.env, stdout=subprocess.PIPE, text=True).stdout
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            distance = sum(abs(int(values.get(key, -9999)) - wanted) for key, wanted in
                           (("X", x), ("Y", y), ("WIDTH", w), ("HEIGHT", h)))
            if best is None or distance < best[0]:
                best = (distance, window)
        subprocess.run(["xdotool", "windowfocus", best[1]], env=self.env, check=True)
        if not wait_until(lambda: _states(top_level).contains(pyatspi.STATE_ACTIVE), 5):
            raise DriveError("the window %r did not become active" % _name(top_level))

    # -- keyboard and mouse ----------------------------------------------------------------

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "40"] + list(keys), env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "15", "--", text], env=self.env, check=True)

    def type_into(self, box, text):
        """Types text into a box and waits until the box shows it. Only characters on the
        keyboard map are typed reliably: xdotool binds any other character to a spare key for
        the moment, and a program that reads the changed map late sees another character."""
        before = text_of(box)
        self.type(text)
        if not wait_until(lambda: text_of(box) == before + text, 5):
            raise DriveError("typed %r, the box shows %r" % (before + text, text_of(box)))

    def replace_text(self, box, text):
        """Selects all of a box that has the focus, deletes it and types text instead."""
        self.key("ctrl+a", "BackSpace")
        if not wait_until(lambda: text_of(box) == "", 5):
            raise DriveError("the box could not be emptied: it shows %r" % text_of(box))
        self.type_into(box, text)

    def paste(self, text):
        """Puts text on the X clipboard and pastes it with Ctrl+V: Japanese reaches a box
        this way as it does from a player's other programs (typing it needs an input method)."""
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        self.key("ctrl+v")

    def clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=5)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None

    def click(self, x, y):
        # No "--sync": it can wait for seconds when the pointer already stands there.
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.env, check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True)

    def show_system_menu(self):
        """Alt+Space; returns the texts of the popup's items once it shows."""
        return self.open_menu("alt+space")

    # -- dialogs ---------------------------------------------------------------------------

    def dismiss(self, dialog, key="Return", back_to=None):
        """Closes a dialog with a key, then gives the keyboard back to the main window (or to
        `back_to`, the window the dialog stood over)."""
        self.focus(dialog)
        self.key(key)
        if not wait_until(lambda: not is_showing(dialog), 5):
            raise DriveError("the dialog stayed open after %s" % key)
        self.focus(back_to if back_to is not None else self.window)

    def dialogs(self):
        """Showing top-level windows other than the main window."""
        return [w for w in self.top_levels()
                if is_showing(w) and _name(w) != WINDOW_CAPTION]

    def wait_dialog(self, predicate=lambda window: True, timeout=10):
        def found():
            for window in self.dialogs():
                if predicate(window):
                    return window
            return None
        return wait_until(found, timeout)

    def wait_no_dialog(self, timeout=10):
        return wait_until(lambda: not self.dialogs(), timeout)

    @staticmethod
    def texts_in(window):
        """Every text a window shows: its labels and texts."""
        shown = []
        for node in _walk(window, 6):
            if _role(node) in ("label", "static", "text"):
                value = text_of(node)
                if value:
                    shown.append(value)
        return shown

    def open_menu(self, keys):
        """A popup of the menu bar or the system menu, opened by keys; returns the texts of
        its items once it shows. Popups take no part in the accessibility tree: they are seen
        through the event that tells they are showing."""
        return [name for name, _ in self.open_menu_with_states(keys)]

    def open_menu_with_states(self, keys):
        """As open_menu, each item's text with whether it can be chosen (a grayed item
        cannot)."""
        seen = len(_popups)
        self.key(keys)

        def shown():
            for pid, names, enabled in _popups[seen:]:
                if pid == self.process.pid:
                    return list(zip(names, enabled))
            return None
        items = wait_until(shown, 5)
        if items is None:
            raise DriveError("%s showed no popup menu" % keys)
        return items

    def start_file_open(self):
        """File > Open by keyboard: Alt+F, then the item's letter. Returns the dialog."""
        for _ in range(3):
            self.open_menu("alt+f")
            self.key("o")
            dialog = self.wait_dialog(lambda w: _name(w) == OPEN_DIALOG_TITLE, 4)
            if dialog:
                self.focus(dialog)
                return dialog
            # A key that came before the popup had the keyboard is lost: close the menu
            # and choose again. (Esc with no menu open would close the window.)
            if _open_popups.get(self.process.pid, 0) > 0:
                self.key("Escape")
                wait_until(lambda: _open_popups.get(self.process.pid, 0) == 0, 2)
            self.focus_main_window()
        raise DriveError("File > Open did not show the dialog %r" % OPEN_DIALOG_TITLE)

    def open_data_set(self, path):
        """File > Open, the path typed into the file dialog's name box, Return. Returns once
        the dialog has gone."""
        dialog = self.start_file_open()
        name_box = self.file_name_box(dialog)
        if not wait_until(lambda: _states(name_box).contains(pyatspi.STATE_FOCUSED), 5):
            raise DriveError("the file dialog's name box has no focus")
        self.replace_text(name_box, path)
        self.key("Return")
        if not wait_until(lambda: not any(_name(w) == OPEN_DIALOG_TITLE for w in self.dialogs()),
                          10):
            raise DriveError("the file dialog stayed open")

    @staticmethod
    def file_dialog_folder(dialog):
        """The folder the file dialog shows, as its "Look in" box names it."""
        for node in _walk(dialog, 2):
            if _role(node) == "combo box" and _name(node) not in ("Look in:",) and \
                    _name(node).startswith(os.sep):
                return _name(node)
        return None

    @staticmethod
    def file_dialog_entry(dialog, name):
        """An entry of the file dialog's list of files, in whichever view it shows. (The
        dialog's own texts follow the program's language: nothing is found by them.)"""
        for node in _walk(dialog, 7):
            if _role(node) in ("list", "tree") and is_showing(node):
                for item in _children(node):
                    if _name(item) == name and is_showing(item):
                        return item
        return None

    def double_click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.env, check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"], env=self.env,
                       check=True)

    @staticmethod
    def file_name_box(dialog):
        """The dialog's one box that takes typing: the file name."""
        for node in _walk(dialog, 4):
            states = _states(node)
            if _role(node) == "text" and states is not None and \
                    states.contains(pyatspi.STATE_EDITABLE) and \
                    not states.contains(pyatspi.STATE_READ_ONLY):
                return node
        raise DriveError("the file dialog has no file name box")

    # -- reading the sheet -----------------------------------------------------------------

    def unit_list_entries(self):
        return [_name(item) for item in _children(self.control(UNIT_LIST))]

    def unit_list_selected(self):
        """Indices of the selected entries of the unit list."""
        items = _children(self.control(UNIT_LIST))
        return [i for i, item in enumerate(items)
                if _states(item) is not None and _states(item).contains(pyatspi.STATE_SELECTED)]

    def unit_list_item(self, index):
        return _children(self.control(UNIT_LIST))[index]

    def combo_entries(self, name):
        combo = self.control(name)
        for child in _children(combo):
            if _role(child) == "list":
                return [_name(item) for item in _children(child)]
        return []

    def combo_selection(self, name):
        """The entry shown by a drop-down list (its text), or None when it has no selection."""
        return self._entry_of(self.control(name))

    @staticmethod
    def _entry_of(combo):
        shown = text_of_only(combo)
        return shown if shown else None

    def drop_downs(self):
        """Every drop-down list of the sheet as the accessibility interface names it, with the
        entry it shows (None with no selection)."""
        return {_name(node): self._entry_of(node)
                for node in _walk(self.window, 3) if _role(node) == "combo box"}

    def value(self, name):
        node = self.control(name)
        role = _role(node)
        if role == "check box":
            return _states(node).contains(pyatspi.STATE_CHECKED)
        if role == "combo box":
            return self.combo_selection(name)
        return text_of(node)

    def read_sheet(self, names):
        return {name: self.value(name) for name in names}

    def has_focus(self, name):
        states = _states(self.control(name))
        return states is not None and states.contains(pyatspi.STATE_FOCUSED)

    def picture_client(self):
        """The picture frame's inside in screen pixels: the frame less its 1-pixel edge."""
        x, y, w, h = extents(self.control(PICTURE_FRAME))
        return x + 1, y + 1, w - 2, h - 2


    # -- the unit table and the comparison ---------------------------------------------------

    def window_named(self, caption):
        """A showing top-level window of the viewer with this caption, other than the main
        window (the table's caption is also the unit list's name: no control is taken for it)."""
        for window in self.dialogs():
            if _name(window) == caption and _role(window) != "alert":
                return window
        return None

    def windows_named(self, caption):
        return [w for w in self.dialogs() if _name(w) == caption]

    def wait_window(self, caption, timeout=10):
        window = wait_until(lambda: self.window_named(caption), timeout)
        if window is None:
            raise DriveError("no window %r appeared; windows shown: %r" % (
                caption, [_name(w) for w in self.dialogs()]))
        return window

    def menu_command(self, menu_keys, item_key, appears=None, timeout=4):
        """A menu bar popup opened by keys, then its item by letter; with `appears`, a
        function that gives what the command shows, tries again when the letter was lost
        before the popup had the keyboard."""
        for _ in range(3):
            self.open_menu(menu_keys)
            self.key(item_key)
            if appears is None:
                return None
            shown = wait_until(appears, timeout)
            if shown:
                return shown
            if _open_popups.get(self.process.pid, 0) > 0:
                self.key("Escape")
                wait_until(lambda: _open_popups.get(self.process.pid, 0) == 0, 2)
        raise DriveError("%s, %s showed nothing" % (menu_keys, item_key))

    @staticmethod
    def find(window, role, name=None, depth=8):
        """The first node of a role (and name) in a window."""
        for node in _walk(window, depth):
            if _role(node) == role and (name is None or _name(node) == name):
                return node
        return None

    @staticmethod
    def find_all(window, role, depth=8):
        return [node for node in _walk(window, depth) if _role(node) == role]

    @staticmethod
    def table_named(window, name):
        """A table of a window by its accessible name (the unit table's two columns kept at
        the left are a second view over the same rows, with a name of its own)."""
        for node in _walk(window, 6):
            if _role(node) in _TABLE_ROLES and _name(node) == name and \
                    is_showing(node):
                return Table(node)
        return None


class Table:
    """A table read over the accessibility interface: header names and cell texts."""

    def __init__(self, accessible):
        self.accessible = accessible

    def _table(self):
        return self.accessible.queryTable()

    def row_count(self):
        return self._table().nRows

    def headers(self):
        table = self._table()
        names = []
        for column in range(table.nColumns):
            header = table.getColumnHeader(column)
            names.append(_name(header) if header is not None else
                         table.getColumnDescription(column))
        return names

    def column_of(self, name):
        headers = self.headers()
        if name not in headers:
            raise DriveError("the table has no column %r: %r" % (name, headers))
        return headers.index(name)

    def header(self, name):
        return self._table().getColumnHeader(self.column_of(name))

    def cell(self, row, column):
        return self._table().getAccessibleAt(row, column)

    def column(self, name):
        table = self._table()
        index = self.column_of(name)
        return [_name(table.getAccessibleAt(row, index)) for row in range(table.nRows)]

    def rows(self, names=None):
        """Every row's texts, of the named columns or of all."""
        table = self._table()
        headers = self.headers()
        indices = range(len(headers)) if names is None else [headers.index(n) for n in names]
        return [[_name(table.getAccessibleAt(row, c)) for c in indices]
                for row in range(table.nRows)]

    def shown_rows(self):
        """The rows the view does not hide (a hidden row keeps its place in the table, with
        no height)."""
        table = self._table()
        return [row for row in range(table.nRows)
                if extents(table.getAccessibleAt(row, 0))[3] > 0]

    def selected_rows(self):
        return sorted(self._table().getSelectedRows())


# -- screenshots -------------------------------------------------------------------------------

class Screenshot:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # RGB, 3 bytes a pixel, rows top to bottom

    def crop(self, x, y, width, height):
        rows = [self.pixels[((y + row) * self.width + x) * 3:((y + row) * self.width + x + width) * 3]
                for row in range(height)]
        return Screenshot(width, height, b"".join(rows))

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def save_png(self, path):
        raw = b"".join(b"\0" + self.pixels[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)  # 8-bit RGB
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            out.write(chunk(b"IEND", b""))


def take_screenshot(env):
    """The whole screen, as ImageMagick's import reads it from the X server."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    # P6 header: magic, width, height, maximum, each followed by white space.
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise DriveError("unexpected screenshot format %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    return Screenshot(width, height, data[position:position + width * height * 3])
