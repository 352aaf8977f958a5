#!/usr/bin/env bash
# Sheets and card files written by the programs themselves: LibreOffice converts CSV files to
# .ods, .fods and .xlsx (and the old .xls, which is refused), and Mnemosyne's own library exports a .cards file. Each sheet must
# convert to exactly the quiz its CSV converts to, a header row of languages' names passed over
# in both and named in the checker's note, and the cards to the quiz their card types give.
# Usage: real_files.sh MARBELIN_CHECK
set -euo pipefail
check=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/marbelin-real-files.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home LC_ALL=C.UTF-8
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; status=1; }
status=0

# The rows a learner keeps: words, a cell of two lines, commas and quotes, numbers, letters
# beyond ASCII, an empty row, a row without an answer, further columns.
printf '%s\n' 'Hund,dog' '"zwei' 'Zeilen",two lines' '"Komma, drin","say ""hi"""' \
  ',' 'Grüße,greetings' 'Zahl,3.5' 'nur Frage,' 'Katze,cat,extra column' >"$work/words.csv"
# Many rows: LibreOffice writes repeated empty rows and columns around them.
for i in $(seq 1 300); do echo "question $i,answer $i"; done >"$work/many.csv"
# A header row in German, as a learner heads the columns.
printf '%s\n' 'Deutsch,Französisch' 'Katze,le chat' 'gut,bon' >"$work/header.csv"

# One LibreOffice call per format, each converting every CSV; a private profile.
for format in ods fods xlsx xls; do
  timeout 180 soffice -env:UserInstallation="file://$work/profile" --headless \
    --infilter=CSV:44,34,76,1 --convert-to "$format" --outdir "$work" \
    "$work/words.csv" "$work/many.csv" "$work/header.csv" >"$work/soffice-$format.log" 2>&1 ||
    { cat "$work/soffice-$format.log" >&2; fail "soffice could not write .$format"; }
done

for deck in words many header; do
  "$check" --convert "$work/$deck.csv" >"$work/$deck.csv.txt" 2>"$work/$deck.csv.err" || true
  for format in ods fods xlsx; do
    file=$work/$deck.$format
    [ -f "$file" ] || { fail "LibreOffice wrote no $deck.$format"; continue; }
    "$check" --convert "$file" >"$file.txt" 2>"$file.err" || true
    cmp -s "$work/$deck.csv.txt" "$file.txt" ||
      fail "$deck.$format converts unlike $deck.csv: $(diff "$work/$deck.csv.txt" "$file.txt" | head -5)"
  done
done
# The row left out is named by its row, 7, in every format (the CSV's line is 8: a cell of two
# lines comes first).
for format in ods fods xlsx; do
  grep -q "words.$format:7: warning: entry left out" "$work/words.$format.err" ||
    fail "words.$format: the row without an answer is not named as row 7: $(cat "$work/words.$format.err")"
done

# The header row is not drilled, and the note at its row quotes it as the sheet's two cells.
printf '%s\n' 'le chat:Katze' 'bon:gut' >"$work/header.want"
cmp -s "$work/header.want" "$work/header.csv.txt" ||
  fail "header.csv converts to: $(cat "$work/header.csv.txt")"
for format in ods fods xlsx; do
  grep -q "header.$format:1: note: the first row, \"Deutsch | Französisch\", names the columns and is not drilled" \
    "$work/header.$format.err" || fail "header.$format: no note of its header row: $(cat "$work/header.$format.err")"
done

# The old binary workbook LibreOffice still writes is refused with the message to save it
# otherwise, and nothing is converted.
if "$check" --convert "$work/words.xls" >"$work/words.xls.txt" 2>"$work/words.xls.err"; then
  fail "words.xls converted"
fi
grep -q "an Excel 97-2003 sheet (.xls), which is not read: open it in its program and save it as .ods, .xlsx or .csv" \
  "$work/words.xls.err" || fail "words.xls: $(cat "$work/words.xls.err")"
[ -s "$work/words.xls.txt" ] && fail "words.xls gave quiz lines"

# Mnemosyne: the interpreter its package installs into.
if HOME=$work/home timeout 180 /usr/bin/python3 "$here/make_cards.py" "$work/mnemosyne" \
  "$work/export.cards" >"$work/mnemosyne.log" 2>&1; then
  "$check" --convert "$work/export.cards" >"$work/cards.txt" 2>"$work/cards.err" || true
  # Front to back; both ways; vocabulary recognition and production; HTML rendered; a cloze
  # text of two deletions, one with a hint.
  printf '%s\n' 'dog:Hund' 'cat:Katze' 'Katze:cat' 'dog:perro' 'perro:dog' \
    'two lines:zwei' 'Zeilen' 'casa:La [house] es grande' 'grande:La casa es [...]' >"$work/cards.want"
  cmp -s "$work/cards.want" "$work/cards.txt" ||
    fail "the .cards file converts to: $(cat "$work/cards.txt")"
  grep -q "export.cards: 8 entries, 8 questions, 0 left out" "$work/cards.err" ||
    fail "the .cards file's summary: $(cat "$work/cards.err")"
else
  cat "$work/mnemosyne.log" >&2
  fail "Mnemosyne's library could not export a .cards file"
fi
exit $status
