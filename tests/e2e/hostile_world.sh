#!/bin/sh
# The headless run command against the bundled local servers loaded with the
# given world, for the given seconds; prints the client's exit status.
# usage: hostile_world.sh CLIENT LOCAL_SERVERS WORLD SECONDS
client=$1
servers=$2
world=$3
seconds=$4
out=$(mktemp)
"$servers" --game-port 0 --chat-port 0 --world "$world" >"$out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$out"' EXIT
url=""
tries=0
while [ -z "$url" ] && [ "$tries" -lt 100 ]; do
  url=$(sed -n 's/^server list: //p' "$out")
  [ -n "$url" ] || sleep 0.1
  tries=$((tries + 1))
done
if [ -z "$url" ]; then
  cat "$out"
  echo "the local servers did not start"
  exit 1
fi
"$client" --headless --server-list "$url" --seconds "$seconds" 2>&1
echo "client exit status $?"
