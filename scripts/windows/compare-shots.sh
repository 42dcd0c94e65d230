#!/usr/bin/env bash
# Compares two screenshots of the same scripted moment: they match when no more than
# MAX_SHARE of the pixels differ by more than FUZZ (per channel, in percent of full scale).
# Renderers may round a blend or an edge differently; a missing picture, a wrong scene or
# shifted text changes far more pixels than that. Usage: compare-shots.sh A.png B.png DIFF.png
set -euo pipefail
a="$1" b="$2" diff="$3"
fuzz="${FUZZ:-4%}"
max_share="${MAX_SHARE:-0.005}"
for f in "$a" "$b"; do [ -f "$f" ] || { echo "compare: $f missing" >&2; exit 1; }; done
size_a=$(identify -format '%wx%h' "$a")
size_b=$(identify -format '%wx%h' "$b")
if [ "$size_a" != "$size_b" ]; then
  echo "compare: sizes differ ($size_a and $size_b)" >&2
  exit 1
fi
# Two blank pictures would match: the reference must show something.
spread=$(identify -format '%[fx:standard_deviation]' "$a")
if awk -v s="$spread" 'BEGIN { exit !(s < 0.02) }'; then
  echo "compare: $a is nearly uniform (standard deviation $spread): nothing was drawn" >&2
  exit 1
fi
# compare exits 1 when the images differ at all; the figures decide here.
differing=$(compare -metric AE -fuzz "$fuzz" "$a" "$b" "$diff" 2>&1 >/dev/null || true)
peak=$(compare -metric PAE "$a" "$b" null: 2>&1 >/dev/null || true)
total=$(( ${size_a%x*} * ${size_a#*x} ))
share=$(awk -v d="${differing%% *}" -v t="$total" 'BEGIN { printf "%.5f", d / t }')
echo "compare: $size_a, ${differing%% *} of $total pixels differ by more than $fuzz (share $share, limit $max_share); peak difference $peak"
awk -v s="$share" -v m="$max_share" 'BEGIN { exit !(s <= m) }'
