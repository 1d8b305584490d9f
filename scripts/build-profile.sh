#!/usr/bin/env bash
# Where a build tree's time went: the build's total work from .ninja_log
# (the last run of each step), its compile and link shares, the heaviest
# steps, and the slowest tests CTest has timed there.
#   build-profile.sh [build-dir [how many]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
top=${2:-20}
log=$build/.ninja_log
[[ -f $log ]] || { echo "No $log: build the tree first." >&2; exit 1; }

# A step that writes several files is one line per file with the same times;
# count it once. Later runs of a step replace earlier ones.
awk -F'\t' -v top="$top" '
  /^#/ { next }
  { step[$4] = $1 FS $2 FS $5; start[$4] = $1; end[$4] = $2 }
  END {
    heaviest = "sort -rn | head -n " top
    for (out in step) {
      if (seen[step[out]]++) continue
      ms = end[out] - start[out]
      kind = out ~ /\.o$/ ? "compile" : (out ~ /(\.a|\.so[.0-9]*|\/[^.\/]+|\.exe)$/ ? "link" : "other")
      total += ms; share[kind] += ms
      printf "  %7.1f  %-7s %s\n", ms / 1000, kind, out | heaviest
    }
    printf "Build work: %.0f s in all\n", total / 1000
    for (k in share) printf "  %-8s %7.0f s  %5.1f %%\n", k, share[k] / 1000, 100 * share[k] / (total ? total : 1)
    printf "\nThe %d heaviest steps (s):\n", top
    fflush()
    close(heaviest)
  }' "$log"

costs=$build/Testing/Temporary/CTestCostData.txt
if [[ -f $costs ]]; then
  echo
  echo "The $top slowest tests (s, the mean of their runs):"
  awk '/^---/ { exit } NF == 3 { printf "%.1f\t%s\n", $3, $1 }' "$costs" | sort -rn | head -n "$top" |
    awk -F'\t' '{ printf "  %7.1f  %s\n", $1, $2 }'
  awk '/^---/ { exit } NF == 3 { s += $3 } END { printf "Tests: %.0f s of test time in all\n", s }' "$costs"
fi
