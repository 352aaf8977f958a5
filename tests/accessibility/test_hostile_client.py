"""The window against a buggy or hostile AT-SPI client, over the accessibility bus.

Run like test_screen_reader.py. Calls every Text and EditableText method with every offset in
{INT_MIN, -3, -2, -1, 0, 1, len-1, len, len+1, INT_MAX} on every text object of the window,
each with a time limit and a check after it that the program still answers; then presses
hidden controls and checks that nothing happened. Calls that only Qt's bridge handles and that
it cannot answer in bounded time are left out here and listed in docs/accessibility.md.
"""

import sys
import time

import marbelin_at as at
from marbelin_at import Atspi, Failure, GLib

INT_MIN, INT_MAX = -2**31, 2**31 - 1
TEXT_OBJECTS = ["Score", "Question number", "Stored answer", "Question", "Your answer"]
BOUNDARIES = [Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START,
              Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextBoundaryType.LINE_START]
LIMIT = 3.0  # seconds a call may take


def offsets(length):
    return sorted({INT_MIN, -3, -2, -1, 0, 1, length - 1, length, length + 1, INT_MAX})


def calls(text, editable, o, length):
    """(name, call) for every method at offset o."""
    c = [("GetText(o, -1)", lambda: text.get_text(o, -1)),
         ("GetText(0, o)", lambda: text.get_text(0, o)),
         ("GetCharacterAtOffset", lambda: text.get_character_at_offset(o)),
         ("GetCharacterExtents", lambda: text.get_character_extents(o, Atspi.CoordType.SCREEN)),
         ("GetAttributeRun", lambda: text.get_attribute_run(o, False)),
         ("GetAttributeValue", lambda: text.get_text_attribute_value(o, "weight")),
         ("SetCaretOffset", lambda: text.set_caret_offset(o)),
         ("GetSelection", lambda: text.get_selection(o if -3 <= o <= 3 else 0)),
         ("AddSelection", lambda: text.add_selection(o, length)),
         ("SetSelection", lambda: text.set_selection(0, 0, o)),
         ("RemoveSelection", lambda: text.remove_selection(o if -3 <= o <= 3 else 0))]
    for b in BOUNDARIES:
        c += [("GetTextAtOffset %s" % b.value_nick, lambda b=b: text.get_text_at_offset(o, b)),
              ("GetTextBeforeOffset %s" % b.value_nick, lambda b=b: text.get_text_before_offset(o, b)),
              ("GetTextAfterOffset %s" % b.value_nick, lambda b=b: text.get_text_after_offset(o, b))]
    if 0 <= o <= length:
        # Qt's bridge walks every offset between the two ends itself: only ranges inside the
        # text are bounded (docs/accessibility.md).
        c.append(("GetRangeExtents", lambda: text.get_range_extents(o, length, Atspi.CoordType.SCREEN)))
    if editable is not None:
        c += [("InsertText", lambda: editable.insert_text(o, "XYZ", 3)),
              ("DeleteText", lambda: editable.delete_text(o, INT_MAX)),
              ("CopyText", lambda: editable.copy_text(o, length)),
              ("CutText", lambda: editable.cut_text(o, o + 1 if o < INT_MAX else o)),
              ("PasteText", lambda: editable.paste_text(o))]
    return c


def run(program, folder):
    Atspi.set_timeout(int(LIMIT * 1000), int(LIMIT * 1000))
    failures = []
    drill = at.Program(program, events=True)
    try:
        caption = at.fresh(drill.window).get_name()
        # Hidden controls before any quiz: nothing announced, nothing shown.
        drill.events.notifications.clear()
        for name in ["Start", "Next", "Next Rand", "List Wrong"]:
            at.press(drill.window, name)
        at.pump(0.5)
        if drill.events.notifications:
            failures.append("hidden controls announced %r" % drill.events.notifications)
        start = at.find(drill.window, "Start", "push button")
        if at.states(start).contains(Atspi.StateType.SHOWING):
            failures.append("Start is showing before any quiz")
        start.get_component_iface().grab_focus()
        at.pump(0.2)
        if at.states(start).contains(Atspi.StateType.FOCUSED):
            failures.append("the hidden Start took the focus")

        # The wrong-answers list with rows and columns out of range, and its children.
        wrong = at.find(drill.window, "Wrong answers", "list")
        table = wrong.get_table_iface()
        probes = [("GetChildAtIndex", lambda i: wrong.get_child_at_index(i))]
        if table is not None:
            probes += [("IsSelected", lambda i: table.is_selected(i, i)),
                       ("GetRowExtentAt", lambda i: table.get_row_extent_at(i, i)),
                       ("GetColumnExtentAt", lambda i: table.get_column_extent_at(i, i)),
                       ("GetRowColumnExtentsAtIndex",
                        lambda i: table.get_row_column_extents_at_index(i))]
        for what, call in probes:
            for i in (INT_MIN, -1, 0, 1, INT_MAX):
                try:
                    call(i)
                except GLib.Error:
                    pass  # an error reply is an answer
                if not at.answers(drill.window, caption):
                    raise Failure("the list's %s(%d) ended the program" % (what, i))

        for name in TEXT_OBJECTS:
            obj = at.find(drill.window, name, "text")
            if obj is None:
                failures.append("no text object %r" % name)
                continue
            text = obj.get_text_iface()
            editable = obj.get_editable_text_iface()
            read_only = not at.states(obj).contains(Atspi.StateType.EDITABLE)
            length = text.get_character_count()
            for o in offsets(length):
                for what, call in calls(text, editable, o, length):
                    began = time.monotonic()
                    try:
                        call()
                    except GLib.Error as e:
                        failures.append("%s %s(%d): %s" % (name, what, o, e.message))
                    took = time.monotonic() - began
                    if took > LIMIT:
                        failures.append("%s %s(%d) took %.1f s" % (name, what, o, took))
                    if not at.answers(drill.window, caption):
                        failures.append("%s %s(%d): the program no longer answers" % (name, what, o))
                        raise Failure("program gone")
            # The score line is refreshed by the window's timer; nothing a client sent may be
            # in a read-only box.
            if read_only and "XYZ" in text.get_text(0, -1):
                failures.append("read-only %r was changed to %r" % (name, text.get_text(0, -1)))
    except (Failure, GLib.Error) as e:
        failures.append(str(e))
    finally:
        sys.stderr.write(drill.stop())
    return failures


if __name__ == "__main__":
    sys.exit(at.main(run, "every text call answered in time, no hidden control acted"))
