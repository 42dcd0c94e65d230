#!/usr/bin/env bash
# The installed binary, started from an unrelated folder with no content option, finds the
# installed content (also after the whole tree was moved) and plays book 1's first narration
# line; a binary with no content beside it or in its data folder says where it looked and exits 1.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

stage_install
# Moved after installing: the content is found relative to the binary, not at the prefix.
mv "$work/stage/usr" "$work/moved"
bin="$work/moved/bin/picturebook"
[ -x "$bin" ] || fail "no installed binary"

cat >"$work/book1.script" <<'SCRIPT'
4 expect view home
5 change-view book1
6 expect view book1
12 quit
SCRIPT
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
status=0
"$bin" --headless --lang en --data-dir "$work/data" --log "$work/log.jsonl" \
  --script "$work/book1.script" >"$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/out.txt"; fail "installed run exited $status"; }
# English is language 2; narration line 0 of book 1 starts on its file channel.
python3 - "$work/log.jsonl" <<'PY' || fail "narration line 0 of book 1 not played"
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
sys.exit(0 if any(e.get("kind") == "sound" and e.get("op") == "play" and
                  e.get("file", "").endswith("sounds/book1/2/0.mp3") for e in events) else 1)
PY
# A picture or sound that did not load is traced with its content path.
if grep '"kind":"trace"' "$work/log.jsonl" | grep -q 'content/\|not played'; then
  grep '"kind":"trace"' "$work/log.jsonl" | grep 'content/\|not played' | head
  fail "the installed run reported missing files"
fi

# Without content: the binary alone in a folder of its own.
mkdir -p "$work/lonely/bin"
cp "$bin" "$work/lonely/bin/"
status=0
"$work/lonely/bin/picturebook" --headless --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "without content the exit status is $status, not 1"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || { cat "$work/err.txt"; fail "not one line on standard error"; }
grep -q "no content found" "$work/err.txt" || fail "the line does not say that the content is missing"
grep -qF "$work/lonely/bin/content" "$work/err.txt" || fail "the line does not name the folder beside the binary"
grep -qF "$work/lonely/share/picturebook/content" "$work/err.txt" || fail "the line does not name the data folder"
echo "installed run: ok"
