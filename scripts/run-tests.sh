#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first in the normal
# build, then again with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the crash reporter's tests with ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

# run_suite <build-dir> <tests folder in it, "." for all> <timeout per test in seconds> [cmake options...]
run_suite() {
  local build=$1 tests=$2 timeout=$3
  shift 3
  local target=all
  [[ $tests == . ]] || target=$tests/all
  "$root/scripts/configure-build.sh" "$build" "$target" "$@"
  ctest --test-dir "$build/$tests" -j2 --output-on-failure --timeout "$timeout"
}

run_suite "$root/build" . 600 -DCMAKE_BUILD_TYPE=RelWithDebInfo

# CI gives a run 90 minutes; the sanitized pass takes about as long as the
# first one, so it runs only while that leaves room.
budget=${VELDORIN_SANITIZE_BUDGET_SECONDS:-2400}
if ((SECONDS > budget)); then
  echo "Skipping the sanitized pass: the first pass took ${SECONDS}s (budget ${budget}s)."
else
  # The database client and Qt keep some memory until the process ends; only
  # leaks of our own code count.
  # LeakSanitizer's walk of the dynamic TLS blocks (the database client
  # loads its plugins with TLS) crashes its own tracer at exit on Debian 12's
  # toolchain; without that walk such blocks are no roots, which can only
  # report more leaks, never hide one.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
  export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite "$root/build-sanitize" . 600 -DCMAKE_BUILD_TYPE=Debug -DVELDORIN_SANITIZE=ON -DVELDORIN_BENCH=OFF
fi

# The crash reporter's threads under ThreadSanitizer: only its own tests,
# which take about a third of a pass, so they run while 55 minutes of the 90
# are not used up.
tsan_budget=${VELDORIN_TSAN_BUDGET_SECONDS:-3300}
if ((SECONDS > tsan_budget)); then
  echo "Skipping the ThreadSanitizer pass: the earlier passes took ${SECONDS}s (budget ${tsan_budget}s)."
  exit 0
fi
export TSAN_OPTIONS="suppressions=$root/tests/crashreport/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
run_suite "$root/build-tsan" tests/crashreport 900 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRASHNOTE_SANITIZE_THREAD=ON \
  -DVELDORIN_BENCH=OFF
