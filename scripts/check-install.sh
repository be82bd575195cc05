#!/usr/bin/env bash
# Installs a built tree into a temporary folder (cmake --install) and checks what a desktop needs from it: every
# file in its place, the desktop entry (desktop-file-validate), the AppStream metainfo (appstreamcli validate
# --no-net), the shared MIME types (update-mime-database, then GIO telling a save file by its first line and a
# database by its name), and both programs answering --help from where they were installed.
#
# usage: scripts/check-install.sh [BUILD_DIR]    (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
id=org.velmarine.Velmarine
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share

fail() { echo "check-install: $*" >&2; exit 1; }

for f in bin/velmarine bin/velmarine-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/velmarine.1 share/man/man1/velmarine-cli.1; do
  [ -f "$root/usr/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "missing icon of $size pixels"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon of $size pixels has another size: $(file -b "$png")"
done

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net --no-color "$share/metainfo/$id.metainfo.xml"
for page in velmarine velmarine-cli; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1" 2>&1 >/dev/null) || fail "man $page"
  [ -z "$out" ] || fail "man $page: $out"
done

# The MIME types as a desktop sees them once installed (GLib's lookup, as GNOME's file manager uses it): save
# files by name or first line, databases by name or by the spectrometer's keywords in their header.
XDG_DATA_DIRS="$share:/usr/share" update-mime-database "$share/mime"
samples=$root/samples
mkdir -p "$samples"
printf '"VelmarineV1.0"\r\n' > "$samples/runs-without-extension"
printf '"VelmarineV1.0"\r\n' > "$samples/kept.vlm"
cp examples/vemdb_sample.fit "$samples/vemdb_2026.fit"
cp examples/vemdb_sample.fit "$samples/renamed.fit"
# Another instrument's FITS file: a header without the spectrometer's keywords.
{ printf '%-80s' 'SIMPLE  =                    T' 'BITPIX  =                  -32' 'NAXIS   =                    0' 'END'
  printf '%*s' $((2880 - 4 * 80)) ''; } > "$samples/other.fit"
mime_of() { XDG_DATA_DIRS="$share:/usr/share" gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
expect_mime() {
  local got
  got=$(mime_of "$1")
  [ "$got" = "$2" ] || fail "$(basename "$1") is seen as '$got', not $2"
}
expect_mime "$samples/runs-without-extension" application/x-velmarine-save
expect_mime "$samples/kept.vlm" application/x-velmarine-save
expect_mime "$samples/vemdb_2026.fit" application/x-velmarine-database
expect_mime "$samples/renamed.fit" application/x-velmarine-database
expect_mime "$samples/other.fit" application/fits

# Both programs start from the installed tree (no display needed for --help).
QT_QPA_PLATFORM=offscreen "$root/usr/bin/velmarine" --help | grep -q "FILE" || fail "velmarine --help"
"$root/usr/bin/velmarine-cli" info "$samples/vemdb_2026.fit" | grep -q . || fail "velmarine-cli info"
# Both print the same version, the viewer without any display at all.
viewer_version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/velmarine" --version) ||
  fail "velmarine --version"
cli_version=$("$root/usr/bin/velmarine-cli" --version) || fail "velmarine-cli --version"
[ "${viewer_version#Velmarine }" = "${cli_version#velmarine-cli (Velmarine) }" ] && [ -n "${cli_version##*) }" ] ||
  fail "velmarine says '$viewer_version', velmarine-cli '$cli_version'"
echo "check-install: installed tree, desktop entry, metainfo, MIME types and man pages are fine"
