#!/usr/bin/env bash
# The web edition's benchmark: serves the site as test.sh does and runs bench.mjs in Chromium.
# Usage: bench.sh WEB_BUILD; BENCH_WEB_BOOK_SECONDS caps how long book 1 is followed (240).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web="$(realpath -m "${1:-$here/build-web}")"
site="$web/site"
[ -f "$site/index.html" ] || { echo "bench-web: no site in $site (run make web)" >&2; exit 1; }
source "$here/scripts/web/browser.sh"
browser_driver "$web/node"
cp "$here/scripts/web/bench.mjs" "$web/node/bench.mjs"
mkdir -p "$site/harness"
cp "$here/scripts/web/bench.script" "$site/harness/"
serve_site "$site"
node "$web/node/bench.mjs" "$site_url" "$site"
