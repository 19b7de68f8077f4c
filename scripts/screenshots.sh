#!/usr/bin/env bash
# Takes every picture of docs/screenshots again from the current tree:
#   bash scripts/screenshots.sh [BUILD_DIR]
# builds the client (BUILD_DIR, default build), runs the window runs of
# tests/e2e that save pictures and the scripts of docs/screenshots, each on a
# virtual display of its own (tests/support/xvfb.sh), and copies the
# pictures into docs/screenshots. docs/art.md lists which run takes which.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
jobs="${JOBS:-4}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
  cmake --build "$build" --target client local_servers -j "$jobs"
fi

# The end-to-end runs that save pictures, in their own working folder.
rm -f "$build"/tests/e2e/*.png
(cd "$build" && ctest -j "$jobs" --output-on-failure \
  -R '^(e2e_window_screenshots?_|e2e_chapter_map_screenshot_under_xvfb$|e2e_task_screen_claims_and_level_up$)')

# Their pictures, under the names the docs use. The guide runs' guide_*.png
# are those tests' own proof, not pictures of the docs.
for picture in "$build"/tests/e2e/*.png; do
  name="$(basename "$picture")"
  case "$name" in
    guide_*.png) continue ;;
    bag_equipment.png) name=bag-equipment.png ;;
    bag_items.png) name=bag-items.png ;;
    gifts_day_gifts.png) name=gift-day-gifts.png ;;
    gifts_growth_fund.png) name=gift-growth-fund.png ;;
    gifts_red_packet.png) name=gift-red-packet.png ;;
  esac
  cp "$picture" "$root/docs/screenshots/$name"
done

# The scripts of docs/screenshots write there themselves, from the checkout's root.
run_script() { # script [client options...]
  local script="$1" home
  shift
  home="$(mktemp -d)"
  (cd "$root" && XDG_DATA_HOME="$home" SDL_AUDIODRIVER=dummy \
    sh tests/support/xvfb.sh -s '-screen 0 640x1136x24' "$build/src/client" --window "$@" \
    --script "docs/screenshots/$script") > "$home.log" 2>&1 || {
    echo "screenshots: $script failed; its log:" >&2
    tail -n 40 "$home.log" >&2
    return 1
  }
  rm -rf "$home" "$home.log"
}
pids=()
run_script take.script & pids+=($!)
run_script home.script & pids+=($!)
run_script growth.script & pids+=($!)
run_script pictures.script & pids+=($!)
run_script generals.script & pids+=($!)
run_script showing.script & pids+=($!)
run_script guide.script --account 2 & pids+=($!)
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
[ "$status" -eq 0 ] && echo "screenshots: docs/screenshots taken again from the current tree"
exit "$status"
