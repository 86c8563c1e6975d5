#!/bin/sh
# The game started with its settings document served, then with the server down: a document
# server on 127.0.0.1 (started and stopped here), a copy of the first scene whose settings point
# at it, and a journey for each case, downloading with curl.
#   remote_document.sh TRELLUNE DATA_DIR DOCUMENT_SERVER ASSET_DIR
. "$(dirname "$0")/journey_env.sh"
exe=$1; data=$2; server=$3; assets=$4
here=$journey_dir/app
rm -rf "$data"; mkdir -p "$data"
"$server" "$journey_dir/e2e/Game_Data.xml" "$data/url" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
wait_for_file "$data/url" $pid || { echo "the document server did not start"; exit 1; }
url=$(cat "$data/url")
sed "s|\"type\": \"Constants\"|\"type\": \"Constants\", \"xmlLink\": \"$url\"|" "$assets/Scenes/Start.json" > "$data/Start.json"
grep -qF "\"xmlLink\": \"$url\"" "$data/Start.json" || { echo "the first scene has no Constants to point at $url"; exit 1; }
curl="--scene $data/Start.json --set download=curl --set download.connect_ms=2000 --set download.timeout_ms=5000"
echo "served at $url:"
# shellcheck disable=SC2086 # the game arguments are words
sh "$here/journey.sh" "$exe" "$data/served" "$journey_dir/e2e/remote_served.txt" $curl || exit 1
kill $pid; wait $pid 2>/dev/null
trap - EXIT
echo "server down:"
# shellcheck disable=SC2086
sh "$here/journey.sh" "$exe" "$data/down" "$journey_dir/e2e/remote_down.txt" $curl || exit 1
