#!/usr/bin/env bash
# Installs the npm writer of Anki packages into a scratch folder (once) and writes a package:
#   npm_anki_writer.sh SCRATCH CARDS.json OUT.apkg
# Exits 77 when the writer cannot be installed (no registry reachable), so the test can say so.
set -euo pipefail
scratch=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -d "$scratch/node_modules/anki-apkg-export" ]; then
  mkdir -p "$scratch"
  command -v npm >/dev/null || exit 77
  (cd "$scratch" && npm install --silent --no-audit --no-fund --no-save anki-apkg-export@4 \
    >"$scratch/npm.log" 2>&1) || exit 77
fi
NODE_PATH="$scratch/node_modules" node "$here/write_npm_package.js" "$2" "$3" 2>/dev/null
