#!/usr/bin/env bash
# Builds the sound tests with ThreadSanitizer and runs the ones where the host
# audio thread and the main program share the machine: the platform's and the
# game's mixer (ndv/interface).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build-tsan" -DNDV_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build-tsan" -j"$(nproc)" --target platform_sound_tests ndv_interface_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$top/build-tsan/platform/platform_sound_tests" --gtest_filter='*Thread*'
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$top/build-tsan/ndv/ndv_interface_tests" --gtest_filter='*Thread*'
