#!/usr/bin/env bash
# The demo folder, made from this build by the steps of scripts/run-demo.sh,
# holds the program with the reporter's dialog and capture processes and Solvantique.exe
# beside it, and the client root of its shared embedded engine.
#   demo_folder_install_test.sh <repository> <build-dir>
set -euo pipefail
root=$1
build=$2
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$root/scripts/make-demo-folder.sh" "$build" "$demo"
for program in CadEmbalagens crashnote_dialog_process crashnote_capture_process Solvantique.exe; do
  [[ -f $demo/$program && -x $demo/$program ]] || fail "$program is not in the demo folder"
done
# scripts/run-demo.sh builds the target demo_folder alone, so it must build
# every program the install rules put there.
built=$(ninja -C "$build" -t query demo_folder)
for file in "$demo"/*; do
  [[ -f $file && -x $file ]] || continue
  grep -q "/$(basename "$file")\$" <<<"$built" || fail "$(basename "$file") is installed but demo_folder does not build it"
done
[[ -f $demo/VELDORIN.INI && -f $demo/dados/veldorin.bd ]] || fail "the demo folder lacks its settings or database"
grep -qx 'ServerMode = SuperClassic' "$demo/firebird/firebird.conf" || fail "the demo's embedded engine is not shared"
# It is the dialog process and it runs: given no request it shows nothing and ends with 2.
status=0
QT_QPA_PLATFORM=offscreen "$demo/crashnote_dialog_process" </dev/null >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || fail "the dialog process ended with $status on an empty request"
echo "demo folder holds the program and its dialog process"
