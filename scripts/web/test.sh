#!/usr/bin/env bash
# Serves the site on 127.0.0.1 with the isolation headers and drives it in Debian's Chromium
# headless as a phone (scripts/web/drive.mjs): home must be reached and its screenshots taken.
# Usage: test.sh WEB_BUILD; the screenshots, the console and the log go to WEB_BUILD/shots.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web="$(realpath -m "${1:-$here/build-web}")"
site="$web/site"
shots="$web/shots"
[ -f "$site/index.html" ] || { echo "web test: no site in $site (run make web)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "web test: chromium missing (run make setup-web)" >&2; exit 1; }

# The browser driver, kept in the build folder (its version pinned in the lock file npm writes).
driver="$web/node"
if [ ! -d "$driver/node_modules/playwright-core" ]; then
  mkdir -p "$driver"
  [ -f "$driver/package.json" ] || echo '{"name":"picturebook-web-test","private":true}' >"$driver/package.json"
  (cd "$driver" && npm install --no-audit --no-fund --silent playwright-core@1)
fi
cp "$here/scripts/web/drive.mjs" "$driver/drive.mjs"
cp "$here/scripts/web/content.mjs" "$driver/content.mjs"

# The harness scripts are served beside the page for the run only.
mkdir -p "$site/harness"
cp "$here/scripts/web/smoke.script" "$site/harness/"
cp "$here/scripts/web/content.script" "$site/harness/"
server_out="$(mktemp)"
python3 "$here/scripts/web/serve.py" "$site" 0 >"$server_out" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$server_out"; rm -rf "$site/harness"' EXIT
for _ in $(seq 50); do
  [ -s "$server_out" ] && break
  sleep 0.1
done
url="$(head -n1 "$server_out")"
[ -n "$url" ] || { echo "web test: the server did not start" >&2; exit 1; }

rm -rf "$shots"
node "$driver/drive.mjs" "$url" "$shots"
# Content on demand and offline books (content.mjs), in a browser of its own.
node "$driver/content.mjs" "$url" "$shots" "$site"
echo "web test: site $(du -sb "$site" | cut -f1) bytes; screenshots in $shots"
