#!/usr/bin/env bash
# Builds the Debian package of Velmarine (velmarine and velmarine-cli with their desktop entry, icon, MIME types,
# metainfo and man pages) from the optimised build of the release preset (the programs stripped):
# build/package/velmarine_<version>_<arch>.deb.
# Its runtime dependencies come from dpkg-shlibdeps. Install it with `sudo apt install ./build/package/*.deb`.
#
# usage: scripts/package.sh [--try]
#   --try  then installs the package (as root), starts both programs from /usr/bin without a display, checks that
#          the desktop knows the file types, and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmarine velmarine-cli -j "$(nproc)"
out=build/package
rm -f "$out"/velmarine_*.deb
cpack -G DEB -B "$PWD/$out" --config build/release/CPackConfig.cmake >/dev/null
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/velmarine_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

[ "${1:-}" = "--try" ] || exit 0
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if dpkg-query -W -f='${Status}' velmarine 2>/dev/null | grep -q 'install ok installed'; then
  echo "velmarine is installed already: --try installs and removes it, so it leaves an installed one alone" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
trap '"${sudo[@]}" dpkg -r velmarine >/dev/null' EXIT
work=$(mktemp -d)
cp examples/vemdb_sample.fit "$work/vemdb_try.fit"
QT_QPA_PLATFORM=offscreen /usr/bin/velmarine --version
/usr/bin/velmarine-cli info "$work/vemdb_try.fit" | head -3
# The viewer starts, opens the database it was given as the desktop entry passes it, and keeps running.
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/velmarine "$work/vemdb_try.fit") && status=0 || status=$?
[ "$status" -eq 124 ] || { echo "velmarine did not keep running (exit $status)" >&2; exit 1; }
echo "velmarine started and ran until stopped"
desktop=/usr/share/applications/org.velmarine.Velmarine.desktop
grep -q '^Exec=velmarine %F' "$desktop"
gio info -a standard::content-type "$work/vemdb_try.fit" | grep -q application/x-velmarine-database
grep -q 'application/x-velmarine-database=org.velmarine.Velmarine.desktop' /usr/share/applications/mimeinfo.cache
echo "the desktop opens vemdb*.fit and .vlm files with velmarine"
rm -rf "$work"
