#!/usr/bin/env bash
# Checks that two commits play the same: builds a game at each commit in a
# scratch folder outside the repository, runs its whole-program tests at each
# and compares what every run of its programs left behind byte for byte: every
# snapshot, sound record, written file and the program's exit code, and the
# built data files too.
#   ndv (the default): the tests of ndv/tests (the title and its menu, the setup
#     screen, a character made with his random world, saved characters loaded,
#     walked, stood by and saved, the pack and the game-info pages, the world
#     map, zooming, the local maps, talk, crafts, fights, the title tune's sound
#     record), each run of `ndv` recorded.
#   classic: the tests of classic/tests and caveforg/tests (the front menu, the
#     session, the places, magic, fights, the level change, death and the score
#     list, caveforg's adventures played), each run of `classic` and `caveforg`
#     recorded (HEROGN.EXE runs inside classic's runs, so its files are too).
#
#   tools/compare-headless-runs.sh [-p ndv|classic] [-j JOBS] [-f GTEST_FILTER] [-k] COMMIT_A COMMIT_B
#
#   -p GAME   the game whose runs are compared: ndv or classic (default ndv)
#   -j JOBS   parallel compile jobs and test programs (default 4)
#   -f FILTER only the tests the GoogleTest filter names (default: all of them)
#   -k        keep the scratch folder (builds, runs and every file the runs left)
#
# Each run of a game program is caught by a small wrapper put in the place of
# the built program the tests start (the build's pristine copy of the game
# directory): it runs the real program with the same arguments, then records
# its exit code, its NDV_ settings and every file of its drive C: folder (the
# files by their SHA-256, the contents kept once in a store). The tests
# themselves set the clock (NDV_CLOCK), the keys and the data, so the runs
# repeat exactly; a test changing nothing but its code's place gives the same
# files. Files that are host programs (the built stand-ins the tests copy in)
# are compared by presence only: their bytes are the compiler's.
#
# Exit code 0: every run identical; 1: some run differs (the first differing
# file of each test is printed), or no run was recorded at all; 2: a commit
# could not be built or bad usage.
# A maintainer's check run by hand: it builds two trees, so CI does not run it.
# With ccache installed the builds share their compile work (set CCACHE_DIR to
# share it with other builds); the scratch folder is under $TMPDIR or /tmp.
# To find the commit that changed a run, bisect with a copy of this script
# (older commits may not have it), e.g. for a test that differs:
#   cp tools/compare-headless-runs.sh /tmp/c.sh
#   git bisect start BAD GOOD && git bisect run /tmp/c.sh -f 'TEST' GOOD HEAD
set -euo pipefail
export LC_ALL=C

# Prints a line for each file, in the order given: "SHA256 NAME", its bytes
# kept once in STORE under that sum, or "program NAME" for a host program
# (whose bytes are the compiler's). Called with the names of two arrays (the
# names to print, the paths to read) and the store. One checksum process for
# all the files, so a run of a few hundred files is recorded in a moment even
# on a busy machine.
catalogue_files() {
  local -n catalogue_names=$1 catalogue_paths=$2
  local store=$3
  local -a summed=()
  local i magic
  for i in "${!catalogue_paths[@]}"; do
    magic=
    IFS= read -r -n 4 -d '' magic <"${catalogue_paths[$i]}" || true
    [ "$magic" = $'\x7fELF' ] || summed+=("$i")
  done
  local -a sums=()
  if [ ${#summed[@]} -gt 0 ]; then
    local line
    while IFS= read -r -d '' line; do sums+=("${line%% *}"); done < <(
      for i in "${summed[@]}"; do printf '%s\0' "${catalogue_paths[$i]}"; done | xargs -0 sha256sum -z --)
    if [ ${#sums[@]} -ne ${#summed[@]} ]; then
      echo "compare-headless-runs: ${#summed[@]} files to sum, ${#sums[@]} summed" >&2
      return 1
    fi
  fi
  local n=0 sum
  for i in "${!catalogue_paths[@]}"; do
    if [ "$n" -lt ${#summed[@]} ] && [ "${summed[$n]}" = "$i" ]; then
      sum=${sums[$n]}
      n=$((n + 1))
      if [ ! -e "$store/$sum" ]; then
        cp "${catalogue_paths[$i]}" "$store/$sum.$$" && mv -f "$store/$sum.$$" "$store/$sum"
      fi
      printf '%s %s\n' "$sum" "${catalogue_names[$i]}"
    else
      printf 'program %s\n' "${catalogue_names[$i]}"
    fi
  done
}

# --- The wrapper's half: record one run of the game --------------------------
# Called as: compare-headless-runs.sh --record-run EXIT_CODE ARGS...
# with COMPARE_RUN_DIR (this test's runs) and COMPARE_STORE (the file store).
record_run() {
  local status=$1
  shift
  local n=1
  while [ -e "$COMPARE_RUN_DIR/run-$(printf %02d $n)" ]; do n=$((n + 1)); done
  local dir="$COMPARE_RUN_DIR/run-$(printf %02d $n)"
  mkdir -p "$dir"
  local drive=${NDV_DRIVE_C:-$PWD}
  drive=$(cd "$drive" && pwd -P)
  echo "$status" >"$dir/exit-code"
  printf '%s\n' "$@" >"$dir/arguments"
  # The settings, with the run's own folder named the same on both sides.
  { env | grep '^NDV_' || true; } | sed -e "s|$drive|<drive>|g" -e "s|$COMPARE_TMP|<tmp>|g" | sort >"$dir/settings"
  # Every file the run left in its drive, and the sound record wherever it is.
  local -a names=() paths=()
  local file path name
  while IFS= read -r -d '' file; do
    path=$file
    [[ "$file" = /* ]] || path="$drive/$file"
    name=${file#./}
    name=${name//$COMPARE_TMP/<tmp>}
    # The output the test keeps of a program names its drive, whose folder
    # name holds the test's process number: that name reads <drive> there.
    if [ "$name" = .program-output ]; then
      sed -e "s|$drive|<drive>|g" "$path" >"$dir/program-output"
      path="$dir/program-output"
    fi
    names+=("$name") paths+=("$path")
  done < <({
    (cd "$drive" && find . -type f -print0)
    if [ -n "${NDV_AUDIO:-}" ] && [ -f "$NDV_AUDIO" ] && [[ "$NDV_AUDIO" != "$drive"/* ]]; then
      printf '%s\0' "$NDV_AUDIO"
    fi
  } | sort -z)
  catalogue_files names paths "$COMPARE_STORE" >"$dir/files"
}

if [ "${1:-}" = "--record-run" ]; then
  shift
  record_run "$@"
  exit 0
fi

# --- One test of a test program, its runs recorded --------------------------
# Called as: compare-headless-runs.sh --run-test SIDE_DIR TEST_PROGRAM TEST
# (the runs go to SIDE_DIR/runs/<test program's name>.TEST, the slashes of a
# parameterised test's name written as ':', so every test has one folder there).
if [ "${1:-}" = "--run-test" ]; then
  side=$2 program=$3 test=$4
  export COMPARE_RUN_DIR="$side/runs/$(basename "$program").${test//\//:}"
  mkdir -p "$COMPARE_RUN_DIR"
  if "$program" --gtest_filter="$test" >"$COMPARE_RUN_DIR/test-output" 2>&1; then
    echo passed >"$COMPARE_RUN_DIR/test-result"
  else
    echo failed >"$COMPARE_RUN_DIR/test-result"
  fi
  exit 0
fi

# --- The check ----------------------------------------------------------------
usage() {
  sed -n '17,22p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
game=ndv jobs=4 filter='*' keep=0
while getopts "p:j:f:kh" option; do
  case $option in
    p) game=$OPTARG ;;
    j) jobs=$OPTARG ;;
    f) filter=$OPTARG ;;
    k) keep=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || usage
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
# What each game builds and runs: the build targets, its test programs (paths
# in the build), the game directory the tests start the programs from (the
# build's pristine copy) and the programs wrapped there.
case $game in
  ndv)
    targets=(ndv_tests) test_programs=(ndv/ndv_tests) game_dir=pristine/game wrapped=(ndv) ;;
  classic)
    targets=(classic_tests caveforg_tests) test_programs=(classic-build/classic_tests caveforg/caveforg_tests)
    game_dir=pristine/classic wrapped=(classic caveforg) ;;
  *) usage ;;
esac

self=$(cd "$(dirname "$0")" && pwd -P)/$(basename "$0")
# The commits are looked up in the repository of the current folder, else in the script's.
top=$(git rev-parse --show-toplevel 2>/dev/null || git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit_a=$(git -C "$top" rev-parse --verify "$1^{commit}") || exit 2
commit_b=$(git -C "$top" rev-parse --verify "$2^{commit}") || exit 2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-headless.XXXXXX")
scratch=$(cd "$scratch" && pwd -P)
cleanup() {
  if [ "$keep" = 1 ]; then echo "Kept: $scratch"; else rm -rf "$scratch"; fi
}
trap cleanup EXIT

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths taken relative to the scratch folder, and the compile folder left
  # out, so a second check of the same commit compiles nothing again.
  export CCACHE_BASEDIR="$scratch" CCACHE_NOHASHDIR=1
fi

# Builds a commit in $scratch/tree and $scratch/tree/build (the same paths for both
# commits, so nothing differs by where it was built), runs the tests and keeps
# what they left in $scratch/<side>.
play_commit() {
  local side=$1 commit=$2
  local out="$scratch/$side"
  rm -rf "$scratch/tree" "$scratch/tree/build" "$scratch/tmp"
  mkdir -p "$scratch/tree" "$scratch/tmp" "$out/store" "$out/runs" "$out/game"
  echo "== $side: $(git -C "$top" log -1 --format='%h %s' "$commit")"
  git -C "$top" archive "$commit" | tar -x -C "$scratch/tree"
  echo "   building $game and its whole-program tests (log: $out/build.log)"
  if ! { cmake -S "$scratch/tree" -B "$scratch/tree/build" "${launcher[@]}" &&
         cmake --build "$scratch/tree/build" -j"$jobs" --target "${targets[@]}"; } >"$out/build.log" 2>&1; then
    tail -20 "$out/build.log" >&2
    echo "compare-headless-runs: $side ($commit) does not build" >&2
    keep=1
    exit 2
  fi
  local dir="$scratch/tree/build/$game_dir" program
  for program in "${test_programs[@]}"; do
    [ -x "$scratch/tree/build/$program" ] || { echo "compare-headless-runs: no $program in $side" >&2; exit 2; }
  done

  # The built data files, compared as the runs' files are.
  local -a data_names=() data_paths=()
  local file
  while IFS= read -r -d '' file; do
    data_names+=("${file#./}") data_paths+=("$dir/$file")
  done < <(cd "$dir" && find . -type f -print0 | sort -z)
  catalogue_files data_names data_paths "$out/store" >"$out/game/files"

  # The wrappers in the place of the programs the tests start.
  local name
  mkdir -p "$scratch/tree/build/real"
  for name in "${wrapped[@]}"; do
    mv "$dir/$name" "$scratch/tree/build/real/$name"
    cat >"$dir/$name" <<EOF
#!/usr/bin/env bash
(exec -a "\$0" "$scratch/tree/build/real/$name" "\$@")
status=\$?
"$self" --record-run "\$status" "\$@" || echo "compare-headless-runs: recording the run failed" >&2
exit \$status
EOF
    chmod +x "$dir/$name"
  done

  # The tests, one line each: the test program and the test.
  : >"$out/tests"
  for program in "${test_programs[@]}"; do
    "$scratch/tree/build/$program" --gtest_list_tests --gtest_filter="$filter" |
      awk -v program="$scratch/tree/build/$program" '/^[^ ]/ { suite = $1 } /^  / { print program, suite $1 }' >>"$out/tests"
  done
  echo "   running $(wc -l <"$out/tests") tests"
  export COMPARE_STORE="$out/store" COMPARE_TMP="$scratch/tmp"
  TMPDIR="$scratch/tmp" xargs -P"$jobs" -L1 "$self" --run-test "$out" <"$out/tests"
  (cd "$out/runs" && ls) >"$out/test-names"
  local failed
  failed=$(cat "$out"/runs/*/test-result 2>/dev/null | grep -c failed || true)
  echo "   $(find "$out/runs" -mindepth 2 -maxdepth 2 -name 'run-*' | wc -l) runs of ${wrapped[*]} recorded; $failed tests failed"
}

# Compares one recorded run (or the data) of both sides; prints the first
# difference and returns 1 when there is one.
first_difference() {
  local what=$1 dir_a=$2 dir_b=$3
  local item
  for item in exit-code arguments settings; do
    [ -e "$dir_a/$item" ] || continue
    if ! cmp -s "$dir_a/$item" "$dir_b/$item"; then
      echo "  $what: $item differs: $(tr '\n' ' ' <"$dir_a/$item" | head -c 200) | $(tr '\n' ' ' <"$dir_b/$item" | head -c 200)"
      return 1
    fi
  done
  # The files by name: the first name whose bytes differ or that only one side has.
  local line
  line=$(join -j 2 -a 1 -a 2 -e '-' -o '0,1.1,2.1' <(sort -k2 "$dir_a/files") <(sort -k2 "$dir_b/files") |
         awk '$2 != $3 && !found { print; found = 1 }')
  [ -z "$line" ] && return 0
  local name sum_a sum_b
  read -r name sum_a sum_b <<<"$line"
  if [ "$sum_a" = - ] || [ "$sum_b" = - ]; then
    echo "  $what: $name is only in $([ "$sum_b" = - ] && echo a || echo b)"
  else
    echo "  $what: $name differs: $(cmp "$scratch/a/store/$sum_a" "$scratch/b/store/$sum_b" 2>&1 | sed 's|.*differ: ||')" \
         "(sizes $(stat -c %s "$scratch/a/store/$sum_a") and $(stat -c %s "$scratch/b/store/$sum_b"))"
  fi
  return 1
}

# Compares what both sides left; prints the differences and the sum.
compare_sides() {
  differences=0 runs=0 files=0 snapshots=0 sounds=0
  if ! first_difference "built data" "$scratch/a/game" "$scratch/b/game"; then differences=$((differences + 1)); fi
  files=$((files + $(wc -l <"$scratch/a/game/files")))
  for test in $(sort -u "$scratch/a/test-names" "$scratch/b/test-names"); do
    dir_a="$scratch/a/runs/$test" dir_b="$scratch/b/runs/$test"
    if [ ! -d "$dir_a" ] || [ ! -d "$dir_b" ]; then
      echo "  $test: only in $([ -d "$dir_a" ] && echo a || echo b)"
      differences=$((differences + 1))
      continue
    fi
    if ! cmp -s "$dir_a/test-result" "$dir_b/test-result"; then
      echo "  $test: $(cat "$dir_a/test-result") in a, $(cat "$dir_b/test-result") in b"
      differences=$((differences + 1))
    fi
    count_a=$(find "$dir_a" -maxdepth 1 -name 'run-*' | wc -l)
    count_b=$(find "$dir_b" -maxdepth 1 -name 'run-*' | wc -l)
    if [ "$count_a" != "$count_b" ]; then
      echo "  $test: $count_a runs in a, $count_b in b"
      differences=$((differences + 1))
    fi
    for run in $(cd "$dir_a" && ls -d run-* 2>/dev/null); do
      [ -d "$dir_b/$run" ] || continue
      runs=$((runs + 1))
      files=$((files + $(wc -l <"$dir_a/$run/files")))
      snapshots=$((snapshots + $(grep -c ' snaps/' "$dir_a/$run/files" || true)))
      sounds=$((sounds + $(grep -ci '\.wav$' "$dir_a/$run/files" || true)))
      if ! first_difference "$test $run" "$dir_a/$run" "$dir_b/$run"; then
        differences=$((differences + 1))
        break  # the later runs of a test go on from this one
      fi
    done
  done
  if [ "$runs" = 0 ]; then
    echo "  no run of ${wrapped[*]} was recorded: the tests did not start the wrapped programs"
    differences=$((differences + 1))
  fi
  echo "== $(wc -l <"$scratch/a/test-names") tests, $runs runs of ${wrapped[*]}, $files files compared" \
       "($snapshots snapshots, $sounds sound records, the built data and the files in the runs' folders):" \
       "$([ $differences = 0 ] && echo identical || echo "$differences differences")"
  [ $differences = 0 ]
}

play_commit a "$commit_a"
play_commit b "$commit_b"
echo "== comparing $(git -C "$top" rev-parse --short "$commit_a") with $(git -C "$top" rev-parse --short "$commit_b")"
compare_sides
