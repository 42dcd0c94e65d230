# Sourced by the scripts that open the site in Chromium: the browser driver and a server of the
# site for the run.

# browser_driver FOLDER: playwright-core in FOLDER (its version pinned in the lock file npm
# writes), with the system's Chromium.
browser_driver() {
  local driver="$1"
  command -v chromium >/dev/null || { echo "web: chromium missing (run make setup-web)" >&2; return 1; }
  if [ ! -d "$driver/node_modules/playwright-core" ]; then
    mkdir -p "$driver"
    [ -f "$driver/package.json" ] || echo '{"name":"picturebook-web-test","private":true}' >"$driver/package.json"
    (cd "$driver" && npm install --no-audit --no-fund --silent playwright-core@1)
  fi
}

# serve_site SITE: serves SITE on a free port of 127.0.0.1 until the script ends, its address in
# $site_url; the harness folder the run copied into SITE goes with it.
serve_site() {
  local site="$1"
  _serve_out="$(mktemp)"
  python3 "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$site" 0 >"$_serve_out" &
  _server=$!
  _served_site="$site"
  trap 'kill "$_server" 2>/dev/null; rm -f "$_serve_out"; rm -rf "$_served_site/harness"' EXIT
  for _ in $(seq 50); do
    [ -s "$_serve_out" ] && break
    sleep 0.1
  done
  site_url="$(head -n1 "$_serve_out")"
  [ -n "$site_url" ] || { echo "web: the server did not start" >&2; return 1; }
}
