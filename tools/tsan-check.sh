#!/usr/bin/env bash
# Builds the platform's threaded tests with ThreadSanitizer and runs the ones
# where two threads share the machine: the sound card's handler on the host
# audio thread and on the headless sound thread (NDV_SOUND_THREAD), handlers
# hooked while another thread calls them, and port accesses from two threads;
# and the game's mixer (ndv/interface) with both of those threads.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of build jobs; by default
# one for each core.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Only the three test programs and what they link are built (no game directory:
# these tests read none; of ndv only the layers of the sound code), at -O1 with
# line tables, which ThreadSanitizer's reports need no more than.
"$top/tools/configure-build.sh" "$top/build-tsan" -DNDV_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$top/build-tsan" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target platform_sound_tests platform_core_tests ndv_sound_thread_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# All three run even when one fails; the exit code says whether any did.
status=0
"$top/build-tsan/platform/platform_sound_tests" --gtest_filter='*Thread*-SoundThreadSetting.*' || status=1
"$top/build-tsan/platform/platform_core_tests" --gtest_filter='ThreadsTest.*' || status=1
"$top/build-tsan/ndv/ndv_sound_thread_tests" --gtest_filter='*SoundThread*' || status=1
exit $status
