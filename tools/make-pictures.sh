#!/usr/bin/env bash
# Makes the README's pictures in docs/ from headless runs of the games, as a
# player reaches each screen from the title or the front menu:
#   docs/ndv.png       a new character's first game screen
#   docs/classic.png   a hero on the Vale's meadow, the map and the hero panel
#   docs/caveforg.png  the first dungeon level of a random adventure caveforg made
# Both text pictures end with F1, so the hero panel's last lines tell where he is.
# It builds what it needs in build/ first, with CMAKE_BUILD_PARALLEL_LEVEL jobs
# when that is set (one for each core otherwise). The text screens are drawn in
# the game's own screen font by text_screen_png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
"$top/tools/configure-build.sh" "$build" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target game_programs text_screen_png >/dev/null

# One moment for every run, so that the pictures come out the same each time.
export NDV_CLOCK=2026-01-10T11:05:12
work=$(mktemp -d "${TMPDIR:-/tmp}/tundravale-pictures.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$top/docs"

# Runs PROGRAM headless with the key script KEYS in the drive folder DRIVE;
# the snapshots go to DRIVE/snaps. Exit code 3 (the script is over) is the
# usual end of a run that stops at a screen.
run_headless() {
  local drive=$1 program=$2 keys=$3
  shift 3
  printf '%s' "$keys" >"$drive/keys.txt"
  local status=0
  (cd "$drive" && NDV_FRONTEND=headless NDV_KEYS="$drive/keys.txt" NDV_SNAPS="$drive/snaps" \
    NDV_DRIVE_C="$drive" "$program" "$@" >"$drive/output.txt" 2>&1) || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "make-pictures: $(basename "$program") ended with exit code $status:" >&2
    cat "$drive/output.txt" >&2
    exit 1
  fi
}

# A small PNG of 256 colours or fewer.
keep() {
  convert "$1" -colors 256 "PNG8:$top/docs/$2"
  echo "docs/$2"
}

# ndv: a character made from CREATE A CHARACTER through a random world, the
# first start scenario and the roaming course, to his first game screen.
ndv_drive="$work/ndv"
mkdir -p "$ndv_drive"
cp -r "$build/game/." "$ndv_drive/"
rm -f "$ndv_drive/ndv"
run_headless "$ndv_drive" "$build/game/ndv" \
  "x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Aino{Enter}0{Right}{Enter}2nY{Enter}{Esc}{Enter}bcdef{Enter}{wait 3000}r{wait 5000}y{wait 2000}0{Enter}{wait 2000}y{wait 3000}x{wait 2000}1{wait 2000}x{wait 2000}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}{snap game}" NOSOUND
keep "$ndv_drive/snaps/game.png" ndv.png

# classic: a hero for the Vale made with HEROGN, out on the meadow.
text_png() { "$build/tools/text_screen_png" "$1.txt" "$1.attr.txt" "$2"; }
classic_drive="$work/classic"
mkdir -p "$classic_drive"
find "$build/classic" -maxdepth 1 -type f ! -name classic ! -name caveforg -exec cp {} "$classic_drive/" \;
run_headless "$classic_drive" "$classic_drive/HEROGN.EXE" "1Bjorn{Enter}111{Enter}x"
run_headless "$classic_drive" "$build/classic/classic" "{F4}{wait 50}{F1}{snap meadow}" BJORN
text_png "$classic_drive/snaps/meadow" "$work/classic.png"
keep "$work/classic.png" classic.png

# caveforg: the random adventure made, a hero for it, and his first steps from
# the village down into the cave.
cave_drive="$work/caveforg"
mkdir -p "$cave_drive"
find "$build/classic" -maxdepth 1 -type f ! -name classic ! -name caveforg -exec cp {} "$cave_drive/" \;
run_headless "$cave_drive" "$build/classic/caveforg" ""
run_headless "$cave_drive" "$cave_drive/HEROGN.EXE" "2Bjorn{Enter}111{Enter}x"
run_headless "$cave_drive" "$build/classic/classic" \
  "{F4}{wait 50}      {wait 50}{Left}{Left}{Down}{Down}{Down}{Left}y{wait 50}{Right}y{wait 50}{Down}{Down}{Down}{Down}{Down}{Down}{Right}{Right}{Down}y{wait 50}{F1}{snap level1}" BJORN
text_png "$cave_drive/snaps/level1" "$work/caveforg.png"
keep "$work/caveforg.png" caveforg.png
