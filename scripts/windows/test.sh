#!/usr/bin/env bash
# Tests the Windows build under Wine: the engine and runtime test programs in full, the app tests
# that reach the operating system (below), the folder to ship (its manifest, stripped binaries,
# no build files, its words on the command line), a scripted headless run of picturebook.exe
# (home, book 1, two narration lines, a screenshot compared with the Linux build's screenshot of
# the same script), and the installer run silently, whose installed program must reach home,
# hand a second start over to itself, and be closed by the uninstaller, which leaves nothing. Starts an Xvfb of its own when there is
# no display. Usage: test.sh WINDOWS_BUILD LINUX_BUILD; WIN_TEST_SHARDS sets the shards of
# each test program (default JOBS, at most 4).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
win="$(realpath -m "${1:-$here/build-windows}")"
linux="$(realpath -m "${2:-$here/build}")"
out="$win/test"
rm -rf "$out"
mkdir -p "$out"

export WINEPREFIX="$win/wine"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: nothing here needs them.
export WINEDLLOVERRIDES="mscoree=;mshtml="
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=windows

xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # -displayfd picks a free display number and says which, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || { echo "test-windows: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$out/display")"
  echo "test-windows: Xvfb on $DISPLAY"
fi

if [ ! -f "$WINEPREFIX/.ready" ]; then
  echo "test-windows: preparing the Wine prefix"
  wineboot -i >"$out/wineboot.log" 2>&1
  wineserver -w
  touch "$WINEPREFIX/.ready"
fi

failed=0
step() { echo "test-windows: $*"; }
fail() {
  echo "test-windows: FAILED: $*" >&2
  failed=1
}

# 1. The test programs, side by side, each split into shards (GoogleTest's own, every test in
# exactly one) so that the longest program does not run alone on one core at the end. Of the app
# tests only those that reach the operating system: files and folders, the settings and
# statistics records, links, the window. The rest of them and the content tests compute the same
# on every system and run in the Linux stages; the whole-application runs twice there already.
app_filter="SOTest.*:ConfigTest.*:MK.*:MKTrace.*:MailLink.*:Services.*:Startup.*:BackKey.*"
app_filter+=":StageOnWindows.*:StageOnResize.*:WindowTitle.*:InertServices.*"
shards="${WIN_TEST_SHARDS:-$((${JOBS:-2} < 4 ? ${JOBS:-2} : 4))}"
pids=()
names=()
for t in engine_tests runtime_tests app_tests; do
  [ -f "$win/$t.exe" ] || { fail "$t.exe missing"; continue; }
  filter="*"
  [ "$t" = app_tests ] && filter="$app_filter"
  for ((i = 0; i < shards; i++)); do
    (cd "$win" && GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" GTEST_FILTER="$filter" \
      wine "$win/$t.exe" --gtest_brief=1 >"$out/$t.$i.log" 2>&1) &
    pids+=($!)
    names+=("$t.$i")
  done
done
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    step "${name%.*} (shard ${name##*.} of $shards): $(grep -E '^\[  PASSED  \]' "$out/$name.log" || echo passed)"
  else
    grep -E '^\[  FAILED  \]|Failure|error' "$out/$name.log" | head -n 20 >&2 || true
    fail "${name%.*}, shard ${name##*.} of $shards (log: $out/$name.log)"
  fi
done

# 2. The folder to ship: the manifest Windows reads from the executable, every binary without
# its debug information (kept in debug/), no hidden build files; what the program prints.
dist="$win/dist/PictureBooks"
python3 "$here/tests/packaging/pe_manifest.py" "$dist/picturebook.exe" >"$out/manifest.txt" 2>&1 &&
  step "manifest: $(cat "$out/manifest.txt")" || fail "$(cat "$out/manifest.txt")"
for binary in "$dist"/*.exe "$dist"/*.dll; do
  if x86_64-w64-mingw32-objdump -h "$binary" | grep -q " \.debug_"; then fail "$(basename "$binary") ships its debug information"; fi
  [ -f "$win/debug/$(basename "$binary").debug" ] || fail "no debug file kept for $(basename "$binary")"
done
hidden="$(cd "$dist" && find . -name '.*' ! -name . | head -3)"
[ -z "$hidden" ] || fail "hidden build files in the folder to ship: $hidden"
step "shipped binaries stripped ($(du -ch "$dist"/*.exe "$dist"/*.dll | tail -1 | cut -f1)), their debug files in debug/ ($(du -sh "$win/debug" | cut -f1))"
# Through cmd, as from a console: the lines reach it.
version="$(cd "$out" && wine cmd /c "$(winepath -w "$dist/picturebook.exe")" --version 2>&1 | tr -d '\r')" || true
[ "$version" = "picturebook 1.0.0" ] || fail "--version through cmd printed: $version"
mkdir -p "$out/lonely"
cp "$dist/picturebook.exe" "$dist"/*.dll "$out/lonely/"
status=0
(cd "$out" && wine "$out/lonely/picturebook.exe" --headless >"$out/lonely.txt" 2>&1) || status=$?
missing="$(tr -d '\r' <"$out/lonely.txt")"
[ "$status" = 1 ] || fail "without its content the program exited $status"
grep -qE 'the content folder [A-Z]:\\.*\\lonely\\content is missing; reinstall Picture Books' <<<"$missing" ||
  fail "the missing-content message: $missing"
step "--version through cmd: $version; without content: $missing"

# 3. The scripted run, on Windows and on Linux, with the same script and emulated screen.
script="$here/scripts/windows/smoke.script"
args=(--headless --os wia --screen 720x1280 --lang en --seed 7 --script "$script")
appdata_rel="drive_c/users/$(whoami)/AppData/Roaming/moonfolio/picturebooks"
rm -rf "${WINEPREFIX:?}/$appdata_rel"
(cd "$out" && wine "$win/picturebook.exe" "${args[@]}" --shots "$out/windows" --log "$out/windows.jsonl") \
  >"$out/windows-run.txt" 2>&1 || fail "picturebook.exe exited with $? (see $out/windows-run.txt)"
env -u SDL_VIDEODRIVER "$linux/picturebook" "${args[@]}" --content "$linux/content" --data-dir "$out/linux-data" \
  --shots "$out/linux" --log "$out/linux.jsonl" >"$out/linux-run.txt" 2>&1 ||
  fail "the Linux run exited with $? (see $out/linux-run.txt)"

log_has() { grep -q "$2" "$1"; }
log_has "$out/windows.jsonl" '"kind":"view".*"home"' || fail "the Windows run did not reach home"
for line in 0 1; do
  grep '"kind":"sound"' "$out/windows.jsonl" | grep -q "book1/2/$line\\.mp3" ||
    fail "the Windows run did not play narration $line of book 1"
done
# The evidence, from the Windows run's log: the views and book 1's narration with their times.
grep -E '"kind":"view"|"file":"[^"]*book1/2/[01]\.mp3"' "$out/windows.jsonl" | sed 's/^/test-windows:   /' || true
[ -f "$WINEPREFIX/$appdata_rel/baza.json" ] ||
  fail "no settings record in the Windows application-data folder ($appdata_rel)"
step "settings record: C:\\users\\$(whoami)\\AppData\\Roaming\\moonfolio\\picturebooks\\$(ls "$WINEPREFIX/$appdata_rel" | tr '\n' ' ')"
bash "$here/scripts/windows/compare-shots.sh" "$out/linux/book1.png" "$out/windows/book1.png" "$out/diff.png" ||
  fail "the Windows screenshot differs from the Linux one (see $out/diff.png)"

# 4. The installer, silently, and the installed program.
setup="$win/picturebook-setup.exe"
if [ -f "$setup" ]; then
  wine "$setup" /S >"$out/setup.txt" 2>&1 || fail "the installer exited with $?"
  wineserver -w
  installed="$WINEPREFIX/drive_c/Program Files/Picture Books"
  [ -f "$installed/picturebook.exe" ] || fail "the installer put no picturebook.exe into Program Files"
  [ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
  [ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Picture Books.lnk" ] ||
    fail "no Start-menu entry"
  printf '4 expect view home\n4.5 quit\n' >"$out/installed.script"
  (cd "$out" && wine "$installed/picturebook.exe" --headless --screen 1280x720 --script "$out/installed.script" \
    --log "$out/installed.jsonl") >"$out/installed-run.txt" 2>&1 || fail "the installed program exited with $?"
  log_has "$out/installed.jsonl" '"kind":"view".*"home"' || fail "the installed program did not reach home"
  step "installed into Program Files and reached home"
  size="$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\moonfolio.picturebooks' \
    /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '/EstimatedSize/ {print $3}')"
  [ -n "$size" ] && [ $((size)) -gt 10000 ] || fail "no installed size for Apps & features: '$size'"
  step "installed size for Apps & features: $((size)) KB"
  # A window of the installed program, then a second start, which hands over to it.
  printf '120 quit\n' >"$out/window.script"
  (cd "$out" && wine "$installed/picturebook.exe" --script "$out/window.script") >"$out/window-run.txt" 2>&1 &
  window_pid=$!
  lock="$WINEPREFIX/$appdata_rel/instance.lock"
  for _ in $(seq 300); do [ -s "$lock" ] && break; sleep 0.1; done
  [ -s "$lock" ] || fail "the running program named no window in its lock file"
  status=0
  (cd "$out" && timeout 60 wine "$installed/picturebook.exe") >"$out/second.txt" 2>&1 || status=$?
  [ "$status" = 0 ] && grep -q "already open" "$out/second.txt" ||
    fail "a second start exited $status: $(tr -d '\r' <"$out/second.txt")"
  kill -0 "$window_pid" 2>/dev/null || fail "the running program ended at the second start"
  step "a second start handed over to the running window: $(tr -d '\r' <"$out/second.txt")"
  # Uninstalled while it runs: it is closed first, and nothing of it stays. The uninstaller runs a
  # copy of itself from the temporary folder: wait for all of Wine.
  wine "$installed/uninstall.exe" /S >"$out/uninstall.txt" 2>&1 || fail "the uninstaller exited with $?"
  wineserver -w
  kill -0 "$window_pid" 2>/dev/null && fail "the uninstaller left the program running"
  wait "$window_pid" || fail "the program closed by the uninstaller exited with $?"
  [ ! -e "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . -type f | head -5 | tr '\n' ' ')"
  [ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Picture Books.lnk" ] ||
    fail "the uninstaller left the Start-menu entry"
  [ -f "$WINEPREFIX/$appdata_rel/baza.json" ] || fail "the uninstaller removed the user's settings"
  step "uninstalled while running: closed first, nothing left, the user's settings kept"
else
  fail "no installer (make windows-package)"
fi

if ((failed)); then exit 1; fi
step "all passed"
