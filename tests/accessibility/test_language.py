"""The window's names and announcements in the user's language, through AT-SPI alone.

Run like test_screen_reader.py (inside tests/support/x_session.sh and at_session.sh), with the
program as the first argument and the environment to start it in after it (LANG=de_DE.UTF-8,
LANGUAGE=ru, ...), and the language that environment chooses. Every control's name, a few
controls' descriptions, the window's and the open dialog's titles, and what is announced over a
short drill must be the catalogue's translation, as Python's own gettext reads the catalogue the program ships beside it; and a few
are checked against the words themselves. Reuses test_screen_reader's client and the shared test module.

Usage: test_language.py PROGRAM LANGUAGE [NAME=VALUE...]
"""

import gettext
import os
import sys
import tempfile
import unicodedata

import marbelin_at as at
import test_screen_reader as base
from marbelin_at import Failure, find, press, role, states, walk, wait_for, Atspi

# A few words as a speaker of the language reads them, beside what the catalogue says.
KNOWN = {
    "de": {"Next": "Weiter", "Open Quiz File": "Quiz öffnen", "Score panel": "Punkteanzeige"},
    "ru": {"Next": "Далее", "Open Quiz File": "Открыть тест", "Score panel": "Панель счёта"},
    "ja": {"Next": "次へ", "Open Quiz File": "クイズを開く", "Score panel": "得点パネル"},
    "tr": {"Next": "Sonraki", "Open Quiz File": "Test Aç", "Score panel": "Puan paneli"},
    "ar": {"Next": "التالي", "Open Quiz File": "فتح اختبار", "Score panel": "لوحة النتيجة",
           "Answers counted correct, over questions attempted":
               "الإجابات المحتسبة صحيحة من الأسئلة التي أُجيب عنها"},
}

# Controls a screen reader describes beyond their names, in a message of their own (the keys'
# descriptions are put together from Qt's names for the keys): (name, role, description).
DESCRIBED = [
    ("Score", "text", "Answers counted correct, over questions attempted"),
    ("Question", "text", "The question on display, or the verdict on the answer"),
    ("Wrong answers", "list", "Filled by List Wrong: the number and the stored answer of each "
                              "question answered wrongly"),
    ("Stored answer", "text", "The answer of the question just answered"),
]


class LanguageDrill(base.Drill):
    def __init__(self, program, quiz_path, catalogue):
        self.t = catalogue.gettext
        self.pgettext = catalogue.pgettext
        self.caption = self.t("Marbelin -- by the Marbelin team -- Version %1 -- "
                              "www.marbelin.example").replace("%1", "1.3")
        # Written from the right (its words begin with a right-to-left letter), the window's
        # title begins with the right-to-left mark, so that title bars read it from the right.
        if unicodedata.bidirectional(self.t("Open Quiz File")[0]) in ("R", "AL"):
            self.caption = "\u200f" + self.caption
        super().__init__(program, quiz_path)

    def button(self, name):
        return self.pgettext("button", name) if name == "Answer" else self.t(name)

    def check_names(self):
        failures = []
        for name, role_name, _, _ in base.CONTROLS:
            if name == "Marbelin":
                continue
            # The button "Answer" has a context of its own; the frame "Answer" has none.
            shown = self.t(name) if role_name != "push button" else self.button(name)
            if shown == name:
                failures.append("%r has no translation" % name)
            if find(self.window, shown, role_name) is None:
                failures.append("no %s named %r (%r)" % (role_name, shown, name))
        for name, role_name, description in DESCRIBED:
            control = find(self.window, self.t(name), role_name)
            told = at.fresh(control).get_description() if control is not None else None
            if self.t(description) == description:
                failures.append("the description of %r has no translation" % name)
            elif told != self.t(description):
                failures.append("%r is described %r, not %r" % (name, told, self.t(description)))
        return failures

    def open_quiz(self):
        title = self.t("Select a Quiz File")
        press(self.window, self.t("Open Quiz File"))
        dialog = wait_for("the open dialog %r" % title, self.up({"dialog"}, title))
        field = wait_for("the file-name field", lambda: next(
            (o for o in walk(dialog) if role(o) == "text"
             and states(o).contains(Atspi.StateType.FOCUSED)), None))
        field.get_editable_text_iface().set_text_contents(self.quiz_path)
        buttons = [at.fresh(o).get_name() for o in walk(dialog) if role(o) == "push button"]
        if "Open" in buttons or "Cancel" in buttons:
            raise Failure("the open dialog's buttons are English: %r" % buttons)
        # Qt's catalogue, not ours, names the dialog's own button: press the one that opens.
        opener = next((b for b in buttons if b not in ("", self.t("Open Quiz File"))
                       and find(dialog, b, "push button") is not None
                       and b == QT_OPEN.get(LANGUAGE, b)), None)
        if opener is None:
            raise Failure("no button %r in the open dialog: %r" % (QT_OPEN.get(LANGUAGE), buttons))
        press(dialog, opener)
        wait_for("the open dialog to close", lambda: not self.top_level({"dialog"}, title))
        wait_for("the focus back in the answer box",
                 lambda: states(self.ans).contains(Atspi.StateType.FOCUSED))

    def bad_skip(self):
        """The error box's text in the language; its one button is Qt's, pressed by role."""
        t = self.t
        skip = find(self.window, t("Question number to skip to"), "text")
        skip.get_editable_text_iface().set_text_contents("7")
        press(self.window, t("Skip To:"))
        title = "Marbelin"
        box = wait_for("the error box", self.up({"alert", "dialog"}, title))
        shown = [at.fresh(o).get_name() for o in walk(box) if role(o) == "label"]
        expected = t("List index out of bounds (%1)").replace("%1", "6")
        if ord(expected[-1]) > ord("."):  # ends in a letter: the box adds the language's stop
            expected += self.pgettext("full stop", ".")
        if expected not in shown:
            raise Failure("the error box reads %r, not %r" % (shown, expected))
        button = next(o for o in walk(box) if role(o) == "push button")
        press(box, at.fresh(button).get_name())
        wait_for("the error box to close",
                 lambda: not self.top_level({"alert", "dialog"}, title))
        wait_for("the focus back in the answer box",
                 lambda: states(self.ans).contains(Atspi.StateType.FOCUSED))

    def play(self):
        t = self.t
        question = lambda n: t("Question %1").replace("%1", str(n))
        spoken = lambda number, text: t("%1: %2").replace("%1", number).replace("%2", text)
        verdict = lambda right, stored: (t("%1 The right answer: %2")
                                         .replace("%1", t(at.CORRECT if right
                                                          else at.INCORRECT))
                                         .replace("%2", stored))
        self.open_quiz()
        self.expect(t("Start"), spoken(question(1),
                                       "Capital of France? Think of the river Seine."))
        self.type_answer("Paris")
        self.expect(self.button("Answer"), verdict(True, "Paris"))
        self.expect(t("Next"), spoken(question(2), "Capital of Italy?"))
        self.type_answer("Roma")
        self.expect(self.button("Answer"), verdict(False, "Rome"))
        row = t("#%1 %2").replace("%1", "2").replace("%2", "Rome")
        self.expect(t("List Wrong"), t("Wrong answers: %1.").replace("%1", "1") + " " + row + ".")
        self.bad_skip()
        self.expect(t("Next"), spoken(question(3), "Capital of Germany?"))
        self.type_answer("Bonn")
        self.expect(self.button("Answer"), verdict(False, "Berlin"))
        self.expect(t("Override"), t(base.OVERRIDDEN))
        self.expect(t("Next"), t(at.FINISHED))


QT_OPEN = {"de": "Öffnen", "ru": "Открыть", "ar": "افتح",
           "ja": "開く(O)",  # Qt's Japanese shows the mnemonic in parentheses
           "tr": "Aç"}
LANGUAGE = None


def main():
    global LANGUAGE
    program, LANGUAGE = sys.argv[1], sys.argv[2]
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        os.environ.pop(variable, None)
    for setting in sys.argv[3:]:
        name, value = setting.split("=", 1)
        os.environ[name] = value
    locale_dir = os.path.join(os.path.dirname(os.path.abspath(program)), "..", "share", "locale")
    Atspi.set_timeout(5000, 15000)  # a call that hangs the program fails fast
    catalogue = gettext.translation("marbelin", locale_dir, languages=[LANGUAGE])
    failures = []
    for english, word in KNOWN.get(LANGUAGE, {}).items():
        if catalogue.gettext(english) != word:
            failures.append("the catalogue says %r for %r, not %r"
                            % (catalogue.gettext(english), english, word))
    with tempfile.TemporaryDirectory() as folder:
        quiz = os.path.join(folder, "capitals.txt")
        with open(quiz, "w", encoding="utf-8") as f:
            f.write(at.DRILL_QUIZ)
        try:
            drill = LanguageDrill(program, quiz, catalogue)
        except Failure as e:
            print("FAIL:", e)
            return 1
        try:
            failures += drill.check_names()
            try:
                drill.play()
            except Failure as e:
                failures.append(str(e))
        finally:
            drill.stop()
    for failure in failures:
        print("FAIL:", failure)
    print("%s: %s" % (LANGUAGE, "%d failures" % len(failures) if failures else "all good"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
