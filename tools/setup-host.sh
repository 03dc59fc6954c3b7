#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Used by ./play and ./run-tests; runs apt-get as root, or through sudo.
set -euo pipefail

packages=(cmake g++ lld make ninja-build pkg-config libsdl2-dev libpng-dev libzip-dev libgtest-dev libbenchmark-dev imagemagick xvfb)
# One query for all of them: a start with everything installed stays quick.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
              sed -n 's/^\([^ ]*\) install ok installed$/\1/p' | tr '\n' ' ')"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi
