#!/usr/bin/env bash
# Builds the readers' libFuzzer programs with Clang in a tree of their own,
# runs each for a while with its own corpus, and prints a line per program.
#
#   fuzz.sh [-j parallel] [-b build-dir] [-o output-dir] [seconds per program, default 600] [program...]
#
# Programs: every *_fuzzer of the build tree, or those named. The output
# folder (default fuzz-runs) keeps corpus/<program> from run to run, and
# findings/<program> (crash-*, leak-*, timeout-*, oom-*) and logs/<program>.log.
# Exits 1 when a program found something or did not run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
out=$root/fuzz-runs
parallel=1

usage() {
  sed -n '5p' "$0" | sed 's/^#  *//' >&2
  exit 2
}
while getopts "j:b:o:h" option; do
  case $option in
    j) parallel=$OPTARG ;;
    b) build=$(realpath -m "$OPTARG") ;;
    o) out=$(realpath -m "$OPTARG") ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
seconds=${1:-600}
[[ $seconds =~ ^[1-9][0-9]*$ && $parallel =~ ^[1-9][0-9]*$ ]] || usage
(($# == 0)) || shift

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ nice -n 10 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELDORIN_BENCH=OFF "${launcher[@]}" >/dev/null
if ! grep -q 'CMAKE_CXX_COMPILER_ID "Clang"' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  echo "$build is not a Clang build tree; remove it or name another with -b" >&2
  exit 2
fi

mapfile -t paths < <(ninja -C "$build" -t targets all | sed -n 's/^\(tests\/[^:]*_fuzzer\): CXX_EXECUTABLE_LINKER.*/\1/p')
if (($#)); then
  wanted=" $* "
  selected=()
  for path in "${paths[@]}"; do [[ $wanted == *" ${path##*/} "* ]] && selected+=("$path"); done
  paths=("${selected[@]}")
fi
((${#paths[@]})) || { echo "no fuzzer to run" >&2; exit 2; }
names=("${paths[@]##*/}")
nice -n 10 cmake --build "$build" -j"$(nproc)" --target "${names[@]}" crashnote_dialog_wire_seeds

# Starts a program's corpus with the project's seeds, where it has any.
seed() {
  local name=$1 corpus=$2
  case $name in
    program_veldorin_ini_fuzzer) cp "$root/tests/program/fuzz/seeds/VELDORIN.INI" "$corpus/" ;;
    program_caminho_gds_fuzzer) cp "$root/tests/program/fuzz/seeds/CaminhoGDS.txt" "$corpus/" ;;
    crashnote_published_area_fuzzer) cp "$root/tests/crashreport/fuzz/seeds/published_area.bin" "$corpus/" ;;
    crashnote_mx_answer_fuzzer) cp "$root/tests/crashreport/fuzz/seeds/mx_answer.bin" "$corpus/" ;;
    crashnote_dialog_wire_fuzzer) "$build/tests/crashreport/dialogs/crashnote_dialog_wire_seeds" "$corpus" ;;
    crashnote_tracker_page_fuzzer) cp "$root/tests/crashreport/fuzz/seeds/tracker_page.html" "$corpus/" ;;
  esac
}

run() {
  local path=$1 name=${1##*/}
  local corpus=$out/corpus/$name findings=$out/findings/$name log=$out/logs/$name.log
  mkdir -p "$corpus" "$findings" "$out/logs"
  rm -f "$log" "$log.status"
  seed "$name" "$corpus"
  local status=0
  (cd "$findings" && nice -n 15 "$build/$path" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1) || status=$?
  echo "$status" >"$log.status"
}

started=$(mktemp)
trap 'rm -f "$started"' EXIT
for path in "${paths[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  echo "running ${path##*/} for ${seconds}s"
  run "$path" &
done
wait

# The figures come from libFuzzer's final statistics and its last status line.
failed=0
printf '%-42s %12s %8s %7s %7s %16s  %s\n' program executions exec/s cov ft corpus findings
for name in "${names[@]}"; do
  log=$out/logs/$name.log
  corpus=$out/corpus/$name
  touch "$log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  status_line=$(grep -E '^#[0-9]+.* cov: ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status_line")
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
  found=$(find "$out/findings/$name" -maxdepth 1 -type f -newer "$started" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) -printf '%f ')
  status=$(cat "$log.status" 2>/dev/null || echo "?")
  verdict=${found:-none}
  if [[ -n $found ]]; then
    failed=1
  elif [[ $status != 0 || -z $runs ]]; then
    verdict="did not run (exit $status, see $log)"
    failed=1
  fi
  printf '%-42s %12s %8s %7s %7s %16s  %s\n' "$name" "${runs:--}" "${speed:--}" "${cov:--}" "${ft:--}" \
    "$files files/${bytes}B" "$verdict"
done
echo "corpora, findings and logs: $out"
exit "$failed"
