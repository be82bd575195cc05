#!/usr/bin/env bash
# Installs, from Debian 12's archive, whatever the build, the tests and the screenshots need and the machine lacks.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcfitsio-dev
  zlib1g-dev  # the plot PNG writer's checksums; the tests inflate what it deflates
  fonts-dejavu-core xvfb xauth
  poppler-utils  # pdftotext: the plot tests read the text of the PDF pages they print
  clang-tidy cppcheck  # the static checks of the test command
  # the installed tree's checks: desktop entry and metainfo validators, MIME database and lookup, man pages
  desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db file
  dpkg-dev  # dpkg-shlibdeps: the Debian package's runtime dependencies (scripts/package.sh)
  # the core and its tests built for 64-bit Windows and run under wine; GoogleTest from source for that target
  g++-mingw-w64-x86-64-posix wine64 googletest
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
