#!/bin/sh
# The headless run command against the bundled local servers loaded with the
# given world, for the given seconds; prints the client's exit status.
# usage: hostile_world.sh CLIENT LOCAL_SERVERS WORLD SECONDS
client=$1
servers=$2
world=$3
seconds=$4
. "$(dirname "$0")/local_servers.sh"
start_local_servers "$servers" "$world"
"$client" --headless --server-list "$url" --seconds "$seconds" 2>&1
echo "client exit status $?"
