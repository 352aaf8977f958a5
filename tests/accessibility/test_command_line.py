"""A quiz file named on the command line, through the real program as a screen reader sees it.

Run inside tests/support/x_session.sh and tests/accessibility/at_session.sh, with the program as
the one argument. Each case starts the program with its own arguments and checks, through
AT-SPI alone, which of "Open Quiz File" and "Start" is up, the error box if there is one, what
Start then shows, and what the program wrote to standard error. Lists every failure and exits 1
if there is any.
"""

import os
import sys

from marbelin_at import (
    APPLICATION_TITLE, Failure, GLib, Program, find, fresh, main, press, role, showing, wait_for,
    walk, write_quiz)


def run_case(program, arguments, error, stage, question, message):
    """error: text the error box must show, or None for no box. stage: the button that must be
    up. question: what the question label reads after Start, or None. message: a text standard
    error must hold, or "" for nothing at all."""
    failures = []
    run = Program(program, arguments)
    try:
        # An error box comes up right after the window; give it time before saying there is none.
        box = run.error_box(10 if error else 2)
        if error is None and box is not None:
            failures.append("an error box came up")
        if error is not None:
            if box is None:
                failures.append("no error box")
            else:
                shown = [fresh(o).get_name() for o in walk(box) if role(o) == "label"]
                if error not in shown:
                    failures.append("the error box reads %r" % shown)
                press(box, "OK")
                wait_for("the error box to close",
                         lambda: run.top_level({"alert", "dialog"}, APPLICATION_TITLE) is None)
        other = "Start" if stage == "Open Quiz File" else "Open Quiz File"
        wait_for(stage + " up", lambda: showing(run.window, stage))
        if showing(run.window, other):
            failures.append(other + " is up too")
        if question is not None:
            press(run.window, "Start")
            qnum = find(run.window, "Question number", "text")
            wait_for("the first question", lambda: qnum.get_text_iface().get_text(0, -1) == question)
    except (Failure, GLib.Error) as e:
        failures.append(str(e))
    finally:
        stderr = run.stop()
    if message and message not in stderr:
        failures.append("standard error reads %r" % stderr)
    if not message and stderr.strip():
        failures.append("standard error reads %r" % stderr)
    return failures


def run(program, folder):
    quiz = write_quiz(folder)
    missing = os.path.join(folder, "missing.txt")
    several = ("marbelin: one quiz file at a time: opening '%s' and ignoring the other 1 file name"
               % quiz)
    cases = [
        ("no argument", [], None, "Open Quiz File", None, ""),
        ("a quiz", [quiz], None, "Start", "Question 1", ""),
        ("Qt's own option before it", ["-platform", "xcb", quiz], None, "Start",
         "Question 1", ""),
        ("the end of options before it", ["--", quiz], None, "Start", "Question 1", ""),
        ("no such file", [missing], "Cannot open file %s." % missing, "Start", None, ""),
        ("two files", [quiz, missing], None, "Start", "Question 1", several),
    ]
    failures = []
    for name, arguments, error, stage, question, message in cases:
        failures += ["%s: %s" % (name, f)
                     for f in run_case(program, arguments, error, stage, question, message)]
    return failures


if __name__ == "__main__":
    sys.exit(main(run, "every case opened as the dialog would"))
