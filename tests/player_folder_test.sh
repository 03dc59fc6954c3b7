#!/usr/bin/env bash
# ./play's folder filling (tools/player-folder.sh): the player's folder is
# filled from the build, a refresh after a changed build updates the build's
# files and leaves what the player made, and a copy that fails leaves his files
# whole. Run by CTest: tests/player_folder_test.sh SOURCE_DIR BUILD_DIR.
# Every folder it fills is a temporary one (TUNDRAVALE_HOME, and HOME too, so
# that nothing can reach the real player's folder).
set -uo pipefail
source_dir=$1
real_build=$2
fill="$source_dir/tools/player-folder.sh"
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
export HOME="$tmp/no-home" TUNDRAVALE_HOME="$tmp/home"
unset XDG_DATA_HOME
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2" || fail "$3: $1 differs from $2"; }
holds() { [ "$(cat "$1" 2>/dev/null)" = "$2" ] || fail "$3: $1 holds '$(cat "$1" 2>/dev/null)', not '$2'"; }

# 1. From the real build: every placed file of both game directories arrives
#    whole, programs still runnable.
for program in ndv classic; do
  folder=$("$fill" "$real_build" "$program" 2>/dev/null) || fail "filling $program from the build"
  [ "$folder" = "$TUNDRAVALE_HOME/$program" ] || fail "$program's folder is '$folder'"
  game_dir=$real_build/$([ "$program" = ndv ] && echo game || echo classic)
  rels=()
  while IFS= read -r path; do
    case "$path" in "$game_dir"/*) rels+=("${path#"$game_dir"/}") ;; esac
  done <"$real_build/placed_files.txt"
  [ ${#rels[@]} -gt 10 ] || fail "only ${#rels[@]} placed files for $program"
  [ "$(cd "$game_dir" && sha1sum -- "${rels[@]}")" = "$(cd "$folder" && sha1sum -- "${rels[@]}" 2>&1)" ] ||
    fail "$program's folder does not hold every placed file as the build has it"
done
[ -x "$TUNDRAVALE_HOME/ndv/ndv" ] || fail "ndv is not runnable in the player's folder"
[ -x "$TUNDRAVALE_HOME/classic/PKUNZIP.EXE" ] || fail "PKUNZIP.EXE is not runnable in the player's folder"
rm -rf -- "$TUNDRAVALE_HOME"

# 2. A small build of our own, changed between two fills.
build=$tmp/build
mkdir -p "$build/game/GFX" "$build/classic"
put() { mkdir -p "$(dirname "$build/$1")"; printf '%s' "$2" >"$build/$1"; }
put game/ndv '#!/bin/sh'; chmod +x "$build/game/ndv"
put game/NDV.FNT font-1
put game/GFX/TITLE.PCX title-1
put classic/classic '#!/bin/sh'; chmod +x "$build/classic/classic"
put classic/NDV.CNF setup-1
put classic/VALE.CRD creatures-1
put classic/VALE.LOC places-1
put classic/VALE.DTA archive-1
# A character and a score list from the days when games were played in the build.
put game/OLDHERO/OLDHERO.CHR old-character
put game/NDV.HSC old-ancestors
list() { printf "$build/%s\n" game/ndv game/NDV.FNT game/GFX/TITLE.PCX "$@" \
           classic/classic classic/NDV.CNF classic/VALE.CRD classic/VALE.LOC classic/VALE.DTA >"$build/placed_files.txt"; }
list

ndv=$("$fill" "$build" ndv 2>/dev/null) || fail "first fill of ndv"
classic=$("$fill" "$build" caveforg 2>/dev/null) || fail "first fill of classic (through caveforg)"
[ "$classic" = "$TUNDRAVALE_HOME/classic" ] || fail "caveforg's folder is '$classic'"
holds "$ndv/GFX/TITLE.PCX" title-1 "first fill"
[ -x "$ndv/ndv" ] || fail "first fill: ndv lost its execute bit"
holds "$ndv/OLDHERO/OLDHERO.CHR" old-character "a character played in the build is carried over"
holds "$ndv/NDV.HSC" old-ancestors "the ancestors' list played in the build is carried over"

# What the player makes and what his games change.
mkdir -p "$ndv/HERO"
printf hero >"$ndv/HERO/HERO.CHR"
printf my-setup >"$ndv/NDV.CNF"
printf my-ancestors >"$ndv/NDV.HSC"
printf my-hero >"$classic/MERLIN.NVS"
printf my-scores >"$classic/NDV.HSC"
printf creatures-played >"$classic/VALE.CRD"

# A new build changes every file of its own, and adds one.
put game/NDV.FNT font-2
put game/GFX/TITLE.PCX title-2
put game/NEW.DAT new-2
put classic/NDV.CNF setup-2
put classic/VALE.CRD creatures-2
put classic/VALE.LOC places-2
put classic/VALE.DTA archive-2
put game/OLDHERO/OLDHERO.CHR changed-in-the-build
list game/NEW.DAT
"$fill" "$build" ndv >/dev/null 2>&1 || fail "refresh of ndv"
"$fill" "$build" classic >/dev/null 2>&1 || fail "refresh of classic"
for check in "$ndv/NDV.FNT font-2" "$ndv/GFX/TITLE.PCX title-2" "$ndv/NEW.DAT new-2" \
             "$classic/VALE.LOC places-2" "$classic/VALE.DTA archive-2"; do
  holds ${check% *} "${check##* }" "a file of the build is refreshed"
done
for check in "$ndv/HERO/HERO.CHR hero" "$ndv/NDV.CNF my-setup" "$ndv/NDV.HSC my-ancestors" \
             "$ndv/OLDHERO/OLDHERO.CHR old-character" "$classic/MERLIN.NVS my-hero" \
             "$classic/NDV.HSC my-scores" "$classic/NDV.CNF setup-1" "$classic/VALE.CRD creatures-played"; do
  holds ${check% *} "${check##* }" "the player's file stays"
done

# A game file the player's game has not changed, refreshed again and again.
put classic/VALE.LOC places-3
"$fill" "$build" classic >/dev/null 2>&1 || fail "second refresh of classic"
holds "$classic/VALE.LOC" places-3 "an unchanged game file follows every build"
holds "$classic/VALE.CRD" creatures-played "the game's changed file stays on the second refresh"

# 3. A copy that fails (the build's file vanished) leaves the old copy and the
#    player's files whole, and says so.
put game/NDV.FNT font-3
put game/GFX/TITLE.PCX title-3
rm "$build/game/GFX/TITLE.PCX"
if "$fill" "$build" ndv >/dev/null 2>"$tmp/err"; then fail "a failed copy was reported as success"; fi
grep -q "could not be copied" "$tmp/err" || fail "a failed copy is not named: $(cat "$tmp/err")"
holds "$ndv/GFX/TITLE.PCX" title-2 "a failed copy keeps the old file"
holds "$ndv/NDV.FNT" font-3 "the other files are refreshed all the same"
holds "$ndv/HERO/HERO.CHR" hero "a failed copy leaves the player's files"
[ -z "$(find "$ndv" -name '.copy.*')" ] || fail "a failed copy left a work file"
put game/GFX/TITLE.PCX title-3
"$fill" "$build" ndv >/dev/null 2>&1 || fail "refresh after the failed copy"
holds "$ndv/GFX/TITLE.PCX" title-3 "the next refresh finishes the copy"

# 4. A folder or a link of the player's where a build's folder belongs is left alone.
mkdir -p "$tmp/elsewhere"
rm -rf "$ndv/GFX" && ln -s "$tmp/elsewhere" "$ndv/GFX"
"$fill" "$build" ndv >/dev/null 2>&1
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "a copy went through a link out of the player's folder"

# 5. TUNDRAVALE_HOME unset: the XDG data folder, a relative XDG_DATA_HOME ignored.
folder=$(unset TUNDRAVALE_HOME; XDG_DATA_HOME=$tmp/xdg "$fill" "$build" ndv 2>/dev/null)
[ "$folder" = "$tmp/xdg/tundravale/ndv" ] || fail "with XDG_DATA_HOME the folder is '$folder'"
folder=$(unset TUNDRAVALE_HOME; cd "$tmp" && XDG_DATA_HOME=relative "$fill" "$build" ndv 2>/dev/null)
[ "$folder" = "$HOME/.local/share/tundravale/ndv" ] || fail "with a relative XDG_DATA_HOME the folder is '$folder'"

# 6. ./play itself, on a small build of its own (the host setup and the build
#    stood in for): the paths of a key script, a snapshot folder and a sound
#    record given relative to where ./play is called are read there, not in
#    the player's folder the program starts in.
top=$tmp/top
mkdir -p "$top/tools" "$top/cmake" "$top/build/classic" "$top/stand-ins"
cp "$source_dir/play" "$top/"
cp "$source_dir/tools/player-folder.sh" "$top/tools/"
cp "$source_dir/cmake/PlayerFolder.cmake" "$top/cmake/"
printf '#!/bin/sh\nexit 0\n' >"$top/tools/setup-host.sh"
cp "$top/tools/setup-host.sh" "$top/tools/configure-build.sh"
printf '#!/bin/sh\n[ "$1" = --build ] && exit 0\nexec "%s" "$@"\n' "$(command -v cmake)" >"$top/stand-ins/cmake"
cat >"$top/build/classic/classic" <<'PROGRAM'
#!/bin/sh
cat "$NDV_KEYS" >read-keys.txt || exit 2
mkdir -p "$NDV_SNAPS" && echo screen >"$NDV_SNAPS/final.txt" && echo sound >"$NDV_AUDIO" || exit 4
pwd >started-in.txt
PROGRAM
chmod +x "$top/tools/setup-host.sh" "$top/tools/configure-build.sh" "$top/stand-ins/cmake" "$top/build/classic/classic"
echo "$top/build/classic/classic" >"$top/build/placed_files.txt"
printf '{F4}' >"$top/keys.txt"
(cd "$top" && PATH="$top/stand-ins:$PATH" TUNDRAVALE_HOME=home NDV_FRONTEND=headless NDV_KEYS=keys.txt \
   NDV_SNAPS=shots NDV_AUDIO=sound.wav ./play classic >/dev/null 2>"$tmp/err") ||
  fail "./play with relative paths: $(cat "$tmp/err")"
holds "$top/home/classic/started-in.txt" "$top/home/classic" "./play starts the program in the player's folder"
holds "$top/home/classic/read-keys.txt" "{F4}" "the key script is read where it was given"
holds "$top/shots/final.txt" screen "the snapshots go where they were asked for"
holds "$top/sound.wav" sound "the sound record goes where it was asked for"
# An absolute path stays as it is.
(cd "$top" && PATH="$top/stand-ins:$PATH" TUNDRAVALE_HOME=home NDV_KEYS=$top/keys.txt \
   NDV_SNAPS=$tmp/shots2 NDV_AUDIO=$tmp/sound2.wav ./play classic >/dev/null 2>&1) || fail "./play with absolute paths"
holds "$tmp/shots2/final.txt" screen "an absolute snapshot folder is kept"

if [ $failures -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "player's folder: all checks passed"
