"""The manual pages in every language, as the build makes them from po/man/.

For each catalogue po/man/<lang>.po: the build tree holds <lang>/man1/marbelin.1 and
marbelin-check.1 exactly when the catalogue translates every text (none empty, none fuzzy), and
the catalogue's language is one po4a.cfg makes. For the English pages and every translated one:

- groff (with preconv, as man reads a UTF-8 page) and man --warnings format it without a
  complaint, at the widths of a narrow and a wide terminal;
- it begins with the English page's .TH name and section, and its NAME section reads
  "page \\- description", and lexgrog (mandb's reader) finds that line for whatis;
- the options are those of the program's --help in the same language, both ways round: each
  option --help lists is in the page, and each option the page names is in --help;
- the page keeps every option and every example command of the English page.

Usage: check_manual_pages.py SOURCE_DIR MAN_OUTPUT_DIR BIN_DIR
"""

import os
import re
import subprocess
import sys

PAGES = ("marbelin", "marbelin-check")
# An option as --help and the pages write it: -h, --both-ways; not a hyphenated word, not "--"
# alone, not Qt's -platform.
OPTION = re.compile(r"(?<![\w\\-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![\w-])")

failures = []


def fail(text):
    failures.append(text)


def catalogue_complete(path):
    """Whether msgfmt counts every message of the catalogue translated."""
    run = subprocess.run(["msgfmt", "--statistics", "-o", os.devnull, path],
                         capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    if run.returncode != 0:
        fail(f"msgfmt rejects {path}:\n{run.stderr}")
        return False
    return "untranslated" not in run.stderr and "fuzzy" not in run.stderr


def plain_source(text):
    """The page's roff source as a reader sees its words: escapes for dashes and fonts gone."""
    text = re.sub(r"\\f[BIRP]|\\f\(..|\\&|\\c", "", text)
    return text.replace("\\-", "-").replace("\\e", "\\")


def formats_cleanly(path, label):
    for width in ("60n", "200n"):
        run = subprocess.run(["groff", "-k", "-man", "-ww", "-z", "-Tutf8", f"-rLL={width}", path],
                             capture_output=True, text=True)
        if run.returncode != 0 or run.stderr:
            fail(f"groff complains about {label} at line length {width} (exit {run.returncode}):"
                 f"\n{run.stderr}")
    run = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", path],
                         capture_output=True, text=True,
                         env={**os.environ, "MANROFFSEQ": "", "MANWIDTH": "80"})
    if run.returncode != 0 or run.stderr:
        fail(f"man --warnings complains about {label} (exit {run.returncode}):\n{run.stderr}")


def help_options(bin_dir, page, lang):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    env.update({"LANGUAGE": lang, "LANG": "C.UTF-8"})
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    run = subprocess.run([os.path.join(bin_dir, page), "--help"], capture_output=True, text=True,
                         env=env, timeout=60)
    if run.returncode != 0:
        fail(f"LANGUAGE={lang} {page} --help exits with {run.returncode}:\n{run.stderr}")
    return set(OPTION.findall(run.stdout))


def example_commands(text):
    """The command lines the page shows in its examples (.nf blocks that run a program)."""
    commands = []
    for block in re.findall(r"^\.nf\n(.*?)^\.fi$", text, re.S | re.M):
        commands += [line for line in block.splitlines() if re.match(r"(\S+=\S+ )*marbelin(-check)? ", line)]
    return commands


def check_page(path, label, english, bin_dir, lang):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    formats_cleanly(path, label)
    page = os.path.basename(path)[: -len(".1")]
    title, english_title = (re.search(r"^\.TH \"?([^\s\"]+)\"? \"?(\d)", t, re.M) for t in (plain_source(text), plain_source(english)))
    if not title or title.groups() != english_title.groups():
        fail(f"{label}: its title is {title and title.groups()}, not {english_title.groups()}")
    name = re.search(r"^\.SH [^\n]+\n([^\n]+)", text, re.M)
    if not name or not re.match(re.escape(page) + r" - \S", name.group(1).replace("\\-", "-")):
        fail(f"{label}: the first section does not read '{page} \\- description' but "
             f"{name and name.group(1)!r}")

    # What mandb files under the page's name for whatis and apropos, read as it reads it.
    run = subprocess.run(["lexgrog", path], capture_output=True, text=True)
    if run.returncode != 0 or not re.search(r': "' + re.escape(page) + r' - \S', run.stdout):
        fail(f"{label}: lexgrog finds no whatis line for {page}: {run.stdout}{run.stderr}")

    words = plain_source(text)
    in_page = set(OPTION.findall(words))
    in_help = help_options(bin_dir, page, lang)
    for option in sorted(in_help - in_page):
        fail(f"{label}: {option} is in LANGUAGE={lang} {page} --help but not in the page")
    for option in sorted(in_page - in_help):
        fail(f"{label}: the page names {option}, which LANGUAGE={lang} {page} --help does not")
    for option in sorted(set(OPTION.findall(plain_source(english))) - in_page):
        fail(f"{label}: the English page names {option}, this one does not")
    for command in example_commands(plain_source(english)):
        if command not in example_commands(words):
            fail(f"{label}: the English page's example {command!r} is missing or changed")


def main():
    source_dir, man_dir, bin_dir = sys.argv[1:4]
    catalogue_dir = os.path.join(source_dir, "po", "man")
    with open(os.path.join(catalogue_dir, "po4a.cfg"), encoding="utf-8") as f:
        made = re.search(r"^\[po4a_langs\](.*)$", f.read(), re.M).group(1).split()
    catalogues = sorted(f[: -len(".po")] for f in os.listdir(catalogue_dir) if f.endswith(".po"))
    if sorted(made) != catalogues:
        fail(f"po4a.cfg makes {sorted(made)}, po/man holds the catalogues of {catalogues}")

    english = {}
    for page in PAGES:
        path = os.path.join(source_dir, "dist", "man", page + ".1")
        with open(path, encoding="utf-8") as f:
            english[page] = f.read()
        check_page(path, f"{page}.1 (English)", english[page], bin_dir, "en")

    shipped = []
    for lang in catalogues:
        complete = catalogue_complete(os.path.join(catalogue_dir, lang + ".po"))
        for page in PAGES:
            path = os.path.join(man_dir, lang, "man1", page + ".1")
            if complete and not os.path.isfile(path):
                fail(f"po/man/{lang}.po is complete, but the build made no {path}")
            elif not complete and os.path.exists(path):
                fail(f"po/man/{lang}.po is not complete, but the build made {path}")
            elif complete:
                check_page(path, f"{page}.1 ({lang})", english[page], bin_dir, lang)
        if complete:
            shipped.append(lang)
    leftover = sorted(set(os.listdir(man_dir)) - set(shipped)) if os.path.isdir(man_dir) else []
    for lang in leftover:
        fail(f"the build holds manual pages in {lang}, which no complete catalogue makes")

    if failures:
        print("\n".join(failures))
        print(f"{len(failures)} fault(s) in the manual pages")
        return 1
    print(f"The manual pages are well-formed and agree with --help in English and in: "
          f"{' '.join(shipped) or '(no other language yet)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
