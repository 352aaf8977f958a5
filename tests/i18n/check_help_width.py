#!/usr/bin/env python3
"""--help of each program given, in English and in every language given, has no line wider
than 79 columns, counted as a terminal counts them (the C library's wcwidth under C.UTF-8), and
is in that language (not the English of a catalogue that was not found).

Usage: check_help_width.py LANG,LANG,... PROGRAM...
"""
import ctypes
import locale
import os
import subprocess
import sys

WIDTH = 79

locale.setlocale(locale.LC_CTYPE, "C.UTF-8")
libc = ctypes.CDLL("libc.so.6")
libc.wcwidth.argtypes = [ctypes.c_wchar]
libc.wcwidth.restype = ctypes.c_int


def columns(line):
    width = 0
    for char in line:
        w = libc.wcwidth(char)
        if w < 0:
            raise SystemExit("a character a terminal cannot show: U+%04X in %r" % (ord(char), line))
        width += w
    return width


def help_text(program, language):
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env["LANG"] = "C.UTF-8"
    if language != "en":
        env["LANGUAGE"] = language
    result = subprocess.run([program, "--help"], env=env, capture_output=True, timeout=30)
    if result.returncode != 0:
        raise SystemExit("%s --help under %s: exit status %d" %
                         (program, language, result.returncode))
    return result.stdout.decode("utf-8")


def main():
    languages = ["en"] + [l for l in sys.argv[1].split(",") if l]
    faults = []
    for program in sys.argv[2:]:
        name = os.path.basename(program)
        english = help_text(program, "en")
        for language in languages:
            text = help_text(program, language)
            if language != "en" and text == english:
                faults.append("%s --help in %s: still English" % (name, language))
            for number, line in enumerate(text.split("\n"), 1):
                if columns(line) > WIDTH:
                    faults.append("%s --help in %s, line %d: %d columns: %s" %
                                  (name, language, number, columns(line), line))
    if faults:
        print("\n".join(faults))
        return 1
    print("%s: no line over %d columns in %s" % (
        ", ".join(os.path.basename(p) for p in sys.argv[2:]), WIDTH, " ".join(languages)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
