#!/usr/bin/env bash
# Installs what is missing, builds the client and the local servers it
# starts, and runs the client (arguments are passed on).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target client local_servers
exec "$root/build/src/client" "$@"
