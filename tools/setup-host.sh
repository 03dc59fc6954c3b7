#!/usr/bin/env bash
# Installs the Debian packages the games build with, when any is missing;
# with --tests, those the tests and speed checks need as well.
# ./play runs it plain, ./run-tests with --tests; it runs apt-get as root, or
# through sudo.
set -euo pipefail

# What the games build with (./play): nothing more.
game_packages=(cmake g++ lld ninja-build pkg-config libsdl2-dev libpng-dev libzip-dev)
# What ./run-tests adds: GoogleTest and Google Benchmark, ImageMagick (the
# picture tests check that a standard tool reads what the game writes) and a
# virtual display (xvfb-run, for the speed checks of the window).
test_packages=(libgtest-dev libbenchmark-dev imagemagick xvfb)

packages=("${game_packages[@]}")
needs="the games need"
case "${1-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}"); needs="the games and their tests need" ;;
  *) echo "usage: tools/setup-host.sh [--tests]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null; then
  echo "There is no dpkg-query here to tell which packages are installed; $needs these Debian packages or their like: ${packages[*]}" >&2
  exit 0
fi
# One query for all of them: a start with everything installed stays quick.
# dpkg-query ends with 1 when it has never heard of one of them (a package
# never installed on this machine): that one is missing, not a fault.
installed=" $({ dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
              sed -n 's/^\([^ ]*\) install ok installed$/\1/p' | tr '\n' ' ')"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null; then
  echo "Installing through sudo: ${missing[*]}"
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  echo "As root: apt-get install ${missing[*]}" >&2
  exit 1
fi
