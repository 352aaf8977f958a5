"""Every catalogue po/<lang>.po against the template po/marbelin.pot.

Fails, naming the file and the message, when a catalogue lacks a message of the template, keeps
one the template no longer has (obsolete "#~" entries included), has a fuzzy or empty
translation, names another language in its header than its file name, has no plural rule, or
when a translation's placeholders (%1 ... %9) differ from the source's: each translation must
hold exactly the placeholders of its source text; a plural form, those of the plural source (the
singular form may leave out the number, as the English "a blank" does). A text whose source ends
in a line break must end in one too, and keys named in the source (Ctrl+..., keypad) are not
checked: they are named as the language's desktops name them.

Usage: check_catalogues.py PO_DIR
"""

import ast
import os
import re
import sys

PLACEHOLDER = re.compile(r"%([1-9])")


class Entry:
    def __init__(self):
        self.flags = set()
        self.obsolete = False
        self.fields = {}  # msgid, msgid_plural, msgstr, msgstr[0], ...
        self.line = 0


def parse(path):
    """The entries of a .po file, in order; the header is the entry with the empty msgid."""
    entries = []
    entry = Entry()
    field = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")

    def flush():
        nonlocal entry, field
        if entry.fields or entry.obsolete:
            entries.append(entry)
        entry = Entry()
        field = None

    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line:
            flush()
            continue
        if line.startswith("#~"):
            if entry.fields:
                flush()
            entry.obsolete = True
            entry.line = entry.line or number
            continue
        if line.startswith("#,"):
            if entry.fields:
                flush()
            entry.flags.update(flag.strip() for flag in line[2:].split(","))
            continue
        if line.startswith("#"):
            if entry.fields:
                flush()
            continue
        match = re.match(r"^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(\".*\")$", line)
        if match:
            if match.group(1) in ("msgid", "msgctxt") and "msgid" in entry.fields:
                flush()
            field = match.group(1)
            entry.line = entry.line or number
            entry.fields[field] = ast.literal_eval(match.group(2))
        elif line.startswith('"') and field:
            entry.fields[field] += ast.literal_eval(line)
        else:
            raise SystemExit("%s:%d: cannot read this line" % (path, number))
    flush()
    return entries


def key(entry):
    return (entry.fields.get("msgctxt"), entry.fields["msgid"])


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def header_field(header, name):
    for line in header.split("\n"):
        if line.startswith(name + ":"):
            return line[len(name) + 1:].strip()
    return None


def check_catalogue(path, template):
    problems = []
    language = os.path.basename(path)[: -len(".po")]

    def problem(entry, text):
        problems.append("%s:%d: %s" % (path, entry.line, text))

    entries = parse(path)
    headers = [e for e in entries if not e.obsolete and e.fields.get("msgid") == ""]
    if len(headers) != 1:
        problems.append("%s: no header" % path)
        return problems
    header = headers[0].fields.get("msgstr", "")
    if header_field(header, "Language") != language:
        problem(headers[0], "the header names the language %r, the file %r"
                % (header_field(header, "Language"), language))
    plural_forms = header_field(header, "Plural-Forms") or ""
    match = re.search(r"nplurals\s*=\s*(\d+)", plural_forms)
    if not match:
        problem(headers[0], "no Plural-Forms in the header")
        return problems
    nplurals = int(match.group(1))
    if "fuzzy" in headers[0].flags:
        problem(headers[0], "the header is marked fuzzy")

    seen = set()
    for entry in entries:
        if entry.obsolete:
            problem(entry, "an obsolete message (#~): delete it")
            continue
        if entry.fields.get("msgid") == "":
            continue
        name = key(entry)
        shown = entry.fields["msgid"][:60]
        if name in seen:
            problem(entry, "message %r appears twice" % shown)
        seen.add(name)
        source = template.get(name)
        if source is None:
            problem(entry, "message %r is not in the template: delete it" % shown)
            continue
        if "fuzzy" in entry.flags:
            problem(entry, "message %r is fuzzy: check it and remove the flag" % shown)
        if ("msgid_plural" in source.fields) != ("msgid_plural" in entry.fields) or (
                source.fields.get("msgid_plural") != entry.fields.get("msgid_plural")):
            problem(entry, "message %r: its plural differs from the template's" % shown)
            continue
        if "msgid_plural" in source.fields:
            forms = ["msgstr[%d]" % i for i in range(nplurals)]
            extra = [f for f in entry.fields if f.startswith("msgstr") and f not in forms]
            if extra:
                problem(entry, "message %r has %s beyond nplurals=%d" % (shown, extra, nplurals))
            plural = placeholders(source.fields["msgid_plural"])
            singular = placeholders(source.fields["msgid"])
            for i, form in enumerate(forms):
                text = entry.fields.get(form, "")
                if not text:
                    problem(entry, "message %r: %s is not translated" % (shown, form))
                    continue
                found = placeholders(text)
                allowed = [plural] + ([singular] if i == 0 and nplurals > 1 else [])
                # With one form for every number, or where the first form also serves other
                # numbers than one, the number must be there.
                if found not in allowed:
                    problem(entry, "message %r: %s has the placeholders %s, the source %s"
                            % (shown, form, found, " or ".join(map(str, allowed))))
                ends_source = source.fields["msgid_plural"].endswith("\n")
                if text.endswith("\n") != ends_source:
                    problem(entry, "message %r: %s must %send in a line break"
                            % (shown, form, "" if ends_source else "not "))
        else:
            text = entry.fields.get("msgstr", "")
            if not text:
                problem(entry, "message %r is not translated" % shown)
                continue
            if placeholders(text) != placeholders(source.fields["msgid"]):
                problem(entry, "message %r has the placeholders %s, the source %s"
                        % (shown, placeholders(text), placeholders(source.fields["msgid"])))
            if text.endswith("\n") != source.fields["msgid"].endswith("\n"):
                problem(entry, "message %r must %send in a line break"
                        % (shown, "" if source.fields["msgid"].endswith("\n") else "not "))
    for name, source in template.items():
        if name not in seen:
            problems.append("%s: lacks the message %r (run the update-po target, then "
                            "translate it)" % (path, source.fields["msgid"][:60]))
    return problems


def main():
    po_dir = sys.argv[1]
    template = {key(e): e for e in parse(os.path.join(po_dir, "marbelin.pot"))
                if not e.obsolete and e.fields.get("msgid") != ""}
    if not template:
        raise SystemExit("the template has no messages")
    catalogues = sorted(f for f in os.listdir(po_dir) if f.endswith(".po"))
    if not catalogues:
        raise SystemExit("no catalogue in %s" % po_dir)
    problems = []
    for name in catalogues:
        problems += check_catalogue(os.path.join(po_dir, name), template)
    for p in problems:
        print(p)
    print("%d catalogues, %d messages each: %s" % (
        len(catalogues), len(template), "%d problems" % len(problems) if problems else "all good"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
