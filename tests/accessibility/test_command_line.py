"""A quiz file named on the command line, through the real program as a screen reader sees it.

Run inside tests/support/x_session.sh and tests/accessibility/at_session.sh, with the program as
the one argument. Each case starts the program with its own arguments and checks, through
AT-SPI alone, which of "Open Quiz File" and "Start" is up, the error box if there is one, what
Start then shows, and what the program wrote to standard error. Lists every failure and exits 1
if there is any.
"""

import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_screen_reader import (  # noqa: E402
    CAPTION, Atspi, Failure, GLib, find, fresh, press, role, states, wait_for, walk)

QUIZ = "European capitals\nParis:Capital of France?\nRome:Capital of Italy?\n"


def showing(window, name):
    button = find(window, name, "push button")
    return button is not None and states(button).contains(Atspi.StateType.SHOWING)


class Program:
    def __init__(self, program, arguments):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program] + arguments, env=env, stderr=self.stderr)
        try:
            self.app = wait_for("the program on the accessibility bus", self.find_app, 15)
            self.window = wait_for("the main window", lambda: self.top_level({"frame"}, CAPTION))
        except BaseException:
            self.stop()
            raise

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def top_level(self, role_names, name):
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if (child is not None and role(child) in role_names and fresh(child).get_name() == name
                    and states(child).contains(Atspi.StateType.SHOWING)):
                return child
        return None

    def error_box(self, seconds):
        try:
            return wait_for("an error box", lambda: self.top_level({"alert", "dialog"}, "Marbelin"),
                            seconds)
        except Failure:
            return None

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")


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
                         lambda: run.top_level({"alert", "dialog"}, "Marbelin") is None)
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


def main():
    if len(sys.argv) != 2:
        print("usage: test_command_line.py PROGRAM", file=sys.stderr)
        return 2
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        quiz = os.path.join(folder, "capitals.txt")
        with open(quiz, "w") as f:
            f.write(QUIZ)
        missing = os.path.join(folder, "missing.txt")
        several = "marbelin: one quiz file at a time: opening %s and ignoring the other 1 file name" % quiz
        cases = [
            ("no argument", [], None, "Open Quiz File", None, ""),
            ("a quiz", [quiz], None, "Start", "Question 1", ""),
            ("Qt's own option before it", ["-platform", "xcb", quiz], None, "Start",
             "Question 1", ""),
            ("no such file", [missing], "Cannot open file %s." % missing, "Start", None, ""),
            ("two files", [quiz, missing], None, "Start", "Question 1", several),
        ]
        failures = []
        for name, arguments, error, stage, question, message in cases:
            failures += ["%s: %s" % (name, f)
                         for f in run_case(program, arguments, error, stage, question, message)]
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("every case opened as the dialog would")
    return 0


if __name__ == "__main__":
    sys.exit(main())
