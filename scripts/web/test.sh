#!/usr/bin/env bash
# Serves the site on 127.0.0.1 with the isolation headers and drives it in Debian's Chromium
# headless as a phone and a tablet (scripts/web/drive.mjs), then compares the screenshot of its
# scripted harness run with the Linux build's of the same script, device and moment, as the
# Windows stage does. Usage: test.sh WEB_BUILD LINUX_BUILD; the screenshots, the console, the
# log and the difference go to WEB_BUILD/shots.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web="$(realpath -m "${1:-$here/build-web}")"
linux="$(realpath -m "${2:-$here/build}")"
site="$web/site"
shots="$web/shots"
[ -f "$site/index.html" ] || { echo "web test: no site in $site (run make web)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "web test: chromium missing (run make setup-web)" >&2; exit 1; }

# The browser driver, its version pinned by the lock file beside this script, installed into
# the build folder once and again whenever the lock file changes.
driver="$web/node"
mkdir -p "$driver"
if ! cmp -s "$here/scripts/web/package-lock.json" "$driver/package-lock.json" ||
  [ ! -d "$driver/node_modules/playwright-core" ]; then
  cp "$here/scripts/web/package.json" "$here/scripts/web/package-lock.json" "$driver/"
  (cd "$driver" && npm ci --no-audit --no-fund --silent)
fi
cp "$here/scripts/web/drive.mjs" "$driver/drive.mjs"
cp "$here/scripts/web/content.mjs" "$driver/content.mjs"

# The harness scripts are served beside the page for the run only.
mkdir -p "$site/harness"
cp "$here/scripts/web/smoke.script" "$site/harness/"
cp "$here/scripts/web/content.script" "$site/harness/"
# A store id, so that rating on an iPad has an App Store page to open.
echo '{"APPLE_ID": "1234567890"}' >"$site/harness/config.json"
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
status=0
node "$driver/drive.mjs" "$url" "$shots" || status=$?
# Content on demand and offline books (content.mjs), in a browser of its own.
node "$driver/content.mjs" "$url" "$shots" "$site" || status=$?

# The same script on the same emulated phone in the Linux build, for the screenshot comparison.
"$linux/picturebook" --headless --screen 412x915 --pixel-density 2.625 --lang en --seed 7 \
  --script "$here/scripts/web/smoke.script" --content "$linux/content" --data-dir "$shots/linux-data" \
  --shots "$shots/linux" --log "$shots/linux.jsonl" >"$shots/linux-run.txt" 2>&1 ||
  { echo "web test: FAILED: the Linux run exited with $? (see $shots/linux-run.txt)" >&2; status=1; }
if bash "$here/scripts/windows/compare-shots.sh" "$shots/linux/home.png" "$shots/harness-home.png" "$shots/diff.png"; then
  echo "web test: ok: the harness's screenshot matches the Linux build's"
else
  echo "web test: FAILED: the harness's screenshot differs from the Linux build's (see $shots/diff.png)" >&2
  status=1
fi
echo "web test: site $(du -sb "$site" | cut -f1) bytes; screenshots in $shots"
exit "$status"
