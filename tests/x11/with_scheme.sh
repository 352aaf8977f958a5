#!/usr/bin/env bash
# Runs a command with a colour scheme applied the way a desktop user applies one with qt6ct: a
# private configuration folder (XDG_CONFIG_HOME) holding qt6ct.conf and, for a scheme other than
# "default", that scheme's file from tests/support/schemes, with Qt's platform theme set to
# qt6ct. The scheme's name is passed on in MARBELIN_SCHEME.
#
# Usage: with_scheme.sh SCHEME COMMAND [ARG...]
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 SCHEME COMMAND [ARG...]" >&2
  exit 2
fi
scheme=$1
shift
schemes="$(cd "$(dirname "$0")/../support/schemes" && pwd)"

config=$(mktemp -d /tmp/marbelin-scheme.XXXXXX)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/qt6ct/colors"
custom=false
path=
if [ "$scheme" != default ]; then
  [ -f "$schemes/$scheme.conf" ] || { echo "$0: no scheme $scheme" >&2; exit 2; }
  cp "$schemes/$scheme.conf" "$config/qt6ct/colors/"
  custom=true
  path="$config/qt6ct/colors/$scheme.conf"
fi
cat >"$config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
custom_palette=$custom
color_scheme_path=$path
style=Fusion
standard_dialogs=default
icon_theme=
CONF

export XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct MARBELIN_SCHEME="$scheme"
status=0
"$@" || status=$?
exit $status
