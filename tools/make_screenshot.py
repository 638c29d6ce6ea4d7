#!/usr/bin/python3
"""Makes docs/screenshot.png from the real viewer: started in a private X server, the demo
data set opened through ﾌｧｲﾙ(F) > 開く(O)... with its path typed into the file dialog, and the
main window photographed once the first unit and its picture are on the sheet."""

import argparse
import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import viewer  # noqa: E402
from session import DesktopSession  # noqa: E402
from viewer import Viewer, take_screenshot, wait_until  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--viewer", default=os.path.join(ROOT, "build", "quillbrook"))
    parser.add_argument("--data", default=os.path.join(ROOT, "samples", "demo", "weapon.dat"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshot.png"))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="qb-screenshot-") as temp, \
            DesktopSession(temp) as session:
        os.environ.update(session.env)
        viewer.bind()
        config = os.path.join(temp, "config")  # the user's own settings stay untouched
        env = dict(session.env, XDG_CONFIG_HOME=config)
        program = Viewer(os.path.abspath(args.viewer), env, temp, os.path.join(temp, "viewer.log"))
        try:
            program.wait_started()
            program.open_data_set(os.path.abspath(args.data))
            program.focus_main_window()
            if not wait_until(lambda: program.unit_list_entries()
                              and program.unit_list_selected() == [0], 10):
                sys.exit("the demo data set did not open")
            left, top, width, height = program.picture_client()

            def picture_drawn():
                shot = take_screenshot(env)
                inside = shot.crop(left, top, width, height).pixels
                return shot if inside.count(0) < len(inside) else None
            shot = wait_until(picture_drawn, 5, interval=0.2)
            if not shot:
                sys.exit("the first unit's picture did not show")
            x, y, w, h = viewer.extents(program.window)
            os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
            shot.crop(x, y, w, h).save_png(args.out)
            print("wrote %s (%dx%d)" % (args.out, w, h))
        finally:
            program.close()


if __name__ == "__main__":
    main()
