"""The build ships a language's manual whole or not at all.

Runs po/man/translate_pages.cmake, as the build does, on a scratch copy of the English pages and
three catalogues made from po/man/de.po: German as it is, French with one text of marbelin(1)
left untranslated, Spanish with one text of marbelin-check(1) marked fuzzy; and over an output
folder that still holds an Italian page from an earlier build. Only German may come out, with
both pages; the log names the two pages po4a left out.

Usage: check_manual_threshold.py SOURCE_DIR CMAKE PO4A
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


def entry_with(catalogue, msgid):
    """The index of the catalogue's entry (a block between blank lines) for a one-line msgid."""
    blocks = catalogue.split("\n\n")
    found = [i for i, block in enumerate(blocks) if f'\nmsgid "{msgid}"\n' in "\n" + block + "\n"]
    if len(found) != 1:
        sys.exit(f"po/man/de.po has {len(found)} entries for {msgid!r}, not one")
    return blocks, found[0]


def untranslated(catalogue, msgid):
    blocks, i = entry_with(catalogue, msgid)
    blocks[i] = re.sub(r"\nmsgstr .*", '\nmsgstr ""', blocks[i], flags=re.S)
    return "\n\n".join(blocks)


def fuzzy(catalogue, msgid):
    blocks, i = entry_with(catalogue, msgid)
    blocks[i] = blocks[i].replace(f'msgid "{msgid}"', f'#, fuzzy\nmsgid "{msgid}"')
    return "\n\n".join(blocks)


def main():
    source, cmake, po4a = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(source, "dist", "man"), os.path.join(scratch, "dist", "man"))
        catalogues = os.path.join(scratch, "po", "man")
        os.makedirs(catalogues)
        with open(os.path.join(source, "po", "man", "po4a.cfg"), encoding="utf-8") as f:
            config = re.sub(r"^\[po4a_langs\].*$", "[po4a_langs] de fr es", f.read(), flags=re.M)
        with open(os.path.join(catalogues, "po4a.cfg"), "w", encoding="utf-8") as f:
            f.write(config)
        with open(os.path.join(source, "po", "man", "de.po"), encoding="utf-8") as f:
            german = f.read()
        for lang, text in (("de", german),
                           ("fr", untranslated(german, "Shows the next question in file order.")),
                           ("es", fuzzy(german, "Print a short help and exit."))):
            with open(os.path.join(catalogues, lang + ".po"), "w", encoding="utf-8") as f:
                f.write(text)
        output = os.path.join(scratch, "out")
        os.makedirs(os.path.join(output, "it", "man1"))
        open(os.path.join(output, "it", "man1", "marbelin.1"), "w").close()
        stamp = os.path.join(scratch, "stamp")

        run = subprocess.run([cmake, f"-DPO4A={po4a}", f"-DSOURCE_DIR={scratch}",
                              f"-DOUTPUT_DIR={output}", f"-DSTAMP={stamp}", "-P",
                              os.path.join(source, "po", "man", "translate_pages.cmake")],
                             capture_output=True, text=True)
        log = run.stdout + run.stderr
        if run.returncode != 0:
            failures.append(f"translate_pages.cmake failed ({run.returncode}):\n{log}")
        made = sorted(os.path.relpath(os.path.join(d, f), output)
                      for d, _, files in os.walk(output) for f in files)
        wanted = ["de/man1/marbelin-check.1", "de/man1/marbelin.1"]
        if made != wanted:
            failures.append(f"the build made {made}, not {wanted}")
        left = sorted(os.listdir(output)) if os.path.isdir(output) else []
        if left != ["de"]:
            failures.append(f"the output holds the folders {left}, not only de")
        for page in ("fr/man1/marbelin.1", "es/man1/marbelin-check.1"):
            if f"Discard {page}" not in log:
                failures.append(f"the log does not say that {page} was left out:\n{log}")
        if not os.path.exists(stamp):
            failures.append("translate_pages.cmake wrote no stamp")
    if failures:
        print("\n".join(failures))
        return 1
    print("Only the complete language came out, with both its pages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
