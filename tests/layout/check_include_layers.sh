#!/usr/bin/env bash
# Every include of the program's code must run down the layers that
# docs/architecture.md draws. Prints each include that runs another way and
# fails when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# The program's folders and the folders each may include besides itself.
declare -A may=(
  [src/platform]=""
  [src/credential]="src/platform"
  [src/config]="src/platform"
  [src/firebird]="src/platform"
  [src/dataset]="src/firebird src/platform"
  [src/data_aware]="src/dataset src/firebird src/platform"
  [src/data]="src/dataset src/firebird src/platform src/credential src/config"
  [src/screen]="src/data src/data_aware src/dataset src/firebird src/platform src/config"
  [src/help]="src/data src/data_aware src/dataset src/firebird src/platform src/config"
  [src/app]="src/screen src/help src/data src/data_aware src/dataset src/firebird src/platform src/config
             src/credential src/crashreport/crashnote.h"
)
# The crash reporter uses nothing of the program; its rooms, lowest first:
# each may include the rooms listed before it.
rooms=(exceptions config report modules state threads processing interception qt dialogs startup send)
below="src/crashreport/crashnote.h"
for room in "${rooms[@]}"; do
  may[src/crashreport/$room]=$below
  below+=" src/crashreport/$room"
done
# The report's folders, lowest first: each may include what the report may
# and the folders listed before it. Only the report's top-level files, which
# put a report together, include them all.
report=src/crashreport/report
report_folders=(input libraries layout texts modules system stack identifier cpu disassembly sections tables log widgets)
below=${may[$report]}
for folder in "${report_folders[@]}"; do
  may[$report/$folder]=$below
  below+=" $report/$folder"
done

folder_of() {
  local best=""
  for folder in "${!may[@]}"; do
    [[ $1 == "$folder"/* && ${#folder} -gt ${#best} ]] && best=$folder
  done
  echo "$best"
}

wrong=0
while IFS= read -r file; do
  from=$(folder_of "$file")
  if [[ $from == "$report" && ${file#"$report"/} == */* ]]; then
    echo "$file is in a folder of the report that has no layer"
    wrong=1
    continue
  fi
  if [[ -z $from ]]; then
    [[ $file == src/crashreport/* ]] || continue
    from=src/crashreport  # the public header: the whole reporter
    may[$from]="src/crashreport"
  fi
  while IFS= read -r target; do
    [[ $target == src/* && $target != "$from"/* ]] || continue
    allowed=0
    for folder in ${may[$from]}; do
      [[ $target == "$folder" || $target == "$folder"/* ]] && allowed=1
    done
    if ((!allowed)); then
      echo "$file includes $target"
      wrong=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)
exit $wrong
