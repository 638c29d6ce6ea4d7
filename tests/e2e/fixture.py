"""The game folder the end-to-end tests open, written by the test itself, and what the viewer
must show for it.

The unit file and "warm.dat" are written the way the game stores them: Shift JIS (code page
932), comma-separated, every line ending with CR LF. Expected values are written out by hand,
keyed by the accessible names of the sheet's controls, so a column that lands in the wrong box
shows up as a mismatch.
"""

import hashlib
import os
import re
import struct

def project_version():
    """The program's one version: the project's, as CMakeLists.txt states it."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"^project\(Quillbrook VERSION ([0-9.]+)", cmake.read(), re.M).group(1)


UNIT_COLUMNS = 120
TRUE = "○"


def unit_line(columns):
    """A unit line of 120 columns; columns not given are empty. Column 119 is never left
    empty: an empty last column cannot be read, and the line would count as cut short."""
    fields = [""] * UNIT_COLUMNS
    fields[2] = TRUE
    fields[119] = "0"
    for column, text in columns.items():
        fields[column] = text
    return ",".join(fields)


def write_game_file(path, lines):
    data = b"".join(line.encode("cp932") + b"\r\n" for line in lines)
    with open(path, "wb") as out:
        out.write(data)


# -- pictures --------------------------------------------------------------------------------

def _palette_colour(index):
    return (index, 255 - index, (index * 37) % 256)


def pattern_8bit(x, y):
    """Colour of pixel (x, y) of the 8-bit picture, counted from the top-left corner."""
    return _palette_colour((x * 3 + y * 7) % 256)


def pattern_24bit(x, y):
    return ((x * 5) % 256, (y * 3) % 256, (x + 2 * y) % 256)


def write_bmp_8bit(path, width, height):
    """A 256-colour bitmap (the game's pictures are of this kind), stored bottom-up."""
    stride = (width + 3) & ~3
    rows = []
    for row in range(height):
        y = height - 1 - row
        line = bytes((x * 3 + y * 7) % 256 for x in range(width))
        rows.append(line + b"\0" * (stride - width))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in map(_palette_colour, range(256)))
    pixels = b"".join(rows)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixels)


def write_bmp_24bit(path, width, height):
    stride = (width * 3 + 3) & ~3
    rows = []
    for row in range(height):
        y = height - 1 - row
        line = b"".join(bytes((b, g, r)) for r, g, b in (pattern_24bit(x, y) for x in range(width)))
        rows.append(line + b"\0" * (stride - width * 3))
    pixels = b"".join(rows)
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


class Picture:
    def __init__(self, width, height, pattern):
        self.width = width
        self.height = height
        self.pattern = pattern


PICTURE_101 = Picture(100, 60, pattern_8bit)    # smaller than the frame: centred
PICTURE_102 = Picture(400, 300, pattern_24bit)  # larger than the frame: cut around its centre

# -- the unit file ---------------------------------------------------------------------------

# Unit A: every field in range, most at the top of their range, so Enter closes the window.
UNIT_A = {
    0: "41", 1: "軽歩兵", 3: "地上", 4: "脚", 5: "Normal", 6: "INF",
    7: "10", 8: "255", 9: "12", 10: "x", 11: "-1",
    12: TRUE, 13: "", 14: TRUE, 15: "1", 16: TRUE + " ", 17: TRUE, 18: "o", 19: "◯", 20: "",
    21: TRUE,
    22: "1", 23: "02", 24: "3", 25: "45", 26: "99",
    27: "abc", 28: "", 29: "-", 30: "9", 31: "0",
    32: "100000",
    33: "00000010", 34: "00000000", 35: "11100000", 36: "00011110", 37: "00000001",
    38: "10000000",
    39: "A型", 40: "B1",
    41: "11", 42: "12", 43: "13", 44: "14", 45: "15", 46: "16",
    47: TRUE, 50: TRUE, 53: TRUE, 55: TRUE,
    56: "4", 57: "999", 58: "0",
    59: "小銃", 60: "A", 61: "junk", 62: "12",
    63: "機関銃", 64: "", 65: "x", 66: "3",
    67: "", 68: "X", 70: "7",
    71: "対戦車砲", 72: "C", 74: "0",
    75: "小銃", 76: "a", 78: "5",
    **{column: str(column - 70) for column in range(79, 115)},
    115: "101", 116: "17", 117: "18", 118: "19", 119: "20",
}

# Unit B: "編成" 12 lies outside 1 to 10; a picture larger than the frame.
UNIT_B = {
    0: "1", 1: "重戦車", 3: "地上", 4: "履帯", 5: "Attack", 6: "inf",
    7: "12", 8: "200", 9: "3",
    13: TRUE, 21: TRUE,
    22: "5", 23: "6", 24: "7", 25: "8", 26: "9",
    32: "1500",
    33: "00001110", 34: "00000110", 35: "01100000", 36: "00100000", 37: "00000010 ",
    38: "0000001",
    39: "a型", 40: "C2",
    41: "21", 42: "22", 43: "23", 44: "24", 45: "25", 46: "26",
    48: TRUE, 54: TRUE,
    56: "0", 57: "1", 58: "2",
    59: "対戦車砲", 60: "C", 62: "9",
    63: "小銃", 64: "A", 66: "8",
    84: "55",
    115: "102",
}

# Unit C: no picture file; its one weapon's line in "warm.dat" is a column short.
UNIT_C = {
    0: "", 1: "偵察ヘリ", 3: "空中", 4: "回転翼", 5: "Scout", 6: "AIR",
    7: "1", 8: "1", 9: "abc",
    **{column: "00000000" for column in range(33, 39)},
    39: "A型", 40: "B1",
    59: "迫撃砲", 60: "B",
    115: "103",
}

# Unit D: the same name as unit A, on a later line.
UNIT_D = {
    0: "7", 1: "軽歩兵", 3: "地上", 4: "脚", 5: "Normal", 6: "INF",
    7: "5", 8: "50", 9: "1",
    **{column: "00000010" for column in range(33, 39)},
    39: "A型", 40: "B1",
    75: "ミサイル", 76: "Z", 78: "4",
    115: "101",
}

UNIT_FILE_LINES = [
    "ID,名前,判定,高度,移動,思考,兵器",  # a heading: no unit
    unit_line(UNIT_A),
    "",
    unit_line(UNIT_B),
    unit_line(UNIT_C),
    unit_line(UNIT_D),
    unit_line({0: "99", 1: "偽物", 2: TRUE + " "}),  # "○ " is not the marker: no unit
]

WEAPON_FILE_LINES = [
    ",説明だけの行,,,,,,,,,,,Note,,,,,,,,",  # column 0 empty: takes part in nothing
    "",
    "小銃,A,1,2,3,4,5,6,7,8,9,10,Gun,99999,○,,○,,○ ,1,○",
    "機関銃,,12,0,00,7,x,,3,4,5,6,MG,300,,○,,○,,,,備考",
    "小銃,A,50,50,50,50,50,50,50,50,50,50,Gun,1,,,,,,,○",  # a later copy never counts
    "対戦車砲,C,20,21,22,23,24,25,26,27,28,29,gun,5,○,○,○,○,○,○,○",
    "ミサイル,Z,30,31,32,33,34,35,36,37,38,39,SAM,6,,,,,,○,○",
    "迫撃砲,B,40,41,42,43,44,45,46,47,48,49,Mortar,7,○,○,○,○,○,○",  # 20 columns
]

UNIT_NAMES = ["軽歩兵", "重戦車", "偵察ヘリ", "軽歩兵"]

CLASS_NAMES = ["なし", "艦載機", "VTOL", "ヘリ", "重車両", "車両", "軽車両", "歩兵", "ホバー"]
WEAPON_TYPES = ["Gun", "MG", "SAM", "Mortar"]

# Entries of every drop-down list after the fixture is opened.
LIST_ENTRIES = {
    "高度": ["地上", "空中"],
    "移動型": ["脚", "履帯", "回転翼"],
    "思考型": ["Normal", "Attack", "Scout"],
    "兵器型": ["INF", "AIR"],
    **{"クラス%d" % n: CLASS_NAMES for n in range(1, 7)},
    "クラス7": ["A型"],
    "クラス8": ["B1", "C2"],
    **{"武器%d 武器タイプ" % n: WEAPON_TYPES for n in range(1, 6)},
}


def write_game_folder(root, capitals=False):
    """The game's folder: the unit file, "warm.dat", the unit pictures and the system
    picture that tells the viewer where the system pictures are. With `capitals`, every name
    is in capitals, as in a copy from the game's disc."""
    def path(*parts):
        return os.path.join(root, *(part.upper() if capitals else part for part in parts))
    os.makedirs(path("unit"))
    os.makedirs(path("bmp"))
    write_game_file(path("weapon.dat"), UNIT_FILE_LINES)
    write_game_file(path("warm.dat"), WEAPON_FILE_LINES)
    write_bmp_8bit(path("unit", "101.bmp"), PICTURE_101.width, PICTURE_101.height)
    write_bmp_24bit(path("unit", "102.bmp"), PICTURE_102.width, PICTURE_102.height)
    write_bmp_8bit(path("bmp", "panel_btn.bmp"), 4, 4)


def write_folder_without_weapons(root):
    """A unit file of another unit, and no "warm.dat" beside it."""
    os.makedirs(root)
    write_game_file(os.path.join(root, "weapon.dat"),
                    [unit_line({0: "3", 1: "別部隊", 7: "2", 8: "2"})])


def snapshot(root):
    """Every file below `root` with its bytes' digest."""
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as data:
                files[os.path.relpath(path, root)] = hashlib.sha256(data.read()).hexdigest()
        if not names:
            files[os.path.relpath(folder, root) + os.sep] = "folder"
    return files


# -- what the sheet shows ----------------------------------------------------------------------

WEAPON_ROW_COLUMNS = ["射", "火", "高", "低", "硬", "軟", "海", "潜", "ミ", "破"]
WEAPON_ROW_FLAGS = ["直", "間", "メ", "攻", "防", "Ｅ", "移"]
P_ROWS = ["武器1", "武器2", "武器3", "武器4", "武器5", "移動", "高速", "ECCM", "燃料"]


def empty_sheet():
    """The sheet with nothing shown: texts empty, numbers 0, boxes clear, lists without a
    selection (None)."""
    sheet = {"番号": "0", "名前": "", "編成": "0", "耐久": "0", "ｶｳﾝﾄ": "0", "価格": "0"}
    for name in ["高度", "移動型", "思考型", "兵器型"] + ["クラス%d" % n for n in range(1, 9)]:
        sheet[name] = None
    for row in range(1, 6):
        weapon = "武器%d" % row
        sheet[weapon] = ""
        for column in WEAPON_ROW_COLUMNS:
            sheet[weapon + " " + column] = "0"
        sheet[weapon + " 補給・装填 1"] = "0"
        sheet[weapon + " 補給・装填 2"] = "0"
        sheet[weapon + " 武器タイプ"] = None
        for flag in WEAPON_ROW_FLAGS:
            sheet[weapon + " " + flag] = False
    for p in ["P1", "P2", "P3", "P4"]:
        for row in P_ROWS:
            sheet[p + " " + row] = "0"
    for label in ["高", "低", "地", "海", "潜"]:
        sheet["索敵 " + label] = "0"
    for label in ["高", "低", "硬", "軟", "海", "潜"]:
        sheet["回避 " + label] = "0"
    for label in ["ｽﾃﾙｽ", "隠蔽", "可潜", "対潜", "占領", "修復", "工作", "空挺", "生産", "装甲硬"]:
        sheet["特殊能力 " + label] = False
    for label in ["給油機", "補給車", "補給艦", "？1", "？2", "？3", "空母", "揚陸艦", "？4"]:
        sheet["補給 " + label] = False
    # The untitled group's boxes, by their place: left column, then right, from the top.
    for box in ["左 1", "左 2", "左 3", "右 1", "右 2", "右 3", "右 4", "右 5"]:
        sheet["その他 " + box] = "0"
    return sheet


def sheet_with(values):
    sheet = empty_sheet()
    unknown = set(values) - set(sheet)
    assert not unknown, "no such control: %s" % sorted(unknown)
    sheet.update(values)
    return sheet


def weapon_row(row, label, numbers, supply, weapon_type, flags):
    weapon = "武器%d" % row
    values = {weapon: label, weapon + " 補給・装填 1": supply, weapon + " 武器タイプ": weapon_type}
    values.update({weapon + " " + c: v for c, v in zip(WEAPON_ROW_COLUMNS, numbers)})
    values.update({weapon + " " + f: on for f, on in zip(WEAPON_ROW_FLAGS, flags)})
    return values


T, F = True, False

SHEET_A = sheet_with({
    "番号": "42", "名前": "軽歩兵", "編成": "10", "耐久": "255", "ｶｳﾝﾄ": "120", "価格": "1000000",
    "高度": "地上", "移動型": "脚", "思考型": "Normal", "兵器型": "INF",
    "クラス1": "歩兵", "クラス2": "なし", "クラス3": "艦載機", "クラス4": "重車両", "クラス5": "ホバー",
    "クラス6": None, "クラス7": "A型", "クラス8": "B1",
    "特殊能力 ｽﾃﾙｽ": T, "特殊能力 隠蔽": F, "特殊能力 可潜": T, "特殊能力 対潜": F,
    "特殊能力 占領": F, "特殊能力 修復": T, "特殊能力 工作": F, "特殊能力 空挺": F,
    "特殊能力 生産": F, "特殊能力 装甲硬": T,
    "索敵 高": "1", "索敵 低": "2", "索敵 地": "3", "索敵 海": "45", "索敵 潜": "99",
    "回避 高": "11", "回避 低": "12", "回避 硬": "13", "回避 軟": "14", "回避 海": "15",
    "回避 潜": "16",
    "補給 給油機": T, "補給 補給車": F, "補給 補給艦": F, "補給 ？1": T, "補給 ？2": F,
    "補給 ？3": F, "補給 空母": T, "補給 揚陸艦": F, "補給 ？4": T,
    "その他 左 1": "4", "その他 左 2": "999", "その他 左 3": "0",
    **weapon_row(1, "小銃 : A", ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"], "99999",
                 "Gun", [T, F, T, F, F, F, T]),
    "武器1 補給・装填 2": "12",
    **weapon_row(2, "機関銃 : ", ["12", "0", "0", "7", "0", "0", "3", "4", "5", "6"], "300", "MG",
                 [F, T, F, T, F, F, F]),
    "武器2 補給・装填 2": "3",
    "武器3 補給・装填 2": "7",  # no weapon in slot 3, but its supply column is shown
    **weapon_row(4, "対戦車砲 : C", ["20", "21", "22", "23", "24", "25", "26", "27", "28", "29"],
                 "5", "Gun", [T] * 7),
    "武器4 補給・装填 2": "0",
    "武器5": "小銃 : a",  # keys differ in letter case from 小銃 : A: not found
    "武器5 補給・装填 2": "5",
    "P1 武器1": "9", "P1 武器2": "10", "P1 武器3": "11", "P1 武器4": "12", "P1 武器5": "13",
    "P1 移動": "14", "P1 高速": "15", "P1 ECCM": "16", "P1 燃料": "17",
    "P2 武器1": "18", "P2 武器2": "19", "P2 武器3": "20", "P2 武器4": "21", "P2 武器5": "22",
    "P2 移動": "23", "P2 高速": "24", "P2 ECCM": "25", "P2 燃料": "26",
    "P3 武器1": "27", "P3 武器2": "28", "P3 武器3": "29", "P3 武器4": "30", "P3 武器5": "31",
    "P3 移動": "32", "P3 高速": "33", "P3 ECCM": "34", "P3 燃料": "35",
    "P4 武器1": "36", "P4 武器2": "37", "P4 武器3": "38", "P4 武器4": "39", "P4 武器5": "40",
    "P4 移動": "41", "P4 高速": "42", "P4 ECCM": "43", "P4 燃料": "44",
    "その他 右 1": "101", "その他 右 2": "17", "その他 右 3": "18", "その他 右 4": "19",
    "その他 右 5": "20",
})

SHEET_B = sheet_with({
    "番号": "2", "名前": "重戦車", "編成": "12", "耐久": "200", "ｶｳﾝﾄ": "30", "価格": "15000",
    "高度": "地上", "移動型": "履帯", "思考型": "Attack", "兵器型": "INF",
    "クラス1": "車両", "クラス2": "軽車両", "クラス3": "VTOL", "クラス4": "ヘリ", "クラス5": None,
    "クラス6": None, "クラス7": "A型", "クラス8": "C2",
    "特殊能力 隠蔽": T, "特殊能力 装甲硬": T,
    "索敵 高": "5", "索敵 低": "6", "索敵 地": "7", "索敵 海": "8", "索敵 潜": "9",
    "回避 高": "21", "回避 低": "22", "回避 硬": "23", "回避 軟": "24", "回避 海": "25",
    "回避 潜": "26",
    "補給 補給車": T, "補給 揚陸艦": T,
    "その他 左 1": "0", "その他 左 2": "1", "その他 左 3": "2",
    **weapon_row(1, "対戦車砲 : C", ["20", "21", "22", "23", "24", "25", "26", "27", "28", "29"],
                 "5", "Gun", [T] * 7),
    "武器1 補給・装填 2": "9",
    **weapon_row(2, "小銃 : A", ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"], "99999",
                 "Gun", [T, F, T, F, F, F, T]),
    "武器2 補給・装填 2": "8",
    "P1 移動": "55",
    "その他 右 1": "102",
})

SHEET_C = sheet_with({
    "番号": "1", "名前": "偵察ヘリ", "編成": "1", "耐久": "1", "ｶｳﾝﾄ": "0",
    "高度": "空中", "移動型": "回転翼", "思考型": "Scout", "兵器型": "AIR",
    **{"クラス%d" % n: "なし" for n in range(1, 7)},
    "クラス7": "A型", "クラス8": "B1",
    "武器1": "迫撃砲 : B",  # its line in "warm.dat" lacks column 20: not found
    "その他 右 1": "103",
})

SHEET_D = sheet_with({
    "番号": "8", "名前": "軽歩兵", "編成": "5", "耐久": "50", "ｶｳﾝﾄ": "10",
    "高度": "地上", "移動型": "脚", "思考型": "Normal", "兵器型": "INF",
    **{"クラス%d" % n: "歩兵" for n in range(1, 7)},
    "クラス7": "A型", "クラス8": "B1",
    **weapon_row(5, "ミサイル : Z", ["30", "31", "32", "33", "34", "35", "36", "37", "38", "39"],
                 "6", "SAM", [F, F, F, F, F, T, T]),
    "武器5 補給・装填 2": "4",
    "その他 右 1": "101",
})
