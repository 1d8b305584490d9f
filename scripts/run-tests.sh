#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first in the normal
# build, then again with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the crash reporter's tests with ThreadSanitizer. scripts/build-profile.sh
# tells afterwards where a pass's time went.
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

# Each pass runs whole or the command fails: a pass that cannot be built or
# run stops the command with its error, never skipped.
run_pass() {
  local name=$1 started=$SECONDS
  shift
  echo "== The $name pass"
  "$@"
  echo "== The $name pass took $((SECONDS - started)) s"
}

run_pass normal run_suite "$root/build" . 600 -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitized trees write their programs' blocks with the plain tree's tool.
block_tool=$root/build/tools/cnblock/cnblock

# The database client and Qt keep some memory until the process ends; only
# leaks of our own code count.
# LeakSanitizer's walk of the dynamic TLS blocks (the database client
# loads its plugins with TLS) crashes its own tracer at exit on Debian 12's
# toolchain; without that walk such blocks are no roots, which can only
# report more leaks, never hide one.
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
  export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_pass "AddressSanitizer and UndefinedBehaviorSanitizer" \
    run_suite "$root/build-sanitize" . 600 -DCMAKE_BUILD_TYPE=Debug -DVELDORIN_SANITIZE=ON -DVELDORIN_BENCH=OFF \
    -DCRASHNOTE_BLOCK_TOOL="$block_tool"
)

# The crash reporter's threads under ThreadSanitizer: only its own tests.
(
  export TSAN_OPTIONS="suppressions=$root/tests/crashreport/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
  run_pass ThreadSanitizer run_suite "$root/build-tsan" tests/crashreport 900 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCRASHNOTE_SANITIZE_THREAD=ON -DVELDORIN_BENCH=OFF -DCRASHNOTE_BLOCK_TOOL="$block_tool"
)
echo "All three passes are green, in ${SECONDS} s."
