#!/usr/bin/env bash
# Sets up a build folder: tools/configure-build.sh BUILD_DIR [cmake options...]
# Used by ./play, ./run-tests and tools/tsan-check.sh, so all three build alike;
# with no options it sets up only a folder that is not set up yet.
# The build runs on Ninja where it is installed (tools/setup-host.sh installs it):
# with nothing to rebuild it is done in well under a second, where make walks
# every target's makefile for a minute on a busy machine. A build folder set up
# for make before is set up anew for Ninja once (its cache and CMakeFiles/ go;
# what it built is built again).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cache="$dir/CMakeCache.txt"
generator=()
if command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
  if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "The build in $dir moves to Ninja: it is set up anew and built again once." >&2
    rm -rf -- "$cache" "$dir/CMakeFiles"
  fi
fi
# A folder already set up needs nothing more: the build itself sets it up again
# when a CMakeLists.txt or a globbed folder changes. Running CMake here anyway
# would cost seconds on every start.
if [ $# -eq 0 ] && [ -f "$cache" ] && [ -f "$dir/build.ninja" -o -f "$dir/Makefile" ]; then
  exit 0
fi
exec cmake "${generator[@]}" -S "$top" -B "$dir" "$@"
