#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice:
# a normal build, then one under AddressSanitizer and UndefinedBehaviorSanitizer.
# Warnings are errors here. The normal tree's tests, which mostly wait on
# frames and sockets, run while the sanitizer tree builds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
jobs="$(nproc)"

bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON

log="$root/build/ctest-normal.log"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 300 >"$log" 2>&1) &
normal=$!

built=0
nice -n 10 bash "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF -DWERROR=ON || built=$?

normal_status=0
wait "$normal" || normal_status=$?
echo "== normal tree's tests"
cat "$log"
if [ "$normal_status" -ne 0 ] || [ "$built" -ne 0 ]; then
  exit 1
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== sanitizer tree's tests"
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 600)
