#!/usr/bin/env bash
# Decks written by the programs themselves, read by marbelin-check --convert: LibreOffice saves
# tests/decks/real/vocabulary.fods as comma CSV, semicolon CSV and "Unicode text" (UTF-16,
# tab-separated); Mnemosyne's library writes its tab-separated export. Nothing generated is
# kept in the source tree. Exits 77 (skipped) only when a program is not installed.
#
# usage: real_files.sh MARBELIN_CHECK WORK_DIR
set -euo pipefail
check=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)/real
rm -rf "$work"
mkdir -p "$work"
export LC_ALL=C.UTF-8 LANGUAGE=
failures=0

if ! command -v soffice >/dev/null; then
  echo "soffice is missing: tools/setup.sh installs libreoffice-calc-nogui"
  exit 77
fi
if ! /usr/bin/python3 -c 'import mnemosyne' 2>/dev/null; then
  echo "Mnemosyne's library is missing: tools/setup.sh installs mnemosyne"
  exit 77
fi

# expect NAME FILE EXPECTED_QUIZ [TEXT THE MESSAGES MUST HOLD]
expect() {
  local name=$1 file=$2 quiz=$3 message=${4:-}
  local out err
  out=$("$check" --convert "$file" 2>"$work/err") || true
  err=$(cat "$work/err")
  if [ "$out" != "$quiz" ]; then
    echo "FAIL $name: the quiz differs"
    diff <(printf '%s\n' "$quiz") <(printf '%s\n' "$out") || true
    failures=$((failures + 1))
  elif [ -n "$message" ] && [[ "$err" != *"$message"* ]]; then
    echo "FAIL $name: no \"$message\" in:"
    echo "$err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# LibreOffice: one profile of its own, so that another soffice running does not take the call.
profile="file://$work/profile"
cp "$here/vocabulary.fods" "$work/vocabulary.fods"
convert() {
  local filter=$1 dir=$2
  timeout 120 soffice "-env:UserInstallation=$profile" --headless --convert-to "$filter" \
    --outdir "$work/$dir" "$work/vocabulary.fods" >"$work/soffice.log" 2>&1 || {
    cat "$work/soffice.log"
    exit 1
  }
}
convert 'csv:Text - txt - csv (StarCalc):44,34,76' comma
convert 'csv:Text - txt - csv (StarCalc):59,34,76' semicolon
convert 'txt:Text - txt - csv (StarCalc):9,34,65535' unicode

vocabulary='le chat:die Katze
bon bonne:gut
saluer, dire bonjour:grüßen
le café "crème":das Café; die Cafés'
header='1: note: the first row, "Deutsch'
expect "LibreOffice comma CSV" "$work/comma/vocabulary.csv" "$vocabulary" "$header"
expect "LibreOffice semicolon CSV" "$work/semicolon/vocabulary.csv" "$vocabulary" "$header"
if [ "$(head -c 2 "$work/unicode/vocabulary.txt" | od -An -tx1 | tr -d ' ')" != fffe ]; then
  echo "FAIL LibreOffice Unicode text: no UTF-16LE byte-order mark"
  failures=$((failures + 1))
fi
expect "LibreOffice Unicode text" "$work/unicode/vocabulary.txt" "$vocabulary" "$header"

# Mnemosyne: a two-way card is two lines of the export, its line break written as <br>.
HOME="$work/home" /usr/bin/python3 "$here/mnemosyne_export.py" "$work/mnemosyne" \
  "$work/mnemosyne.txt" >"$work/mnemosyne.log" 2>&1 || {
  cat "$work/mnemosyne.log"
  exit 1
}
out=$("$check" --convert "$work/mnemosyne.txt" 2>"$work/err" | LC_ALL=C sort)
want=$(printf '%s\n' 'le chien:der Hund' 'bon bonne:gut' 'gut:bon' 'bonne' 'le chat:die Katze' \
  'coffee:café' | LC_ALL=C sort)
if [ "$out" = "$want" ]; then
  echo "ok   Mnemosyne's tab-separated export"
else
  echo "FAIL Mnemosyne's tab-separated export"
  diff <(printf '%s\n' "$want") <(printf '%s\n' "$out") || true
  cat "$work/err"
  failures=$((failures + 1))
fi

exit $((failures > 0))
