#!/usr/bin/env bash
# Installs the Debian packages a task needs, when they are missing.
#
#   bash scripts/deps.sh build   what building tarnlexd and tarnset needs
#   bash scripts/deps.sh test    that, and what the test suite needs
#   bash scripts/deps.sh bench   that of build, and what the benchmarks need
#
# As root it runs apt-get itself; otherwise it uses sudo when there is one.
# Without either it names the missing packages and stops, so that someone
# who may install them can do it.
set -euo pipefail
build_packages=(g++ cmake make libncurses-dev)
# GoogleTest; tmux for the runs on a real terminal; cups and cups-client
# for the printing test against a print scheduler of its own; telnet for
# the door test behind a TCP connection; man-db for the install test, which
# renders the manual pages with man -l; python3-pyte, a terminal emulator,
# for the test that shows what an ANSI caller's terminal makes of the door's
# screen.
test_packages=(libgtest-dev tmux cups cups-client telnet man-db python3-pyte)
# The SQLite library and its headers: the word index benchmark times SQLite's
# FTS5 building and searching a table of the same records in its own
# process. Only that benchmark links it; the programs and the tests do not.
bench_packages=(libsqlite3-dev)

case "${1:-test}" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  bench) packages=("${build_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: $0 [build|test|bench]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "== not a Debian system: make sure these (or your system's packages of the same) are installed:"
  echo "   ${packages[*]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "== packages: all present (${packages[*]})"
  exit 0
fi

# What to do when the packages cannot be installed from here.
cannot_install() {
  echo "== missing Debian packages: ${missing[*]}"
  echo "   $1, so they cannot be installed from this script."
  echo "   Ask someone with root on this machine to run"
  echo "       apt-get install ${missing[*]}"
  echo "   (or, knowing the root password, run: su -c 'apt-get install ${missing[*]}'),"
  echo "   then run this script again."
  exit 1
}

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  cannot_install "You are not root and there is no sudo here"
fi
echo "== installing: ${missing[*]}${sudo:+ (through sudo)}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q || cannot_install "apt-get update did not succeed"
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" ||
  cannot_install "apt-get install did not succeed"
