#!/usr/bin/env bash
# tools/setup-host.sh, which ./play and ./run-tests run first, against a
# stand-in package manager: with packages missing it installs exactly those
# (as root, or through sudo) and says which; with all there it asks once and
# installs nothing; without root and without sudo it names what to install and
# fails. Run by CTest: tests/setup_host_test.sh SOURCE_DIR.
# The stand-ins only record what they were asked: nothing here needs root or
# touches the machine's packages. PATH holds the stand-ins and the few tools
# the script itself uses, so no real apt-get, sudo or dpkg-query is reached.
set -uo pipefail
setup=$1/tools/setup-host.sh
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
bash=$(command -v bash)
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The tools the script runs besides the package manager.
tools=$tmp/tools
mkdir -p "$tools"
for tool in sed tr; do ln -s "$(command -v "$tool")" "$tools/$tool"; done

# The stand-ins: dpkg-query knows every package but those in STANDIN_UNKNOWN
# (never installed: "no packages found", exit 1, as dpkg says it) and
# STANDIN_REMOVED (removed, its settings kept); id -u gives STANDIN_UID.
standins=$tmp/standins
mkdir -p "$standins"
cat >"$standins/dpkg-query" <<EOF
#!$bash
echo "dpkg-query \$*" >>"\$STANDIN_LOG"
[ "\$1" = -W ] && [[ \$2 == -f=* ]] || { echo "dpkg-query stand-in: unexpected \$*" >&2; exit 2; }
shift 2
status=0
for p in "\$@"; do
  if [[ " \$STANDIN_UNKNOWN " == *" \$p "* ]]; then
    echo "dpkg-query: no packages found matching \$p" >&2
    status=1
  elif [[ " \$STANDIN_REMOVED " == *" \$p "* ]]; then
    echo "\$p deinstall ok config-files"
  else
    echo "\$p install ok installed"
  fi
done
exit \$status
EOF
cat >"$standins/apt-get" <<EOF
#!$bash
echo "apt-get \$* (DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-})" >>"\$STANDIN_LOG"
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

# Runs the script as user `uid` with or without sudo on the PATH; leaves its
# exit code in $status, its output in $out and the stand-ins' calls in $calls.
run() {
  local uid=$1 with_sudo=$2 unknown=$3 removed=$4
  local bin=$tmp/bin
  rm -rf -- "$bin" "$tmp/log"
  mkdir -p "$bin"
  for f in "$standins"/* "$tools"/*; do ln -s "$f" "$bin/"; done
  [ "$with_sudo" = sudo ] || rm -f -- "$bin/sudo"
  : >"$tmp/log"
  out=$(env -i PATH="$bin" STANDIN_LOG="$tmp/log" STANDIN_UID="$uid" STANDIN_UNKNOWN="$unknown" \
          STANDIN_REMOVED="$removed" "$bash" "$setup" 2>&1)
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

# The packages missing on a fresh machine: never installed, and one removed.
unknown="libsdl2-dev libzip-dev imagemagick xvfb"
removed="lld"
# In the script's own order.
missing="lld libsdl2-dev libzip-dev imagemagick xvfb"

run 0 nosudo "$unknown" "$removed"
[ "$status" -eq 0 ] || fail "as root: exit $status: $out"
expect_calls "as root" "apt-get update -qq (DEBIAN_FRONTEND=)
apt-get install -y -qq $missing (DEBIAN_FRONTEND=noninteractive)"
[[ $out == *"$missing"* ]] || fail "as root: it does not say what it installs: $out"

run 1000 sudo "$unknown" "$removed"
[ "$status" -eq 0 ] || fail "through sudo: exit $status: $out"
expect_calls "through sudo" "sudo apt-get update -qq
sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing"
[[ $out == *"$missing"* ]] || fail "through sudo: it does not say what it installs: $out"

# One package missing alone is found as well.
run 1000 sudo "xvfb" ""
[ "$status" -eq 0 ] || fail "one missing: exit $status: $out"
expect_calls "one missing" "sudo apt-get update -qq
sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb"

# Everything there: one question to dpkg, nothing installed, not a word.
for who in "0 nosudo" "1000 sudo"; do
  run $who "" ""
  [ "$status" -eq 0 ] || fail "all there ($who): exit $status: $out"
  expect_calls "all there ($who)" ""
  [ -z "$out" ] || fail "all there ($who): it says '$out'"
done

# No root and no sudo: it names what is missing and fails, installing nothing.
run 1000 nosudo "$unknown" "$removed"
[ "$status" -ne 0 ] || fail "without sudo: it ends as if all were well"
expect_calls "without sudo" ""
[[ $out == *"apt-get install $missing"* ]] || fail "without sudo: it does not say what to install: $out"

# A machine without dpkg: it says what the build needs and leaves the rest to the build.
run 1000 sudo "" ""
rm -f -- "$tmp/bin/dpkg-query"
: >"$tmp/log"
out=$(env -i PATH="$tmp/bin" STANDIN_LOG="$tmp/log" STANDIN_UID=1000 "$bash" "$setup" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "without dpkg: exit $status: $out"
[[ $out == *"dpkg-query"*"xvfb"* ]] || fail "without dpkg: it does not name the packages: $out"
[ ! -s "$tmp/log" ] || fail "without dpkg: it asked $(cat "$tmp/log")"

[ $failures -eq 0 ] && echo "setup-host: every case as expected"
[ $failures -eq 0 ]
