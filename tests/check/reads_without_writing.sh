#!/usr/bin/env bash
# Reading an Anki package writes nothing anywhere: marbelin-check --convert runs under strace
# on a package of each schema, and every file it opens must be opened read-only, nothing may be
# created, renamed or removed, and it writes only to standard output and standard error.
#   reads_without_writing.sh CHECKER PACKAGE_WRITER
set -euo pipefail
checker=$(realpath "$1")
writer=$(realpath "$2")
command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 1; }
scratch=$(mktemp -d /tmp/marbelin-nowrite.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
status=0
for schema in anki2 anki21 anki21b; do
  cat >"$scratch/$schema.json" <<JSON
{"schema": "$schema",
 "notetypes": [{"id": 1, "name": "Basic", "cloze": false, "fields": ["Front", "Back"],
                "templates": ["{{Front}}"]},
               {"id": 2, "name": "Cloze", "cloze": true, "fields": ["Text", "Extra"],
                "templates": ["{{cloze:Text}}"]}],
 "notes": [{"type": 1, "fields": ["Hund", "dog"]},
           {"type": 2, "fields": ["{{c1::Rom}} am {{c2::Tiber}}", ""]}]}
JSON
  python3 "$writer" "$scratch/$schema.json" "$scratch/$schema.apkg"
  # Run from an empty folder with TMPDIR empty too: a file made there would also show.
  mkdir "$scratch/run-$schema"
  (cd "$scratch/run-$schema" && TMPDIR="$scratch/run-$schema" SQLITE_TMPDIR="$scratch/run-$schema" \
    strace -f -qq -o "$scratch/$schema.trace" \
      -e trace=open,openat,openat2,creat,mkdir,mkdirat,unlink,unlinkat,rename,renameat,renameat2,truncate,ftruncate,write,pwrite64,writev,pipe,pipe2 \
      "$checker" --convert "$scratch/$schema.apkg" >"$scratch/$schema.out" 2>"$scratch/$schema.err")
  if [ "$(cat "$scratch/$schema.out")" != "$(printf 'dog:Hund\nRom:[...] am Tiber\nTiber:Rom am [...]')" ]; then
    echo "$schema: the package did not convert as expected:" >&2
    cat "$scratch/$schema.out" "$scratch/$schema.err" >&2
    status=1
  fi
  # A pipe is no file: the sanitizers' runtime writes into one of its own to probe memory.
  pipes=$(sed -nE 's/^[0-9]+ +pipe2?\(\[([0-9]+), ([0-9]+)\].*/\1|\2/p' "$scratch/$schema.trace" |
          paste -sd'|' -)
  bad=$(grep -vE '^[0-9]+ +(open|openat|openat2)\(.*O_RDONLY' "$scratch/$schema.trace" |
        grep -vE '^[0-9]+ +pipe2?\(' |
        grep -vE "^[0-9]+ +(write|writev|pwrite64)\\((1|2${pipes:+|$pipes})," |
        grep -vE '^[0-9]+ +\+\+\+ exited' || true)
  if [ -n "$bad" ]; then
    echo "$schema: calls that could write:" >&2
    echo "$bad" >&2
    status=1
  fi
  if [ -n "$(ls -A "$scratch/run-$schema")" ]; then
    echo "$schema: files were made: $(ls -A "$scratch/run-$schema")" >&2
    status=1
  fi
done
[ "$status" = 0 ] && echo "3 passed, 0 failed"
exit "$status"
