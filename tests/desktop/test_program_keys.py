"""The keyboard drill of the real `marbelin` program, with real key events, seen from outside.

Run inside tests/support/x_session.sh and tests/accessibility/at_session.sh, and for Wayland
also inside tests/support/wayland_session.sh, with the program as the one argument and
QT_QPA_PLATFORM set to the platform the program must run on (xcb or wayland). Each case starts
the program with a quiz file on its command line, starts the drill with Ctrl+O and sends its
keys through the X server with xdotool; under Wayland, Weston's X11 backend turns them into
Wayland key events for the program, which then has no DISPLAY at all. What the program does is
read over the accessibility bus: the answer box, the question area, the score, the question
number and any message box. The same cases must come out the same on both platforms. Lists
every failure and exits 1 if there is any.
"""

import os
import subprocess
import sys

from marbelin_at import (
    APPLICATION_TITLE, CORRECT, INCORRECT, NOTHING_TO_OVERRIDE, QUIZ, Failure, GLib, Program,
    find, fresh, main, press, role, showing, text_of, wait_for, walk, write_quiz)

FIRST_QUESTION = "Capital of France?"

# X key codes of the standard PC keyboard (evdev), as xdotool presses them: keypad 1, 2, 3 with
# Num Lock on, and the 1 of the main row.
KEYPAD_1, KEYPAD_2, KEYPAD_3, MAIN_1 = "87", "88", "89", "10"

PLATFORM = os.environ.get("QT_QPA_PLATFORM", "")
# The X display xdotool sends through: the program's own under xcb, Weston's under Wayland.
X_DISPLAY = os.environ.get("MARBELIN_X_DISPLAY") or os.environ.get("DISPLAY", "")


def xdotool(*arguments):
    subprocess.run(["xdotool"] + list(arguments), env=dict(os.environ, DISPLAY=X_DISPLAY),
                   check=True, timeout=10, stdout=subprocess.DEVNULL)


class Session:
    """One run of the program on a quiz, the drill started from the keyboard."""

    def __init__(self, program, quiz):
        self.run = Program(program, [quiz], PLATFORM)
        try:
            self.check_platform()
            window = self.run.window
            self.ans = find(window, "Your answer", "text")
            self.question = find(window, "Question", "text")
            self.score = find(window, "Score", "text")
            self.qnum = find(window, "Question number", "text")
            self.wait("the quiz named on the command line to be open, Start up",
                      lambda: showing(window, "Start"))
            self.keys_arrive()
            xdotool("key", "ctrl+o")
            self.wait("Ctrl+O to start the drill",
                      lambda: text_of(self.qnum) == "Question 1"
                      and text_of(self.question).startswith(FIRST_QUESTION))
        except BaseException:
            self.stop()
            raise

    def wait(self, what, predicate, seconds=10):
        return wait_for(what, predicate, seconds)

    def check_platform(self):
        """The program runs on the platform plugin it was meant to, not on a fallback."""
        plugin = {"wayland": "libqwayland", "xcb": "libqxcb"}[PLATFORM]
        with open("/proc/%d/maps" % self.run.process.pid) as maps:
            if plugin not in maps.read():
                raise Failure("the program has not loaded Qt's %s platform" % PLATFORM)
        with open("/proc/%d/environ" % self.run.process.pid, "rb") as environ:
            names = [entry.split(b"=", 1)[0] for entry in environ.read().split(b"\0")]
        if PLATFORM == "wayland" and (b"DISPLAY" in names or b"WAYLAND_DISPLAY" not in names):
            raise Failure("not a native Wayland client: DISPLAY set or WAYLAND_DISPLAY not")

    def keys_arrive(self):
        """Types a probe character until one reaches the answer box, which has the focus.
        Weston's X11 backend passes keys on only while its X window has the focus and the
        pointer (under X11 the window manager gives the new window the focus), and a freshly
        shown window gets keys only some time after it is up; keys sent before then are lost,
        not held back, so once one probe is in, no other is on its way."""
        if PLATFORM == "wayland":
            xdotool("search", "--sync", "--class", "weston", "windowactivate", "--sync",
                    "mousemove", "--window", "%1", "100", "100")
        for _ in range(50):
            xdotool("type", "#")
            try:
                self.wait("a key to arrive", lambda: "#" in text_of(self.ans), 0.2)
                break
            except Failure:
                continue
        else:
            raise Failure("no key reaches the program")
        self.clear()

    def clear(self):
        xdotool("key", "ctrl+a", "BackSpace")
        self.wait("the answer box to be cleared", lambda: text_of(self.ans) == "")

    def send(self, *keys):
        """Presses the keys, then types a sentinel: once it is in the answer box, every key
        before it has been handled. Returns what the keys left in the box, and clears it."""
        if keys:
            xdotool("key", *keys)
        xdotool("type", "#")
        self.wait("the keys to arrive", lambda: text_of(self.ans).endswith("#"))
        typed = text_of(self.ans)[:-1]
        self.clear()
        return typed

    def type(self, text):
        xdotool("type", text)
        self.wait("%r to be typed" % text, lambda: text_of(self.ans) == text)

    def stop(self):
        return self.run.stop()


# Each case: keys typed or pressed in order, then what the answer box must hold after the last
# key, the verdict or question the question area must start with, the score, the question
# number, and the message box that must come up (None: none). A string in the keys is typed as
# text; a tuple is pressed as keys.
CASES = [
    ("Return answers", ["Paris", ("Return",)], "Paris", CORRECT, "Score: 1/1", "Question 1",
     None),
    ("keypad 1 answers and types its digit", ["Paris", (KEYPAD_1,)], "Paris1", CORRECT,
     "Score: 1/1", "Question 1", None),
    ("keypad 2 overrides a wrong answer", ["Rome", ("Return",), (KEYPAD_2,)], "2", INCORRECT,
     "Score: 1/1", "Question 1", None),
    ("keypad 2 with nothing to override", [(KEYPAD_2,)], "2", FIRST_QUESTION, "Score: 0/0",
     "Question 1", NOTHING_TO_OVERRIDE),
    ("keypad 3 moves on at random", [(KEYPAD_3,)], "3", "Capital of Italy?", "Score: 0/0",
     "Question 2", None),
    ("the 1 of the main row only types", ["Paris", (MAIN_1,)], "Paris1", FIRST_QUESTION,
     "Score: 0/0", "Question 1", None),
]


def run_case(program, quiz, keys, typed, question, score, qnum, message):
    failures = []
    session = None
    try:
        session = Session(program, quiz)
        steps = list(keys)
        last = steps.pop()
        for step in steps:
            if isinstance(step, tuple):
                session.send(*step)
            else:
                session.type(step)
        if message is not None:
            # The box is modal and opened while the key is handled: the key reaches the answer
            # box only once the box is closed, and keys sent meanwhile would go to the box.
            xdotool("key", *last)
            box = session.run.error_box(5)
            if box is None:
                failures.append("no message box saying %r" % message)
            else:
                shown = [fresh(o).get_name() for o in walk(box) if role(o) == "label"]
                if message not in shown:
                    failures.append("the message box reads %r" % shown)
                press(box, "OK")
                session.wait("the message box to close",
                             lambda: session.run.top_level({"alert", "dialog"}, APPLICATION_TITLE)
                             is None)
            got = session.send()
        elif isinstance(last, tuple):
            got = session.send(*last)
        else:
            session.type(last)
            got = text_of(session.ans)
        if got != typed:
            failures.append("the answer box reads %r, not %r" % (got, typed))
        shown = text_of(session.question)
        if not shown.startswith(question):
            failures.append("the question area reads %r" % shown)
        # The score is refreshed by a timer: give it time to catch up before judging.
        try:
            session.wait("the score " + score, lambda: text_of(session.score) == score, 3)
        except Failure:
            failures.append("the score reads %r, not %r" % (text_of(session.score), score))
        if text_of(session.qnum) != qnum:
            failures.append("%r on display, not %r" % (text_of(session.qnum), qnum))
        if message is None and session.run.error_box(0.5) is not None:
            failures.append("a message box came up")
    except (Failure, GLib.Error, subprocess.SubprocessError) as e:
        failures.append(str(e))
    finally:
        if session is not None:
            # Nothing on standard error: no warning from the platform, and in a sanitizer
            # build no report.
            stderr = session.stop()
            if stderr.strip():
                failures.append("standard error reads %r" % stderr)
    return failures


def run(program, folder):
    # A fresh X server starts with Num Lock off, as x_session.sh gives us one. Weston's X11
    # backend follows the X server's lock state, whatever its own configuration says: without
    # this press the keypad sends End, Down and Page Down under Wayland too.
    xdotool("key", "Num_Lock")
    quiz = write_quiz(folder, QUIZ)
    failures = []
    for name, *case in CASES:
        failures += ["%s: %s" % (name, f) for f in run_case(program, quiz, *case)]
    return failures


if __name__ == "__main__":
    sys.exit(main(run, "every key did on %s what it does on the keyboard" % PLATFORM,
                  "QT_QPA_PLATFORM=xcb|wayland {script} PROGRAM", PLATFORM in ("xcb", "wayland")))
