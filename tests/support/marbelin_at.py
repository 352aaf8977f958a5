"""The real `marbelin` program seen from outside, over the accessibility bus (AT-SPI).

Shared by the Python tests that run under tests/support/x_session.sh and
tests/accessibility/at_session.sh. Imported by name: the tests' CMakeLists.txt put this folder
on PYTHONPATH (ctest's ENVIRONMENT property). Needs Debian's python3 with python3-pyatspi and
gir1.2-atspi-2.0.

What it offers:

Texts, read from the one place the program has them (engine/drill.h, shell/controls/names.h,
shell/controls/open_dialog.h), never written out again here:
    CAPTION                the main window's caption
    APPLICATION_TITLE      the caption of every error box and notice dialog
    OPEN_DIALOG_TITLE      the open dialog's caption
    CORRECT, INCORRECT     the verdicts
    NOTHING_TO_OVERRIDE    the notice of Override with nothing to override
    FINISHED               the end message

Sample quizzes, and a way to write one:
    QUIZ                   a title line and two questions (Paris, Rome)
    DRILL_QUIZ             a title line and three questions, the first with a continuation line
    write_quiz(folder, text=QUIZ, name="capitals.txt") -> the file's path

Looking at the tree (each call asks afresh, none is served from the client's cache):
    Failure                what every helper raises when something is not as it must be
    pump(seconds)          lets AT-SPI events arrive for that long
    wait_for(what, predicate, seconds=5.0) -> the predicate's first true result, or Failure
    fresh(obj), role(obj), states(obj), labels(obj), text_of(obj)
    walk(obj)              obj and everything under it, depth first
    find(root, name, role_name) -> the first such object under root, or None
    press(root, name)      the Press action of the push button of that name
    showing(window, name)  whether the push button of that name is up

The program:
    Program(program, arguments=(), platform="xcb")
        starts it with a private environment and finds it on the bus by its process id:
        .process, .app, .window (the main window, up); .events (an Events) when events=True.
        .top_level(role_names, name) -> a window of the program that is up, or None
        .error_box(seconds) -> the error or notice box once it is up, or None
        .stop() ends it by its process id and returns what it wrote on standard error
    Events                 notifications shown (.notifications) and focus gained (.focus)

One main() for every test script:
    main(run, success, usage="{script} PROGRAM", valid=True)
        checks that the one argument (the program) is there and valid is true, calls
        run(program, folder) with a scratch folder, prints every failure it returns (or the
        Failure or GLib.Error it raised) and returns the exit status: 0 with success printed, 1
        with failures, 2 on a usage error. A script ends with sys.exit(main(...)).
"""

import os
import re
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

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def program_text(path, name):
    """The string constant `name` of the source file at path (from the source folder): every
    string literal between its `=` and the `;` that ends it, joined as the compiler joins them."""
    with open(os.path.join(SOURCE_DIR, path), encoding="utf-8") as f:
        source = f.read()
    found = re.search(r"\b%s\s*=([^;]*);" % re.escape(name), source)
    if found is None:
        raise LookupError("no constant %s in %s" % (name, path))
    literals = re.findall(r'"((?:[^"\\]|\\.)*)"', found.group(1))
    if not literals:
        raise LookupError("%s in %s is no string" % (name, path))
    return "".join(re.sub(r"\\(.)", r"\1", literal) for literal in literals)


# The caption names the version in its place %1.
CAPTION = program_text("shell/controls/names.h", "kWindowCaption").replace(
    "%1", program_text("shell/controls/names.h", "kVersion"))
APPLICATION_TITLE = program_text("shell/controls/names.h", "kApplicationTitle")
OPEN_DIALOG_TITLE = program_text("shell/controls/open_dialog.h", "kOpenDialogTitle")
CORRECT = program_text("engine/drill.h", "kCorrectText")
INCORRECT = program_text("engine/drill.h", "kIncorrectText")
NOTHING_TO_OVERRIDE = program_text("engine/drill.h", "kNothingToOverrideText")
FINISHED = program_text("engine/drill.h", "kFinishedText")

QUIZ = "European capitals\nParis:Capital of France?\nRome:Capital of Italy?\n"
DRILL_QUIZ = (
    "European capitals\n"
    "Paris:Capital of France?\n"
    "Think of the river Seine.\n"
    "Rome:Capital of Italy?\n"
    "Berlin:Capital of Germany?\n"
)


def write_quiz(folder, text=QUIZ, name="capitals.txt"):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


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


def answers(obj, name):
    """Whether the program answers now: obj's name, read afresh, is name. libatspi gives an
    empty name, not an error, when the program does not reply in time."""
    try:
        return fresh(obj).get_name() == name
    except GLib.Error:
        return False


def role(obj):
    return fresh(obj).get_role_name()


def states(obj):
    return fresh(obj).get_state_set()


def text_of(obj):
    return fresh(obj).get_text_iface().get_text(0, -1)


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


def showing(window, name):
    button = find(window, name, "push button")
    return button is not None and states(button).contains(Atspi.StateType.SHOWING)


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


class Program:
    """One run of the program, found on the accessibility bus by its process id, its main
    window up. Ended by stop(), by its process id."""

    def __init__(self, program, arguments=(), platform="xcb", events=False):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM=platform)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        # Listening before the program starts, so that nothing it announces is missed.
        self.events = Events() if events else None
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program] + list(arguments), env=env, stderr=self.stderr)
        try:
            self.app = wait_for("the program on the accessibility bus", self.find_app, 15)
            # A subclass that starts the window in another language sets its caption first.
            caption = getattr(self, "caption", CAPTION)
            self.window = wait_for("the main window", lambda: self.top_level({"frame"}, caption))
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
        """A window of the program that is up (closed dialogs may be kept), or None."""
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if (child is not None and role(child) in role_names and fresh(child).get_name() == name
                    and states(child).contains(Atspi.StateType.SHOWING)):
                return child
        return None

    def error_box(self, seconds):
        try:
            return wait_for("an error box",
                            lambda: self.top_level({"alert", "dialog"}, APPLICATION_TITLE), seconds)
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


def main(run, success, usage="{script} PROGRAM", valid=True):
    if len(sys.argv) != 2 or not valid:
        print("usage: " + usage.format(script=os.path.basename(sys.argv[0])), file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as folder:
        try:
            failures = run(sys.argv[1], folder)
        except (Failure, GLib.Error) as e:
            failures = [str(e)]
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(success)
    return 0
