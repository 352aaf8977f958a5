"""The direction choice of the real `marbelin` program under X11 with openbox, driven by real
keys and clicks (xdotool) and read over AT-SPI, in the language given.

Run inside tests/support/x_session.sh and tests/accessibility/at_session.sh, with the program,
the language (en, de, ru) and the environment that chooses it. Each case starts the program on
a deck named on its command line (with a direction option or none), finds the choice by its
name, chooses with the keys or the mouse, starts with Ctrl+O or a click on Start, and reads the
question the drill asks first. With MARBELIN_SCREENSHOTS set to a folder, the screen is saved
there at each step (import -window root) for a person to look at.

Usage: test_direction.py PROGRAM LANGUAGE [NAME=VALUE...]
"""

import gettext
import os
import subprocess
import sys
import tempfile

import marbelin_at as at
from marbelin_at import Atspi, Failure, GLib, find, fresh, states, text_of, wait_for, walk

DECK = "Hund;chien\nKatze;chat\n"


def xdotool(*arguments):
    subprocess.run(["xdotool"] + list(arguments), check=True, timeout=10,
                   stdout=subprocess.DEVNULL)


def screenshot(name):
    folder = os.environ.get("MARBELIN_SCREENSHOTS")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")],
                       check=True, timeout=20)


class Run(at.Program):
    def __init__(self, program, arguments, t):
        self.caption = t("Marbelin -- by the Marbelin team -- Version %1 -- "
                         "www.marbelin.example").replace("%1", "1.3")
        super().__init__(program, arguments, "xcb", events=True)

    def choice(self, description):
        """The combo box: Qt's bridge names it by the item chosen, as toolkits name combo
        boxes; what it is for is its description."""
        return wait_for("the direction choice %r" % description, lambda: next(
            (o for o in walk(self.window) if o.get_role_name() == "combo box"
             and fresh(o).get_description() == description
             and states(o).contains(Atspi.StateType.SHOWING)), None), 10)


def centre(obj):
    box = obj.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    return box.x + box.width // 2, box.y + box.height // 2


def click(obj):
    x, y = centre(obj)
    xdotool("mousemove", str(x), str(y), "click", "1")


def chosen_text(combo):
    """What the box shows, as a screen reader reads it."""
    return fresh(combo).get_name()


def role_list_name(combo):
    lists = [o for o in walk(combo) if o.get_role_name() == "list"]
    return fresh(lists[0]).get_name() if lists else None


def first_question(run):
    question = find(run.window, run.t("Question"), "text")
    return text_of(question).split("\n")[0] if question else None


def run_case(program, folder, t, name, options, steps, chosen, first):
    deck = at.write_quiz(folder, DECK, "words.csv")
    run = Run(program, options + [deck], t)
    run.t = t
    failures = []
    try:
        combo = run.choice(t("What the deck asks and what it answers, chosen before Start: "
                             "the up and down arrow keys change it"))
        if role_list_name(combo) != t("Direction"):
            failures.append("%s: the list of directions is named %r" % (name, role_list_name(combo)))
        wait_for("the window to have the focus", lambda: states(
            find(run.window, t("Your answer"), "text")).contains(Atspi.StateType.FOCUSED), 10)
        screenshot(name + "-1-opened")
        # Once the deck is open, the screen reader is told the choice is there, and its value.
        spoken = t("Choose what the deck asks in the direction box, then Start. Now: %1")
        try:
            wait_for("the direction announced", lambda: any(
                n.startswith(spoken.split("%1")[0]) for n in run.events.notifications), 5)
        except Failure:
            failures.append("%s: not announced; notifications: %r"
                            % (name, run.events.notifications))
        for step in steps:
            step(run, combo)
        text = wait_for("the choice %r" % chosen, lambda: chosen_text(combo) == chosen and
                        chosen, 5) if chosen else None
        screenshot(name + "-2-chosen")
        if text != chosen:
            failures.append("%s: the choice is %r, not %r" % (name, chosen_text(combo), chosen))
        start = find(run.window, t("Start"), "push button")
        if name.endswith("mouse"):
            click(start)
        else:
            xdotool("key", "ctrl+o")
        try:
            wait_for("the first question %r" % first, lambda: first_question(run) == first, 5)
        except Failure:
            failures.append("%s: the first question is %r, not %r"
                            % (name, first_question(run), first))
        if states(combo).contains(Atspi.StateType.SHOWING):
            failures.append("%s: the choice is still shown once the drill runs" % name)
        screenshot(name + "-3-started")
    except (Failure, GLib.Error) as e:
        failures.append("%s: %s" % (name, e))
    finally:
        run.stop()
    return failures


def tab_to(run, combo):
    for _ in range(4):
        xdotool("key", "Tab")
        try:
            wait_for("the focus on the choice",
                     lambda: states(combo).contains(Atspi.StateType.FOCUSED), 1)
            return
        except Failure:
            continue
    raise Failure("Tab never reaches the direction choice")


def key(name):
    return lambda run, combo: xdotool("key", name)


def pick_with_mouse(index):
    def pick(run, combo):
        click(combo)
        items = wait_for("the list of directions", lambda: [
            o for o in walk(combo) if o.get_role_name() == "list item"
            and states(o).contains(Atspi.StateType.SHOWING)] or None, 5)
        at.pump(0.8)  # the list takes no click in its first moments
        screenshot("list-open")
        click(items[index])
    return pick


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, language = sys.argv[1], sys.argv[2]
    for setting in sys.argv[3:]:
        name, value = setting.split("=", 1)
        os.environ[name] = value
    if language == "en":
        t = lambda text: text
    else:
        locale_dir = os.path.join(os.path.dirname(os.path.abspath(program)), "..", "share",
                                  "locale")
        t = gettext.translation("marbelin", locale_dir, languages=[language]).gettext
    col = lambda n: t("column %1").replace("%1", str(n))
    ask = lambda a, b: t("Ask %1, answer %2").replace("%1", col(a)).replace("%2", col(b))
    both = t("Both ways: %1 and %2").replace("%1", col(1)).replace("%2", col(2))
    cases = [
        # name, options, steps, the choice shown before Start, the first question
        ("keys", [], [tab_to, key("Down")], ask(2, 1), "chien"),
        ("keys-back", [], [tab_to, key("Down"), key("Down"), key("Up")], ask(2, 1), "chien"),
        ("mouse", [], [pick_with_mouse(2)], both, "Hund"),
        ("option-keys", ["--reverse"], [], ask(2, 1), "chien"),
        ("option-mouse", ["--reverse"], [pick_with_mouse(0)], ask(1, 2), "Hund"),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, options, steps, chosen, first in cases:
            failures += run_case(program, folder, t, name, options, steps, chosen, first)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("the direction choice works by keys and by mouse in", language)
    return 0


if __name__ == "__main__":
    sys.exit(main())
