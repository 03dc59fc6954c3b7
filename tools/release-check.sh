#!/usr/bin/env bash
# Builds everything once more as the Release build type (-O3, where the
# compiler follows more code and warns of more) in build-release/, and fails
# when a compile or link of it printed anything: the check behind the test
# Build.PrintsNoWarnings (tests/build_messages_test.sh), whose other tests are
# not run here, as ./run-tests runs them all in build/.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of build jobs; by default
# one for each core.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/configure-build.sh" "$top/build-release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build-release" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
sh "$top/tests/build_messages_test.sh" "$top/build-release"
