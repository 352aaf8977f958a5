"""The main window as a screen reader meets it, through AT-SPI alone.

Run inside tests/support/x_session.sh and tests/accessibility/at_session.sh, with the program as
the one argument. Checks the name, role, states and label relations of every control, then
plays a whole drill by AT-SPI actions and editable text only (the open dialog's file-name field
included) and checks that every verdict, new question, list of wrong answers and the end
message reaches the client as a notification with the right text while the focus stays in the
answer box; and last, that the answer box is read whole. Lists every failure and exits 1 if
there is any; the drill stops at its first failure.
"""

import sys

from marbelin_at import (
    APPLICATION_TITLE, CORRECT, DRILL_QUIZ, FINISHED, INCORRECT, OPEN_DIALOG_TITLE, Atspi, Failure,
    GLib, Program, find, fresh, labels, main, press, pump, role, states, wait_for, walk,
    write_quiz)

# What Override says: the screen shows only the score change.
OVERRIDDEN = "Overridden: your answer now counts as right."

# Every control: name, role, whether the user can type into it, and the name of its label.
CONTROLS = [
    ("Marbelin", "image", None, None),
    ("Score panel", "panel", None, None),
    ("Score", "text", False, None),
    ("Question number", "text", False, None),
    ("Command strip", "panel", None, None),
    ("Drill buttons", "panel", None, None),
    ("Wrong answers", "list", None, None),
    ("Answer", "panel", None, None),
    ("Stored answer", "text", False, "Answer"),
    ("Question", "text", False, None),
    ("Your answer", "text", True, None),
    ("Question number to skip to", "text", True, "Skip To:"),
    ("Open Quiz File", "push button", None, None),
    ("Start", "push button", None, None),
    ("Next", "push button", None, None),
    ("Next Rand", "push button", None, None),
    ("Override", "push button", None, None),
    ("Answer", "push button", None, None),
    ("List Wrong", "push button", None, None),
    ("Do Wrong", "push button", None, None),
    ("Continue", "push button", None, None),
    ("Skip To:", "push button", None, None),
]
# Roles of objects that show something or take input, so must carry a name.
NAMED_ROLES = {"text", "list", "panel", "image", "push button", "frame"}


class Drill(Program):
    """The program with no argument, its answer box found, and its announcements heard."""

    def __init__(self, program, quiz_path):
        self.quiz_path = quiz_path
        super().__init__(program, events=True)
        try:
            self.ans = wait_for("the answer box", lambda: next(
                (o for o in walk(self.window) if role(o) == "text"
                 and states(o).contains(Atspi.StateType.FOCUSED)), None))
        except BaseException:
            self.stop()
            raise

    def check_controls(self):
        failures = []
        window_role = role(self.window)
        if window_role != "frame":
            failures.append("the window has role %s, not frame" % window_role)
        for name, role_name, editable, label in CONTROLS:
            obj = find(self.window, name, role_name)
            if obj is None:
                failures.append("no %s named %r" % (role_name, name))
                continue
            if editable is not None:
                s = states(obj)
                if s.contains(Atspi.StateType.EDITABLE) != editable:
                    failures.append("%r editable is %s" % (name, not editable))
                if s.contains(Atspi.StateType.READ_ONLY) == editable:
                    failures.append("%r read-only is %s" % (name, editable))
            if label is not None and labels(obj) != [label]:
                failures.append("%r is labelled by %s, not %r" % (name, labels(obj), label))
        for obj in walk(self.window):
            try:
                kind = obj.get_role_name()
                if kind in NAMED_ROLES and not fresh(obj).get_name():
                    failures.append("a %s without a name" % kind)
            except GLib.Error:
                continue
        return failures

    def check_reading(self):
        """The answer box is read whole: as one attribute run, and by word at its end.
        Last, since the program may not come back from the second."""
        failures = []
        text = self.ans.get_text_iface()
        count = text.get_character_count()
        content = text.get_text(0, -1)
        run = text.get_attribute_run(0, False)
        if (run.start_offset, run.end_offset) != (0, count):
            failures.append("attribute run of %r is %d-%d"
                            % (content, run.start_offset, run.end_offset))
        try:
            word = text.get_text_at_offset(count, Atspi.TextBoundaryType.WORD_START)
            if word.content != content:
                failures.append("word at the end of %r is %r" % (content, word.content))
        except GLib.Error as e:
            failures.append("word at the end of %r: %s" % (content, e.message))
        return failures

    def type_answer(self, answer):
        self.ans.get_editable_text_iface().set_text_contents(answer)
        wait_for("the answer %r" % answer, lambda: self.ans.get_text_iface().get_text(0, -1) == answer)

    def expect(self, name, announcement):
        """Presses a button and waits for its announcement, with the focus in the answer box."""
        self.events.notifications.clear()
        self.events.focus.clear()
        press(self.window, name)
        wait_for("%r after %s" % (announcement, name),
                 lambda: announcement in self.events.notifications)
        pump(0.1)
        if self.events.notifications != [announcement]:
            raise Failure("%s announced %r" % (name, self.events.notifications))
        if self.events.focus or not states(self.ans).contains(Atspi.StateType.FOCUSED):
            raise Failure("%s moved the focus: %r" % (name, self.events.focus))

    def up(self, role_names, name):
        """Whether a window of the program is up, asked when called."""
        return lambda: self.top_level(role_names, name)

    def open_quiz(self):
        press(self.window, "Open Quiz File")
        dialog = wait_for("the open dialog", self.up({"dialog"}, OPEN_DIALOG_TITLE))
        field = wait_for("the file-name field", lambda: next(
            (o for o in walk(dialog) if role(o) == "text"
             and states(o).contains(Atspi.StateType.FOCUSED)), None))
        field.get_editable_text_iface().set_text_contents(self.quiz_path)
        press(dialog, "Open")
        wait_for("the open dialog to close",
                 lambda: not self.top_level({"dialog"}, OPEN_DIALOG_TITLE))
        wait_for("the focus back in the answer box",
                 lambda: states(self.ans).contains(Atspi.StateType.FOCUSED))

    def bad_skip(self):
        skip = find(self.window, "Question number to skip to", "text")
        skip.get_editable_text_iface().set_text_contents("7")
        press(self.window, "Skip To:")
        box = wait_for("the error box", self.up({"alert", "dialog"}, APPLICATION_TITLE))
        shown = [fresh(o).get_name() for o in walk(box) if role(o) == "label"]
        if "List index out of bounds (6)" not in shown:
            raise Failure("the error box reads %r" % shown)
        press(box, "OK")
        wait_for("the error box to close",
                 lambda: not self.top_level({"alert", "dialog"}, APPLICATION_TITLE))
        wait_for("the focus back in the answer box",
                 lambda: states(self.ans).contains(Atspi.StateType.FOCUSED))

    def play(self):
        self.open_quiz()
        self.expect("Start", "Question 1: Capital of France? Think of the river Seine.")
        self.type_answer("Paris")
        self.expect("Answer", CORRECT + " The right answer: Paris")
        self.expect("Next", "Question 2: Capital of Italy?")
        self.type_answer("Roma")
        self.expect("Answer", INCORRECT + " The right answer: Rome")
        self.expect("Next Rand", "Question 3: Capital of Germany?")
        self.type_answer("Bonn")
        self.expect("Answer", INCORRECT + " The right answer: Berlin")
        self.expect("Override", OVERRIDDEN)
        self.expect("List Wrong", "Wrong answers: 1. #2 Rome.")
        self.bad_skip()
        self.expect("Next", FINISHED)
        self.expect("Do Wrong", "Question 2: Capital of Italy?")


def run(program, folder):
    Atspi.set_timeout(5000, 15000)  # a call that hangs the program fails fast
    quiz = write_quiz(folder, DRILL_QUIZ)
    drill = None
    failures = []
    try:
        drill = Drill(program, quiz)
        failures += drill.check_controls()
        try:
            drill.play()
        except Failure as e:
            failures.append(str(e))
        failures += drill.check_reading()
    except (Failure, GLib.Error) as e:
        failures.append(str(e))
    finally:
        if drill is not None:
            sys.stderr.write(drill.stop())
    return failures


if __name__ == "__main__":
    sys.exit(main(run, "every control named, every result announced"))
