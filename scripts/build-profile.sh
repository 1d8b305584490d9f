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

# A step that writes several files is one line per file with the same times:
# count it once, as a link when any of its files is a program or library
# (a link's edge also writes its test list), as a compile when any is an
# object. Later runs of a step replace earlier ones.
awk -F'\t' -v top="$top" '
  function kindOf(file) {
    if (file ~ /\.o$/) return "compile"
    if (file ~ /(\.a|\.so[.0-9]*|\/[^.\/]+|\.exe)$/) return "link"
    return "other"
  }
  /^#/ { next }
  { step[$4] = $1 FS $2 FS $5 }
  END {
    for (out in step) {
      key = step[out]
      kind = kindOf(out)
      if (!(key in kinds) || kind == "compile" || (kind == "link" && kinds[key] == "other")) {
        kinds[key] = kind; names[key] = out
      }
    }
    heaviest = "sort -rn | head -n " top
    for (key in kinds) {
      split(key, times, FS)
      ms = times[2] - times[1]
      total += ms; share[kinds[key]] += ms
      printf "  %7.1f  %-7s %s\n", ms / 1000, kinds[key], names[key] | heaviest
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
  awk '/^---/ { exit } NF == 3 { s += $3; printf "%.1f\t%s\n", $3, $1 | "sort -rn | head -n '"$top"'" }
       END { close("sort -rn | head -n '"$top"'"); printf "Tests: %.0f s of test time in all\n", s }' "$costs" |
    awk -F'\t' 'NF == 2 { printf "  %7.1f  %s\n", $1, $2; next } { print }'
fi
