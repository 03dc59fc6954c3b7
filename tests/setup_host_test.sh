#!/usr/bin/env bash
# tools/setup-host.sh, which ./play runs first for what the games build with
# and ./run-tests with --tests for what the tests need too, against a stand-in
# package manager: with packages missing it installs exactly those (as root, or
# through sudo) and says which; with all there it asks once and installs
# nothing; without root and without sudo it names what to install and fails.
# Then the two commands themselves on a fresh machine: ./play installs only
# the games' packages, ./run-tests after it only the test tools, and neither
# installs anything more the next time. Run by CTest:
#   tests/setup_host_test.sh SOURCE_DIR
# The stand-ins only record what they were asked: nothing here needs root or
# touches the machine's packages. PATH holds the stand-ins and the few tools
# the scripts themselves use, so no real apt-get, sudo, dpkg-query or build is
# reached.
set -uo pipefail
source_dir=$1
setup=$source_dir/tools/setup-host.sh
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
bash=$(command -v bash)
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The packages of each set, in the script's order.
games="cmake g++ lld ninja-build pkg-config libsdl2-dev libpng-dev libzip-dev"
tests="libgtest-dev libbenchmark-dev imagemagick xvfb"

# The tools the scripts run besides the package manager.
tools=$tmp/tools
mkdir -p "$tools"
for tool in bash sed tr dirname mkdir tail cat grep; do ln -s "$(command -v "$tool")" "$tools/$tool"; done

# The stand-ins: dpkg-query knows as installed the packages listed in
# $STANDIN_INSTALLED (a file), as removed with its settings kept those in
# STANDIN_REMOVED, and has never heard of the rest ("no packages found",
# exit 1, as dpkg says it); apt-get install adds its packages to that file
# (sudo only records); id -u gives STANDIN_UID.
standins=$tmp/standins
mkdir -p "$standins"
cat >"$standins/dpkg-query" <<EOF
#!$bash
echo "dpkg-query \$*" >>"\$STANDIN_LOG"
[ "\$1" = -W ] && [[ \$2 == -f=* ]] || { echo "dpkg-query stand-in: unexpected \$*" >&2; exit 2; }
shift 2
installed=" \$(tr '\n' ' ' <"\$STANDIN_INSTALLED") "
status=0
for p in "\$@"; do
  if [[ \$installed == *" \$p "* ]]; then
    echo "\$p install ok installed"
  elif [[ " \$STANDIN_REMOVED " == *" \$p "* ]]; then
    echo "\$p deinstall ok config-files"
  else
    echo "dpkg-query: no packages found matching \$p" >&2
    status=1
  fi
done
exit \$status
EOF
cat >"$standins/apt-get" <<EOF
#!$bash
echo "apt-get \$* (DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-})" >>"\$STANDIN_LOG"
if [ "\$1" = install ]; then
  for p in "\$@"; do [[ \$p == -* || \$p == install ]] || echo "\$p" >>"\$STANDIN_INSTALLED"; done
fi
EOF
cat >"$standins/sudo" <<EOF
#!$bash
echo "sudo \$*" >>"\$STANDIN_LOG"
EOF
cat >"$standins/id" <<EOF
#!$bash
[ "\$1" = -u ] && echo "\$STANDIN_UID"
EOF
chmod +x "$standins"/*

# A machine: PATH holds the stand-ins (sudo or not) and the tools, and the
# packages in `installed` are there.
machine() {  # uid, sudo|nosudo, installed packages, removed packages
  uid=$1
  removed=$4
  bin=$tmp/bin
  rm -rf -- "$bin" "$tmp/log"
  mkdir -p "$bin"
  for f in "$standins"/* "$tools"/*; do ln -s "$f" "$bin/"; done
  [ "$2" = sudo ] || rm -f -- "$bin/sudo"
  printf '%s\n' $3 >"$tmp/installed"
}
# Runs a command on the machine; leaves its exit code in $status, its output
# in $out and the stand-ins' calls in $calls.
run() {
  : >"$tmp/log"
  out=$(env -i PATH="$bin" STANDIN_LOG="$tmp/log" STANDIN_INSTALLED="$tmp/installed" STANDIN_UID="$uid" \
          STANDIN_REMOVED="$removed" CMAKE_BUILD_PARALLEL_LEVEL=1 "$bash" "$@" 2>&1)
  status=$?
  calls=$(cat "$tmp/log")
}
expect_calls() {  # what, expected calls (one a line, after the query)
  local query
  query=$(printf '%s\n' "$calls" | grep -c '^dpkg-query ')
  [ "$query" -eq 1 ] || fail "$1: dpkg-query was asked $query times"
  local asked
  asked=$(printf '%s\n' "$calls" | grep -v '^dpkg-query ')
  [ "$asked" = "$2" ] || fail "$1: asked
$asked
and not
$2"
}
installs() {  # what, the packages it installed as root
  expect_calls "$1" "apt-get update -qq (DEBIAN_FRONTEND=)
apt-get install -y -qq $2 (DEBIAN_FRONTEND=noninteractive)"
  [[ $out == *"Installing: $2"* ]] || fail "$1: it does not say what it installs: $out"
}

# A machine with the test tools but some of the games' packages missing: one
# never installed and one removed (its settings kept) are both missing.
some_games="cmake g++ ninja-build pkg-config libpng-dev"
missing="lld libsdl2-dev libzip-dev"
for set in "" --tests; do
  machine 0 nosudo "$some_games $tests" "lld"
  run "$setup" $set
  [ "$status" -eq 0 ] || fail "as root ($set): exit $status: $out"
  installs "as root ($set)" "$missing"

  machine 1000 sudo "$some_games $tests" "lld"
  run "$setup" $set
  [ "$status" -eq 0 ] || fail "through sudo ($set): exit $status: $out"
  expect_calls "through sudo ($set)" "sudo apt-get update -qq
sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing"
  [[ $out == *"Installing through sudo: $missing"* ]] || fail "through sudo ($set): it does not say what it installs: $out"

  # No root and no sudo: it names what is missing and fails, installing nothing.
  machine 1000 nosudo "$some_games $tests" "lld"
  run "$setup" $set
  [ "$status" -ne 0 ] || fail "without sudo ($set): it ends as if all were well"
  expect_calls "without sudo ($set)" ""
  [[ $out == *"apt-get install $missing"* ]] || fail "without sudo ($set): it does not say what to install: $out"
done

# The test tools are --tests' alone: without it none is asked for.
machine 0 nosudo "$games" ""
run "$setup"
[ "$status" -eq 0 ] || fail "games only: exit $status: $out"
expect_calls "games only" ""
[[ $calls != *"xvfb"* && $calls != *"libgtest-dev"* ]] || fail "games only: it asks for the test tools: $calls"
run "$setup" --tests
installs "games only, --tests" "$tests"
# One package missing alone is found as well.
machine 0 nosudo "$games libgtest-dev libbenchmark-dev imagemagick" ""
run "$setup" --tests
installs "one missing" "xvfb"

# Everything there: one question to dpkg, nothing installed, not a word.
for who in "0 nosudo" "1000 sudo"; do
  machine $who "$games $tests" ""
  for set in "" --tests; do
    run "$setup" $set
    [ "$status" -eq 0 ] || fail "all there ($who $set): exit $status: $out"
    expect_calls "all there ($who $set)" ""
    [ -z "$out" ] || fail "all there ($who $set): it says '$out'"
  done
done

# A machine without dpkg: it says what the build needs and leaves the rest to the build.
machine 1000 sudo "" ""
rm -f -- "$bin/dpkg-query"
for set in "" --tests; do
  run "$setup" $set
  [ "$status" -eq 0 ] || fail "without dpkg ($set): exit $status: $out"
  [ -z "$calls" ] || fail "without dpkg ($set): it asked $calls"
  [[ $out == *"dpkg-query"*"$games"* ]] || fail "without dpkg ($set): it does not name the games' packages: $out"
  if [ -n "$set" ]; then
    [[ $out == *"$games $tests"* ]] || fail "without dpkg ($set): it does not name the test tools: $out"
  else
    [[ $out != *"xvfb"* ]] || fail "without dpkg: it names the test tools for the games: $out"
  fi
done

# The two commands on a fresh machine, as root: ./play installs what the games
# build with and nothing else, ./run-tests after it the test tools alone, and
# a second ./play nothing. The scripts run from a copy of the tree's own, where
# the build's set-up is a stand-in that says so and fails: they stop there.
tree=$tmp/tree
mkdir -p "$tree/tools"
cp "$source_dir/play" "$source_dir/run-tests" "$tree/"
cp "$setup" "$tree/tools/"
cat >"$tree/tools/configure-build.sh" <<EOF
#!$bash
echo "the build is set up here" >&2
exit 1
EOF
chmod +x "$tree/tools/configure-build.sh"
machine 0 nosudo "" ""
run "$tree/play" classic
installs "./play on a fresh machine" "$games"
[[ $out == *"the build is set up here"* ]] || fail "./play did not go on to the build: $out"
run "$tree/run-tests"
installs "./run-tests after ./play" "$tests"
[[ $out == *"the build is set up here"* ]] || fail "./run-tests did not go on to the build: $out"
[[ $out == *"run-tests: 0 passed, 1 failed"* ]] || fail "./run-tests did not count its failed build: $out"
run "$tree/play"
expect_calls "./play once more" ""
# ./run-tests alone on a fresh machine installs both sets at once.
machine 0 nosudo "" ""
run "$tree/run-tests"
installs "./run-tests on a fresh machine" "$games $tests"

# A build that ./play set up without GoogleTest holds no tests: ./run-tests
# sets it up again, and when GoogleTest is still not found it says so and
# counts a failure rather than pass a run without them.
cat >"$tree/tools/configure-build.sh" <<EOF
#!$bash
mkdir -p "\$1" && echo "NDV_TESTS:INTERNAL=OFF" >"\$1/CMakeCache.txt"
EOF
cat >"$standins/cmake" <<EOF
#!$bash
echo "cmake \$*" >>"\$STANDIN_LOG"
EOF
chmod +x "$standins/cmake"
machine 0 nosudo "$games $tests" ""
run "$tree/run-tests"
[ "$status" -ne 0 ] || fail "./run-tests without GoogleTest in the build: it ends as if all were well"
[[ $calls == *"cmake $tree/build"* ]] || fail "./run-tests did not set the build up again: $calls"
[[ $calls != *"--build"* ]] || fail "./run-tests built the build without tests: $calls"
[[ $out == *"The tests need GoogleTest"*"run-tests: 0 passed, 1 failed"* ]] ||
  fail "./run-tests does not say that the tests need GoogleTest: $out"

[ $failures -eq 0 ] && echo "setup-host: every case as expected"
[ $failures -eq 0 ]
