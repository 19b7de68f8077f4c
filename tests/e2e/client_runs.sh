#!/bin/sh
# Headless client runs one after another against one run of the bundled
# local servers, as a player who quits and starts the client again: each
# script is one run; prints each run's exit status and stops at the first
# that fails.
# usage: client_runs.sh CLIENT LOCAL_SERVERS WORLD ACCOUNT SCRIPT...
client=$1
servers=$2
world=$3
account=$4
shift 4
. "$(dirname "$0")/local_servers.sh"
start_local_servers "$servers" "$world"
run=0
for script in "$@"; do
  run=$((run + 1))
  echo "client run $run: $(basename "$script")"
  "$client" --headless --check-screenshots --server-list "$url" --account "$account" --script "$script" 2>&1
  status=$?
  echo "client run $run exit status $status"
  [ "$status" -eq 0 ] || exit 1
done
