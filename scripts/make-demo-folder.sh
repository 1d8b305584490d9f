#!/usr/bin/env bash
# Makes the demo folder from a build tree: the demo databases, their shared
# embedded engine (firebird/) and the settings file the first time, then the
# program with what it needs beside it.
#   make-demo-folder.sh <build-dir> <demo-folder>
set -euo pipefail
build=$1
demo=$2

if [[ ! -e $demo/dados/veldorin.bd ]]; then
  echo "Making the demo folder $demo ..."
  mkdir -p "$demo"
  "$build/tools/demo/veldorin-demo" "$demo"
  # The settings file of the suite: an empty server address means the local database.
  printf 'IP DO SERVIDOR CENTRAL.........................: \r\n' > "$demo/VELDORIN.INI"
fi
# The program, the reporter's dialog process and Solvantique.exe, side by side.
cmake --install "$build" --prefix "$demo" >/dev/null
