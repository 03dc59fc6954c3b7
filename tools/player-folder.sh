#!/usr/bin/env bash
# Fills or refreshes a player's folder from a game directory of the build, and
# prints the folder's path:
#   tools/player-folder.sh BUILD_DIR ndv|classic|caveforg
# ./play runs it before every start. The player's folder is
# $TUNDRAVALE_HOME/ndv for ndv and $TUNDRAVALE_HOME/classic for classic and
# caveforg; TUNDRAVALE_HOME is by default ${XDG_DATA_HOME:-~/.local/share}/tundravale.
# What it copies and what it leaves is told at the top of cmake/PlayerFolder.cmake,
# which does the work.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR ndv|classic|caveforg" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
home=${TUNDRAVALE_HOME:-}
if [ -z "$home" ]; then
  data_home=${XDG_DATA_HOME:-}
  [[ $data_home == /* ]] || data_home=$HOME/.local/share   # the XDG rule: a relative value is ignored
  home=$data_home/tundravale
fi
[[ $home == /* ]] || home=$PWD/$home
case "$2" in
  ndv) source_dir="$build/game"; folder="$home/ndv" ;;
  classic|caveforg) source_dir="$build/classic"; folder="$home/classic" ;;
  *) echo "usage: $0 BUILD_DIR ndv|classic|caveforg" >&2; exit 2 ;;
esac
list="$build/placed_files.txt"
[ -f "$list" ] || { echo "$list is missing: build first" >&2; exit 1; }
[ -d "$source_dir" ] || { echo "$source_dir is missing: build first" >&2; exit 1; }
top=$(cd "$(dirname "$0")/.." && pwd)
# The script's own lines go to the screen, without CMake's note of where it stopped.
if ! notes=$(cmake -DLIST="$list" -DSOURCE="$source_dir" -DFOLDER="$folder" -P "$top/cmake/PlayerFolder.cmake" 2>&1); then
  printf '%s\n' "$notes" | grep -v '^CMake Error at' | grep -v '^ *$' >&2
  exit 1
fi
[ -z "$notes" ] || printf '%s\n' "$notes" >&2
printf '%s\n' "$folder"
