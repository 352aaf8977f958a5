"""Every catalogue po/<lang>.po against the template po/marbelin.pot.

Fails, naming the file and the message, when a catalogue lacks a message of the template, keeps
one the template no longer has (obsolete "#~" entries included), has a fuzzy or empty
translation, names another language in its header than its file name, has no plural rule, or
when a translation's placeholders (%1 ... %9) differ from the source's: each translation must
hold exactly the placeholders of its source text; a plural form, those of the plural source (the
singular form may leave out the number, as the English "a blank" does). A text whose source ends
in a line break must end in one too, and keys named in the source (Ctrl+..., keypad) are not
checked: they are named as the language's desktops name them.

How each language writes, where a simple rule sees it:
- a glossary heads the catalogue (quiz, deck, question, answer, drill, buttons, register), and
  its buttons are the captions the catalogue gives them;
- a name quoted in the source is quoted with the language's own marks (QUOTES);
- the keys Return, Enter and Num Lock are named as Qt's own catalogue for the language names
  them, where it names them otherwise than English (Return may take the name of Enter, as one
  key carries both on many keyboards);
- French: a no-break space before : ; ! ? and inside « », and the typographic apostrophe;
- Arabic, Persian, Urdu: the Arabic script's comma, semicolon and question mark (، ؛ ؟), never
  the Latin ones.

Usage: check_catalogues.py PO_DIR [QT_TRANSLATIONS_DIR]
"""

import ast
import os
import re
import struct
import sys

PLACEHOLDER = re.compile(r"%([1-9])")


class Entry:
    def __init__(self):
        self.flags = set()
        self.obsolete = False
        self.fields = {}  # msgid, msgid_plural, msgstr, msgstr[0], ...
        self.line = 0
        self.comments = []  # the translator's comments ("# ..."), without the "# "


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
            if line == "#" or line.startswith("# "):
                entry.comments.append(line[2:])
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


NO_BREAK = "\u00a0"

# Each language's quotation marks around a name, as its texts put them.
QUOTES = {
    "cs": ("\u201e", "\u201c"), "de": ("\u201e", "\u201c"), "es": ("\u00ab", "\u00bb"),
    "fr": ("\u00ab" + NO_BREAK, NO_BREAK + "\u00bb"), "it": ("\u00ab", "\u00bb"),
    "nl": ("\u2018", "\u2019"), "pl": ("\u201e", "\u201d"), "pt_BR": ("\u201c", "\u201d"),
    "ru": ("\u00ab", "\u00bb"), "uk": ("\u00ab", "\u00bb"),
    "fa": ("\u00ab", "\u00bb"), "fi": ("\u201d", "\u201d"), "hu": ("\u201e", "\u201d"),
    "tr": ("\u201c", "\u201d"), "ar": ("\u00ab", "\u00bb"), "he": ("\u201e", "\u201d"),
    "ja": ("\u300c", "\u300d"), "ko": ("\u2018", "\u2019"), "zh_CN": ("\u201c", "\u201d"),
    "zh_TW": ("\u300c", "\u300d"),
}

# Japanese and Chinese: full-width punctuation after their own script, no blank beside it, none
# between two of their characters. Korean: the Latin marks, spaced as in any Latin text.
FULL_WIDTH = "\uff0c\u3002\u3001\uff1a\uff1b\uff1f\uff01\uff08\uff09\u300c\u300d\u201c\u201d"
CJK = "\u3040-\u30ff\u3400-\u9fff\uf900-\ufaff"
CJK_RULES = [
    (re.compile("[%s\uff09\u300d\u201d](?:[,:;?!]|\\.(?!\\.\\.))" % CJK),
     "a Latin mark after %s text: write the full-width one"),
    (re.compile("(?<=\\S) [%s]|[%s] " % (FULL_WIDTH, FULL_WIDTH)),
     "a blank beside full-width punctuation"),
    (re.compile("[%s] [%s]" % (CJK, CJK)), "a blank between two characters"),
]
KOREAN_RULES = [
    (re.compile("[%s]" % FULL_WIDTH.replace("\u201c\u201d", "")),
     "full-width punctuation: Korean writes the Latin marks"),
    (re.compile(" [,:;?!]"), "a blank before a punctuation mark"),
    (re.compile("[,:;?!.](?=[\uac00-\ud7a3])"), "no blank after a punctuation mark"),
]
CJK_LANGUAGES = {"ja": "Japanese", "zh_CN": "Chinese", "zh_TW": "Chinese"}

# Languages written in the Arabic script, whose comma, semicolon and question mark are their
# own: the Latin marks stay only between the options of a command line ("-h, --help") and in
# the desktop entry's list of keywords, which a semicolon separates.
ARABIC_PUNCTUATION = {"ar", "fa", "ur"}
LATIN_PUNCTUATION = re.compile(r"[,;?](?! -)")
QUOTED_PLACEHOLDER = re.compile(r"[\"'](%[1-9])[\"']")

# The buttons in the order the glossary lists them: (context, English caption).
GLOSSARY_BUTTONS = [
    (None, "Open Quiz File"), (None, "Start"), ("button", "Answer"), (None, "Override"),
    (None, "Next"), (None, "Next Rand"), (None, "List Wrong"), (None, "Do Wrong"),
    (None, "Continue"), (None, "Skip To:"),
]
GLOSSARY_TERMS = ["quiz", "deck", "question", "answer", "drill", "buttons", "register"]

KEYS = ["Return", "Enter", "Num Lock", "Shift", "Ctrl"]
QM_MAGIC = bytes([0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                  0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD])


def qt_key_names(qm_path):
    """The names Qt's catalogue qm_path gives the keys of KEYS (context QShortcut), read from
    the .qm file itself: its messages block holds, per message, the translation (UTF-16),
    the source text and the context."""
    with open(qm_path, "rb") as f:
        data = f.read()
    if data[:16] != QM_MAGIC:
        raise SystemExit("%s is not a Qt catalogue" % qm_path)
    names = {}
    pos = 16
    while pos + 5 <= len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        block, pos = data[pos + 5:pos + 5 + length], pos + 5 + length
        if tag != 0x69:  # the messages
            continue
        p, message = 0, {}
        while p < len(block):
            t = block[p]
            p += 1
            if t == 1:  # end of a message
                if message.get(7) == "QShortcut" and message.get(6) in KEYS and 3 in message:
                    names.setdefault(message[6], message[3])
                message = {}
            elif t in (2, 5):  # hashes
                p += 4
            elif t in (3, 6, 7, 8):  # translation, source, context, comment
                n = struct.unpack(">I", block[p:p + 4])[0]
                p += 4
                if n == 0xFFFFFFFF:
                    continue
                raw = block[p:p + n]
                p += n
                if t == 3:
                    message.setdefault(3, raw.decode("utf-16-be"))
                else:
                    message[t] = raw.decode("utf-8", "replace")
            else:
                raise SystemExit("%s: unknown tag %d" % (qm_path, t))
    return names


def translations(entry):
    return [v for f, v in entry.fields.items() if f.startswith("msgstr")]


def check_writing(language, header, entries, template, qt_dir, problem):
    """How the language writes: glossary, quotation marks, key names, French typography."""
    by_key = {key(e): e for e in entries if not e.obsolete and e.fields.get("msgid") != ""}
    glossary = {}
    for line in header.comments:
        match = re.match(r"^\s+(\w+): (.+)$", line)
        if match:
            glossary[match.group(1)] = match.group(2).strip()
    if not any(line.startswith("Glossary") for line in header.comments):
        problem(header, "no glossary at the head of the catalogue")
    else:
        for term in GLOSSARY_TERMS:
            if term not in glossary:
                problem(header, "the glossary does not say the word for %r" % term)
        captions = [translations(by_key[b])[0] if b in by_key else "?" for b in GLOSSARY_BUTTONS]
        listed = [c.strip() for c in glossary.get("buttons", "").split(" | ")]
        if "buttons" in glossary and listed != captions:
            problem(header, "the glossary names the buttons %s, the catalogue %s"
                    % (listed, captions))

    quotes = QUOTES.get(language)
    if quotes is None:
        problem(header, "no quotation marks known for %r: add them to QUOTES" % language)
    qm = os.path.join(qt_dir, "qtbase_%s.qm" % language)
    qt_names = qt_key_names(qm) if os.path.exists(qm) else {}
    for entry in by_key.values():
        source = template.get(key(entry))
        if source is None:
            continue
        msgid = source.fields["msgid"]
        shown = msgid[:60]
        texts = translations(entry)
        # A command to type keeps the marks the shell reads.
        if quotes and "--help" not in msgid:
            for placeholder in QUOTED_PLACEHOLDER.findall(msgid):
                if not all(quotes[0] + placeholder + quotes[1] in t for t in texts):
                    problem(entry, "message %r: quote %s as %s%s%s" % (
                        shown, placeholder, quotes[0], placeholder, quotes[1]))
        for english in KEYS:
            native = qt_names.get(english)
            if not native or native == english or not re.search(r"\b%s\b" % english, msgid):
                continue
            allowed = {native} | ({qt_names["Enter"]} if english == "Return" and
                                  qt_names.get("Enter") else set())
            for t in texts:
                if re.search(r"\b%s\b" % english, t) or not any(a in t for a in allowed):
                    problem(entry, "message %r: the key %s is %s here, as Qt names it"
                            % (shown, english, " or ".join(sorted(allowed))))
        if language in ARABIC_PUNCTUATION and not msgid.startswith("quiz;"):
            for t in texts:
                mark = LATIN_PUNCTUATION.search(t)
                if mark:
                    problem(entry, "message %r: %r is written \u060c \u061b \u061f here"
                            % (shown, mark.group(0)))
        if language in CJK_LANGUAGES and not msgid.startswith("quiz;"):
            for t in texts:
                for pattern, text in CJK_RULES:
                    found = pattern.search(t)
                    if found:
                        problem(entry, "message %r: %s (%r)" % (
                            shown, text.replace("%s", CJK_LANGUAGES[language]), found.group(0)))
        if language == "ko" and not msgid.startswith("quiz;"):
            for t in texts:
                for pattern, text in KOREAN_RULES:
                    found = pattern.search(t)
                    if found:
                        problem(entry, "message %r: %s (%r)" % (shown, text, found.group(0)))
        if language == "fr" and not msgid.startswith("quiz;"):
            for t in texts:
                if re.search(r" [:;!?]", t) or re.search(r"\w[;!?](\s|$)", t):
                    problem(entry, "message %r: a no-break space goes before : ; ! ?" % shown)
                if re.match(r"[:;!?]", t):
                    problem(entry, "message %r: it follows a word, so it begins with a "
                            "no-break space" % shown)
                if "\u00ab " in t or " \u00bb" in t:
                    problem(entry, "message %r: no-break spaces inside \u00ab \u00bb" % shown)
                if "'" in t:
                    problem(entry, "message %r: the apostrophe is \u2019" % shown)


def check_catalogue(path, template, qt_dir="/usr/share/qt6/translations"):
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
    check_writing(language, headers[0], entries, template, qt_dir, problem)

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
    qt_dir = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/qt6/translations"
    template = {key(e): e for e in parse(os.path.join(po_dir, "marbelin.pot"))
                if not e.obsolete and e.fields.get("msgid") != ""}
    if not template:
        raise SystemExit("the template has no messages")
    catalogues = sorted(f for f in os.listdir(po_dir) if f.endswith(".po"))
    if not catalogues:
        raise SystemExit("no catalogue in %s" % po_dir)
    problems = []
    for name in catalogues:
        problems += check_catalogue(os.path.join(po_dir, name), template, qt_dir)
    for p in problems:
        print(p)
    print("%d catalogues, %d messages each: %s" % (
        len(catalogues), len(template), "%d problems" % len(problems) if problems else "all good"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
