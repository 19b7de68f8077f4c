#!/usr/bin/env bash
# Crawls the sample accounts (all fourteen, or those named) with the
# bundled world, a few at a time, and makes the contact sheets of every
# state reached: build/crawl/sheets/account-N-K.png (24 states a sheet).
#   scripts/crawl.sh [ACCOUNT...]
# Each account's report is build/crawl/account-N/report.txt; its states'
# pictures, dumps and faults are build/crawl/account-N/states/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
ninja -C "$build" -j5 crawler >/dev/null
accounts=("$@")
[ ${#accounts[@]} -gt 0 ] || accounts=($(seq 1 14))
out="$build/crawl"
mkdir -p "$out"
printf '%s\n' "${accounts[@]}" | SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy xargs -P "${JOBS:-5}" -I{} \
  sh -c "'$build/tools/crawler/crawler' --account {} --depth \${DEPTH:-3} --max-states \${MAX_STATES:-600} --children \${CHILDREN:-0} --out '$out/account-{}' >'$out/account-{}.log' 2>&1 || true"
for a in "${accounts[@]}"; do head -2 "$out/account-$a/report.txt" 2>/dev/null || echo "account $a: no report ($out/account-$a.log)"; done
# The system python has PIL (python3-pil); another python3 on the PATH may not.
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
"$py" "$root/tools/crawler/contact_sheets.py" "$out"
