"""The main window as a screen reader meets it, through AT-SPI alone.

Run inside tests/support/x_session.sh and tests/accessibility/at_session.sh, with the program as
the one argument. Checks the name, role, states and label relations of every control, then
plays a whole drill by AT-SPI actions and editable text only (the open dialog's file-name field
included) and checks that every verdict, new question, list of wrong answers and the end
message reaches the client as a notification with the right text while the focus stays in the
answer box; and last, that the answer box is read whole. Lists every failure and exits 1 if
there is any; the drill stops at its first failure.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)  # the short method names

CAPTION = "Marbelin -- by the Marbelin team -- Version 1.3 -- www.marbelin.example"
QUIZ = (
    "European capitals\n"
    "Paris:Capital of France?\n"
    "Think of the river Seine.\n"
    "Rome:Capital of Italy?\n"
    "Berlin:Capital of Germany?\n"
)
CORRECT = "Correct. Click Next to continue or Continue if you were using: Do Wrong."
INCORRECT = (
    "Incorrect. Spelling or missing a word may be the issue. Click Override if you made a "
    "mistake on one of these and spelling doesn't matter."
)
FINISHED = "You have finished the quiz!"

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


class Failure(Exception):
    pass


def pump(seconds):
    """Lets AT-SPI events arrive for the given time."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, predicate, seconds=5.0):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        try:
            result = predicate()
        except GLib.Error:
            result = None  # an object went away while we looked at it
        if result:
            return result
        time.sleep(0.02)
    raise Failure("timed out waiting for " + what)


def fresh(obj):
    obj.clear_cache()
    return obj


def role(obj):
    return fresh(obj).get_role_name()


def states(obj):
    return fresh(obj).get_state_set()


def walk(obj):
    try:
        yield obj
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            if child is not None:
                yield from walk(child)
    except GLib.Error:
        return  # gone while we walked


def find(root, name, role_name):
    for obj in walk(root):
        try:
            if fresh(obj).get_name() == name and obj.get_role_name() == role_name:
                return obj
        except GLib.Error:
            continue
    return None


def labels(obj):
    names = []
    for relation in obj.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def press(root, name):
    button = find(root, name, "push button")
    if button is None:
        raise Failure("no button " + name)
    action = button.get_action_iface()
    for i in range(action.get_n_actions()):
        if action.get_action_name(i) == "Press":
            action.do_action(i)
            return
    raise Failure("button %s has no Press action" % name)


class Events:
    """Notifications shown and focus gained, as the client sees them."""

    def __init__(self):
        self.notifications = []
        self.focus = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:state-changed:showing")
        self.listener.register("object:state-changed:focused")

    def on_event(self, event):
        try:
            if not event.detail1:
                return
            source = event.source
            kind = source.get_role_name()
            if event.type.startswith("object:state-changed:showing"):
                if kind == "notification":
                    self.notifications.append(fresh(source).get_name())
            else:
                self.focus.append((kind, source.get_name()))
        except GLib.Error:
            pass  # gone before we could look


class Drill:
    def __init__(self, program, quiz_path):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        self.quiz_path = quiz_path
        self.events = Events()
        self.process = subprocess.Popen([program], env=env)
        try:
            self.app = wait_for("the program on the accessibility bus", self.find_app, 15)
            self.window = wait_for("the main window", self.find_window)
            self.ans = wait_for("the answer box", lambda: next(
                (o for o in walk(self.window) if role(o) == "text"
                 and states(o).contains(Atspi.StateType.FOCUSED)), None))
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

    def find_window(self):
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if child is not None and fresh(child).get_name() == CAPTION:
                return child
        return None

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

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

    def top_level(self, role_names, name):
        """A window of the program that is up (closed dialogs may be kept)."""
        def look():
            for i in range(self.app.get_child_count()):
                child = self.app.get_child_at_index(i)
                if (child is not None and role(child) in role_names and child.get_name() == name
                        and states(child).contains(Atspi.StateType.SHOWING)):
                    return child
            return None
        return look

    def open_quiz(self):
        press(self.window, "Open Quiz File")
        dialog = wait_for("the open dialog", self.top_level({"dialog"}, "Select a Quiz File"))
        field = wait_for("the file-name field", lambda: next(
            (o for o in walk(dialog) if role(o) == "text"
             and states(o).contains(Atspi.StateType.FOCUSED)), None))
        field.get_editable_text_iface().set_text_contents(self.quiz_path)
        press(dialog, "Open")
        wait_for("the open dialog to close",
                 lambda: not self.top_level({"dialog"}, "Select a Quiz File")())
        wait_for("the focus back in the answer box",
                 lambda: states(self.ans).contains(Atspi.StateType.FOCUSED))

    def bad_skip(self):
        skip = find(self.window, "Question number to skip to", "text")
        skip.get_editable_text_iface().set_text_contents("7")
        press(self.window, "Skip To:")
        box = wait_for("the error box", self.top_level({"alert", "dialog"}, "Marbelin"))
        shown = [fresh(o).get_name() for o in walk(box) if role(o) == "label"]
        if "List index out of bounds (6)" not in shown:
            raise Failure("the error box reads %r" % shown)
        press(box, "OK")
        wait_for("the error box to close", lambda: not self.top_level({"alert", "dialog"}, "Marbelin")())
        wait_for("the focus back in the answer box",
                 lambda: states(self.ans).contains(Atspi.StateType.FOCUSED))

    def play(self):
        self.open_quiz()
        self.expect("Start", "Question 1: Capital of France? Think of the river Seine.")
        self.type_answer("Paris")
        self.expect("Answer", CORRECT + " Stored answer: Paris")
        self.expect("Next", "Question 2: Capital of Italy?")
        self.type_answer("Roma")
        self.expect("Answer", INCORRECT + " Stored answer: Rome")
        self.expect("Next Rand", "Question 3: Capital of Germany?")
        self.type_answer("Bonn")
        self.expect("Answer", INCORRECT + " Stored answer: Berlin")
        self.expect("List Wrong", "Wrong answers: 2. #2 Rome. #3 Berlin.")
        self.bad_skip()
        self.expect("Next", FINISHED)
        self.expect("Do Wrong", "Question 2: Capital of Italy?")


def main():
    if len(sys.argv) != 2:
        print("usage: test_screen_reader.py PROGRAM", file=sys.stderr)
        return 2
    Atspi.set_timeout(5000, 15000)  # a call that hangs the program fails fast
    with tempfile.TemporaryDirectory() as scratch:
        quiz = os.path.join(scratch, "capitals.txt")
        with open(quiz, "w") as f:
            f.write(QUIZ)
        drill = None
        failures = []
        try:
            drill = Drill(sys.argv[1], quiz)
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
                drill.stop()
        for failure in failures:
            print("FAIL:", failure)
        if failures:
            return 1
    print("every control named, every result announced")
    return 0


if __name__ == "__main__":
    sys.exit(main())
