#!/usr/bin/env bash
# Builds the Debian package with tools/package.sh, in a build tree of its own, and checks it
# without installing it: what it holds and with which modes, that its dependencies are exactly
# what dpkg-shlibdeps finds in its programs plus the two font packages, the AppStream metainfo,
# the desktop entry and their translations, the catalogues, the icons, the compressed manual pages
# in English and in every language whose catalogue is complete, and lintian.
#
#   check_package.sh SOURCE_DIR WORK_DIR VERSION
set -uo pipefail
src=$1 work=$2 version=$3
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! MARBELIN_NO_SETUP=1 bash "$src/tools/package.sh" "$work/build" >"$work/package.log" 2>&1; then
  cat "$work/package.log"
  echo "FAIL: tools/package.sh failed"
  exit 1
fi
deb="$work/build/marbelin_${version}-1_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $deb; the build tree holds: $(ls "$work/build"/*.deb 2>&1)"
  exit 1
fi
echo "Checking $deb ($(stat -c %s "$deb") bytes)"

# The package unpacked with its control files, as dpkg-shlibdeps expects a package's tree.
rm -rf "$work/unpacked"
mkdir -p "$work/unpacked/debian"
root="$work/unpacked/debian/marbelin"
dpkg-deb -R "$deb" "$root" || fail "dpkg-deb -R failed"
usr="$root/usr"

# --- Contents --------------------------------------------------------------------------------
# Exactly what `cmake --install` puts under /usr, with the manual pages compressed, plus the
# files every Debian package carries.
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ { sub(/^\.\//, "/", $NF); print $NF }' <<<"$listing" | sort)
rm -rf "$work/staged"
DESTDIR="$work/staged" cmake --install "$work/build" --prefix /usr >/dev/null ||
  fail "cmake --install of the package's build tree failed"
expected=$( (
  cd "$work/staged" && find . -type f -printf '/%P\n' |
    sed -E 's#^(/usr/share/man/([^/]+/)?man[1-9]/.*\.[1-9])$#\1.gz#'
  printf '%s\n' /usr/share/doc/marbelin/copyright /usr/share/doc/marbelin/changelog.Debian.gz \
    /usr/share/lintian/overrides/marbelin
) | sort)
if [ "$actual" != "$expected" ]; then
  fail "the package's files differ from the installation's (< package, > installation):"
  diff <(echo "$actual") <(echo "$expected") | grep '^[<>]'
fi

# The files a user and the desktop look for, whatever the install rules say.
must_have=(
  /usr/bin/marbelin /usr/bin/marbelin-check
  /usr/share/applications/marbelin.desktop /usr/share/metainfo/marbelin.metainfo.xml
  /usr/share/man/man1/marbelin.1.gz /usr/share/man/man1/marbelin-check.1.gz
  /usr/share/icons/hicolor/scalable/apps/marbelin.svg /usr/share/mime/packages/marbelin-kvtml.xml
  /usr/share/mime/packages/marbelin-mnemosyne.xml
  /usr/share/mime/packages/marbelin-anki.xml
  /usr/share/doc/marbelin/copyright /usr/share/doc/marbelin/changelog.Debian.gz
  /usr/share/doc/marbelin/README.md /usr/share/doc/marbelin/docs/encodings.md
  /usr/share/doc/marbelin/docs/accessibility.md /usr/share/doc/marbelin/docs/screenshot-areas.png
)
for size in 32 48 64 128 256; do
  must_have+=("/usr/share/icons/hicolor/${size}x${size}/apps/marbelin.png")
done
for po in "$src"/po/*.po; do
  must_have+=("/usr/share/locale/$(basename "$po" .po)/LC_MESSAGES/marbelin.mo")
done
# The manual pages of every language whose catalogue in po/man translates every text, and of
# no other.
for po in "$src"/po/man/*.po; do
  lang=$(basename "$po" .po)
  if LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1 | grep -qE 'untranslated|fuzzy'; then
    grep -q "^/usr/share/man/$lang/" <<<"$actual" &&
      fail "the package has $lang manual pages, but po/man/$lang.po is not complete"
  else
    must_have+=("/usr/share/man/$lang/man1/marbelin.1.gz" "/usr/share/man/$lang/man1/marbelin-check.1.gz")
  fi
done
for quiz in "$src"/examples/*.txt; do
  must_have+=("/usr/share/doc/marbelin/examples/$(basename "$quiz")")
done
for path in "${must_have[@]}"; do
  grep -qxF "$path" <<<"$actual" || fail "the package lacks $path"
done

# Owned by root; programs and folders 0755, everything else 0644.
while read -r mode owner _ _ _ path; do
  case "$path" in
    ./usr/bin/*/ | */) want=drwxr-xr-x ;;
    ./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
  [ "$owner" = root/root ] || fail "$path belongs to $owner"
done <<<"$listing"

# --- Dependencies ----------------------------------------------------------------------------
# The libraries are exactly those dpkg-shlibdeps computes from the packaged programs, with its
# versions; the fonts (Latin, Greek, Cyrillic, Arabic, Hebrew, and CJK) come without a version.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
printf 'Source: marbelin\n\nPackage: marbelin\nArchitecture: any\n' >"$work/unpacked/debian/control"
computed=$(cd "$work/unpacked" &&
  dpkg-shlibdeps -O -e debian/marbelin/usr/bin/marbelin -e debian/marbelin/usr/bin/marbelin-check)
computed=${computed#shlibs:Depends=}
split() { tr ',' '\n' | sed -E 's/^ +//; s/ +$//' | grep -v '^$' | sort; }
fonts=$'fonts-dejavu-core\nfonts-liberation2\nfonts-noto-cjk'
if [ "$(split <<<"$depends")" != "$( (split <<<"$computed"; echo "$fonts") | sort)" ]; then
  fail "Depends is not dpkg-shlibdeps' list ($computed) plus the three font packages"
fi
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "qt6-wayland, qt6-translations-l10n" ] ||
  fail "Recommends is '$recommends', not qt6-wayland and qt6-translations-l10n"
for library in libqt6widgets6 libqt6gui6 libstdc++6 libc6; do
  grep -q "^$library " <<<"$(split <<<"$computed")" ||
    fail "dpkg-shlibdeps found no $library in the programs: are they really in the package?"
done

# --- Metainfo and desktop entry --------------------------------------------------------------
# The component id is not a reverse domain name: the project owns no domain to build one from
# (see dist/marbelin.metainfo.xml); every other warning fails.
appstream=(--no-net --override=cid-desktopapp-is-not-rdns=info)
appstreamcli validate "${appstream[@]}" "$usr/share/metainfo/marbelin.metainfo.xml" ||
  fail "appstreamcli validate rejects the metainfo"
appstreamcli validate-tree "${appstream[@]}" "$root" ||
  fail "appstreamcli validate-tree rejects the installed tree (desktop entry, icon, metainfo)"
release=$(grep -o '<release version="[^"]*"' "$usr/share/metainfo/marbelin.metainfo.xml" | head -1)
[ "$release" = "<release version=\"$version\"" ] ||
  fail "the metainfo's newest release is $release, the project's version $version"
changelog=$(gzip -dc "$usr/share/doc/marbelin/changelog.Debian.gz" | head -1)
[[ "$changelog" == "marbelin ($version-1) "* ]] ||
  fail "the changelog's newest entry is '$changelog', the package's version $version-1"

desktop="$usr/share/applications/marbelin.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] ||
  fail "desktop-file-validate complains: $out"
grep -qE '^Categories=([^;]*;)*Education;' "$desktop" || fail "the desktop entry is not in Education"
for type in text/plain text/csv text/tab-separated-values application/x-kvtml \
  application/vnd.oasis.opendocument.spreadsheet application/vnd.oasis.opendocument.spreadsheet-flat-xml \
  application/vnd.openxmlformats-officedocument.spreadsheetml.sheet application/x-mnemosyne-cards \
  application/x-apkg application/x-colpkg; do
  grep -qE "^MimeType=([^;]*;)*${type//\//\\/};" "$desktop" ||
    fail "the desktop entry does not offer the program for $type"
done

# The types the desktop entry names that the system may lack (KVTML, Mnemosyne's cards):
# defined by the installed MIME packages, as the system's MIME database is built from them
# (here in a folder of its own).
mime="$work/mime"
rm -rf "$mime" && mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/marbelin-kvtml.xml" "$usr/share/mime/packages/marbelin-mnemosyne.xml" \
  "$mime/packages/"
update-mime-database "$mime" || fail "update-mime-database rejects the MIME packages"
for glob in 'application/x-kvtml:*.kvtml' 'application/x-mnemosyne-cards:*.cards'; do
  grep -qxF "$glob" "$mime/globs" || fail "the MIME packages do not give ${glob#*:} the type ${glob%%:*}"
done
# The same for Anki's packages.
cp "$usr/share/mime/packages/marbelin-anki.xml" "$mime/packages/"
update-mime-database "$mime" || fail "update-mime-database rejects marbelin-anki.xml"
for glob in apkg colpkg; do
  grep -qxF "application/x-$glob:*.$glob" "$mime/globs" ||
    fail "the MIME package does not give *.$glob the type application/x-$glob"
done
# Every language of po/ names and describes the program in the menu and the software centre.
for po in "$src"/po/*.po; do
  lang=$(basename "$po" .po)
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=" "$desktop" || fail "the desktop entry has no $key[$lang]"
  done
  grep -q "<summary xml:lang=\"$lang\">" "$usr/share/metainfo/marbelin.metainfo.xml" ||
    fail "the metainfo has no summary in $lang"
  # And a file manager names the types of the files Marbelin opens.
  for type in kvtml mnemosyne anki; do
    grep -q "<comment xml:lang=\"$lang\">" "$usr/share/mime/packages/marbelin-$type.xml" ||
      fail "the MIME package marbelin-$type.xml has no comment in $lang"
  done
done

# --- Icons and manual pages ------------------------------------------------------------------
cmp -s "$src/resources/marbelin.png" "$usr/share/icons/hicolor/32x32/apps/marbelin.png" ||
  fail "the 32x32 icon is not the window's own resources/marbelin.png"
for size in 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/marbelin.png"
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done
# In English and in every language, read as man reads a UTF-8 page (preconv, -k).
for gz in "$usr"/share/man/man1/*.1.gz "$usr"/share/man/*/man1/*.1.gz; do
  [ -f "$gz" ] || continue # reported above
  err=$(gzip -dc "$gz" | groff -k -man -ww -z -Tutf8 2>&1) && [ -z "$err" ] ||
    fail "$gz does not format cleanly: $err"
done

# --- lintian ---------------------------------------------------------------------------------
# No error and no warning (without --show-overrides, which makes this lintian count overridden
# tags too); what does not apply is overridden, with a reason, in
# dist/debian/lintian-overrides.
lintian --fail-on error,warning --info "$deb" 2>&1 | grep -v 'running with root privileges'
[ "${PIPESTATUS[0]}" = 0 ] || fail "lintian reports errors or warnings"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "The package passed every check"
