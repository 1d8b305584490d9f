#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo folder (unless it exists)
# and starts the packaging register on its embedded demo database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=${VELDORIN_DEMO_DIR:-$root/demo}

"$root/scripts/install-deps.sh"
"$root/scripts/configure-build.sh" "$root/build" demo_folder -DCMAKE_BUILD_TYPE=RelWithDebInfo

"$root/scripts/make-demo-folder.sh" "$root/build" "$demo"

export VELDORIN_DIR=$demo
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display found: starting on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a "$demo/CadEmbalagens"
fi
exec "$demo/CadEmbalagens"
