# Sourced by the end-to-end shell runs: start_local_servers SERVERS WORLD
# starts the bundled local servers on free ports and sets url (the server
# list) and servers_pid; they stop when the calling shell exits.
start_local_servers() {
  servers_out=$(mktemp)
  "$1" --game-port 0 --chat-port 0 --world "$2" >"$servers_out" 2>&1 &
  servers_pid=$!
  trap 'kill "$servers_pid" 2>/dev/null; wait "$servers_pid" 2>/dev/null; rm -f "$servers_out"' EXIT
  url=""
  tries=0
  while [ -z "$url" ] && [ "$tries" -lt 100 ]; do
    url=$(sed -n 's/^server list: //p' "$servers_out")
    [ -n "$url" ] || sleep 0.1
    tries=$((tries + 1))
  done
  if [ -z "$url" ]; then
    cat "$servers_out"
    echo "the local servers did not start"
    exit 1
  fi
}
