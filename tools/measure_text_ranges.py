"""Measures, over the accessibility bus, what character and range rectangles cost on the real
program: a full answer box (65,536 characters), the first call after a change, and Qt's
adaptor walking the whole int range. A measurement, not a test: it prints figures and takes
minutes. Run inside a private X session with an accessibility bus, as the tests are:

    PYTHONPATH=tests/support bash tests/support/x_session.sh \
        bash tests/accessibility/at_session.sh /usr/bin/python3 tools/measure_text_ranges.py PROGRAM [SECONDS]

SECONDS bounds each call that walks the whole int range (default 600).
"""

import sys
import tempfile
import time

import marbelin_at as at
from marbelin_at import Atspi, GLib

INT_MIN, INT_MAX = -2**31, 2**31 - 1
FULL = 65536
SCREEN = Atspi.CoordType.SCREEN


def timed(what, call):
    began = time.monotonic()
    try:
        result = call()
        outcome = "%r" % ((result.x, result.y, result.width, result.height),)
    except GLib.Error as e:
        outcome = "no answer (%s)" % e.message
    print("%-58s %9.3f s  %s" % (what, time.monotonic() - began, outcome), flush=True)


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: measure_text_ranges.py PROGRAM [SECONDS]", file=sys.stderr)
        return 2
    whole_range_limit = float(sys.argv[2]) if len(sys.argv) == 3 else 600.0
    with tempfile.TemporaryDirectory() as scratch:
        drill = at.Program(sys.argv[1], [at.write_quiz(scratch)])
        try:
            caption = at.fresh(drill.window).get_name()
            at.press(drill.window, "Start")
            drill.ans = at.wait_for("the answer box",
                                    lambda: at.find(drill.window, "Your answer", "text"))
            Atspi.set_timeout(120000, 120000)
            answer = drill.ans.get_text_iface()
            drill.ans.get_editable_text_iface().set_text_contents("w" * FULL)
            at.pump(0.5)
            n = answer.get_character_count()
            print("answer box: %d characters" % n)
            timed("GetCharacterExtents(0), first after the change",
                  lambda: answer.get_character_extents(0, SCREEN))
            timed("GetCharacterExtents(0), again", lambda: answer.get_character_extents(0, SCREEN))
            timed("GetCharacterExtents(n-1)", lambda: answer.get_character_extents(n - 1, SCREEN))
            timed("GetRangeExtents(0, n)", lambda: answer.get_range_extents(0, n, SCREEN))
            timed("GetRangeExtents(0, -1)", lambda: answer.get_range_extents(0, -1, SCREEN))
            drill.ans.get_editable_text_iface().delete_text(n - 1, n)
            at.pump(0.2)
            timed("GetCharacterExtents(0), first after deleting one",
                  lambda: answer.get_character_extents(0, SCREEN))
            timed("GetRangeExtents(0, n-1) after deleting one",
                  lambda: answer.get_range_extents(0, n - 1, SCREEN))
            for o in (INT_MIN, -1, n, INT_MAX):
                timed("GetCharacterExtents(%d)" % o, lambda: answer.get_character_extents(o, SCREEN))

            Atspi.set_timeout(int(whole_range_limit * 1000), int(whole_range_limit * 1000))
            timed("answer box GetRangeExtents(INT_MIN, n)",
                  lambda: answer.get_range_extents(INT_MIN, n - 1, SCREEN))
            score = at.find(drill.window, "Score", "text").get_text_iface()
            timed("Score GetRangeExtents(0, INT_MAX)",
                  lambda: score.get_range_extents(0, INT_MAX, SCREEN))
            Atspi.set_timeout(5000, 5000)
            began = time.monotonic()
            while True:
                if at.answers(drill.window, caption):
                    print("the program answers again after %.1f s" % (time.monotonic() - began))
                    break
                if time.monotonic() - began > whole_range_limit:
                    print("the program has not answered again within %.0f s" % whole_range_limit)
                    break
        finally:
            drill.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
