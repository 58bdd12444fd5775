#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program and its tests need, only those that
# are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  ccache # keeps compiled objects between builds, clean ones included
  qt6-base-dev qt6-serialport-dev libqt6serialport6
  libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql # the archive: Qt SQL and its SQLite and PostgreSQL drivers
  postgresql-15 # the archive tests start a server of their own
  libsqlite3-dev # the archive benchmark inserts the same rows through SQLite itself
  libqcustomplot-dev libgtest-dev fonts-dejavu-core
  poppler-utils # pdftoppm: the printing tests look at the page they print
  python3 # its csv module reads the exported CSV files back in the tests
  locales # the de_DE locale sources: the data file under a decimal-comma desktop
  clang libclang-rt-14-dev # the fuzz harnesses: clang's libFuzzer and sanitizer runtimes
  dbus-daemon # the collect tests start a session bus of their own for its notifications
  util-linux # setpriv: the port tests run a probe as an unprivileged user
  dpkg-dev desktop-file-utils appstream # the Debian package: its dependencies, and checks of its metadata
  help2man # the manual pages, made from the programs' own --help at build time
  lintian man-db # the package test checks the built package as Debian would, and reads its manual pages
)
# The run command can show the program on a virtual screen when there is none.
[ "${1:-}" = "--with-xvfb" ] && packages+=(xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
