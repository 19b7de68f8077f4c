#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client (arguments are passed on).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x "$root/build/src/client" ]; then
  exec "$root/build/src/client" "$@"
fi
exec "$root/build/tools/engine_demo/engine_demo" "$@"
