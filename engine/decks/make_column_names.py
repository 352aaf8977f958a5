#!/usr/bin/env python3
"""Writes the table of names a deck's first row may give its columns: the language names of
Debian's iso-codes (ISO 639-2) in English and in every language iso-codes translates them into,
and the column words of column_words.h in English and in every catalogue in po/, each marked
with what it is (a language's name; a column word, and of which languages). Each name is
folded as the program folds a field before looking it up (utf8proc: NFC and case folding, called
through ctypes so that both sides fold alike), and the table is sorted for a binary search.

usage: make_column_names.py ISO_CODES_JSON LOCALE_DIR COLUMN_WORDS_H PO_DIR OUTPUT_CPP
"""
import ctypes
import ctypes.util
import glob
import gettext
import io
import json
import os
import re
import subprocess
import sys

# utf8proc_option_t, as in utf8proc.h: STABLE | COMPOSE | CASEFOLD. header_names.cpp uses the same.
UTF8PROC_STABLE = 1 << 1
UTF8PROC_COMPOSE = 1 << 3
UTF8PROC_CASEFOLD = 1 << 10
FOLD = UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD


def load_utf8proc():
    for name in (ctypes.util.find_library("utf8proc"), "libutf8proc.so.2", "libutf8proc.so"):
        if name:
            try:
                lib = ctypes.CDLL(name)
                break
            except OSError:
                continue
    else:
        sys.exit("make_column_names.py: libutf8proc not found")
    lib.utf8proc_map.restype = ctypes.c_ssize_t
    lib.utf8proc_map.argtypes = [ctypes.c_char_p, ctypes.c_ssize_t,
                                 ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]
    libc = ctypes.CDLL(ctypes.util.find_library("c"))
    libc.free.argtypes = [ctypes.c_void_p]
    return lib, libc


UTF8PROC, LIBC = load_utf8proc()


def fold(text):
    data = text.encode("utf-8")
    out = ctypes.c_void_p()
    n = UTF8PROC.utf8proc_map(data, len(data), ctypes.byref(out), FOLD)
    if n < 0:
        return None
    folded = ctypes.string_at(out, n)
    LIBC.free(out)
    return folded


# Blanks a field is trimmed of before it is looked up (field_cleaning.cpp trims the same).
BLANKS = " \t\n\r\v\f\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008" \
         "\u2009\u200a\u2028\u2029\u202f\u205f\u3000\ufeff"


def names_of(text):
    """A name as iso-codes writes it may hold several ("Spanish; Castilian")."""
    for part in text.split(";"):
        part = part.strip(BLANKS)
        if part:
            yield part


def catalogue(po):
    """A .po file's translations, compiled by msgfmt and read with gettext."""
    mo = subprocess.run(["msgfmt", "-o", "-", po], check=True, capture_output=True).stdout
    return gettext.GNUTranslations(io.BytesIO(mo))


def main():
    iso_json, locale_dir, words_h, po_dir, output = sys.argv[1:6]
    # folded name -> [whether it is a language's name, the languages it is a column word of]
    names = {}

    def add(text, language=False, words=0):
        folded = fold(text)
        if folded:
            entry = names.setdefault(folded, [False, 0])
            entry[0] = entry[0] or language
            entry[1] |= words

    with open(iso_json, encoding="utf-8") as f:
        data = json.load(f)
    english = []
    for entry in data["639-2"]:
        for key in ("name", "common_name"):
            if key in entry:
                english.append(entry[key])
    for text in english:
        for name in names_of(text):
            add(name, language=True)
    for mo in sorted(glob.glob(os.path.join(locale_dir, "*", "LC_MESSAGES", "iso_639-2.mo"))):
        with open(mo, "rb") as f:
            translations = gettext.GNUTranslations(f)
        for text in english:
            for name in names_of(translations.gettext(text)):
                add(name, language=True)

    with open(words_h, encoding="utf-8") as f:
        words = re.findall(r'NC_\("column name",\s*"([^"]+)"\)', f.read())
    if not words:
        sys.exit("make_column_names.py: no column words in " + words_h)
    # Bit 0 is English, then one bit for each catalogue.
    for word in words:
        add(word, words=1)
    catalogues = sorted(glob.glob(os.path.join(po_dir, "*.po")))
    if len(catalogues) > 31:
        sys.exit("make_column_names.py: more catalogues than the table's 32 bits hold")
    for bit, po in enumerate(catalogues, start=1):
        translations = catalogue(po)
        for word in words:
            translated = translations.pgettext("column name", word)
            if translated == word:
                continue  # not translated: English, already there
            for name in translated.split("|"):
                for part in names_of(name):
                    add(part, words=1 << bit)

    folded = sorted(names.items())

    def literal(b):
        out = []
        for byte in b:
            c = chr(byte)
            if 32 <= byte < 127 and c not in '"\\?':
                out.append(c)
            else:
                out.append("\\%03o" % byte)
        return '"' + "".join(out) + '"'

    lines = [
        "// Written by make_column_names.py from iso-codes and the catalogues: do not edit.",
        "#include \"decks/header_names.h\"",
        "",
        "namespace marbelin::decks {",
        "",
        "namespace {",
        "using namespace std::string_view_literals;",
        "constexpr ColumnName kNames[] = {",
    ]
    lines += ["    {%ssv, %s, 0x%x}," % (literal(b), "true" if language else "false", mask)
              for b, (language, mask) in folded]
    lines += [
        "};",
        "} // namespace",
        "",
        "std::span<const ColumnName> columnNameTable() {",
        "    return kNames;",
        "}",
        "",
        "} // namespace marbelin::decks",
        "",
    ]
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write("\n".join(lines))
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
