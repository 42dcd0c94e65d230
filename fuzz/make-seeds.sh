#!/usr/bin/env bash
# Writes the generated seeds of fuzz/corpus/webp, mp3 and wav: small valid files of the kinds
# each decoder reads (lossy, lossless, alpha, extended and animated WebP; MPEG-1, 2 and 2.5,
# layers II and III, CBR, VBR, tags; WAV in every encoding libsndfile writes), so that a
# fuzzer starts inside each branch of the format instead of having to find the way there. The
# seeds are committed; run this by hand to remake them. It needs cwebp, img2webp and webpmux
# (Debian's webp), lame, twolame, sox, ImageMagick's convert and libsndfile's headers. The
# hand-written seeds beside them are left as they are.
set -euo pipefail
corpus="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/corpus"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# --- WebP: a few small pictures, each written in several ways.
convert -size 24x16 gradient:red-blue "$tmp/gradient.png"
convert -seed 7 -size 16x16 plasma:fractal "$tmp/noise.png"
convert -size 13x7 pattern:checkerboard -colors 4 "$tmp/odd.png"
convert -size 16x16 radial-gradient:'#ff8000ff-#0040ff00' "$tmp/alpha.png"
webp="$corpus/webp"
mkdir -p "$webp"
lossy() { local name="$1" picture="$2"; shift 2; cwebp -quiet "$@" "$tmp/$picture.png" -o "$webp/$name.webp"; }
lossy gen-lossy-q5-m0 noise -q 5 -m 0
lossy gen-lossy-q95-m6-segments4 noise -q 95 -m 6 -segments 4 -sns 100 -f 100 -sharpness 7
lossy gen-lossy-simple-filter noise -q 60 -nostrong -f 40
lossy gen-lossy-no-filter gradient -q 50 -f 0 -sns 0 -segments 1
lossy gen-lossy-sharp-yuv gradient -q 70 -sharp_yuv -af
lossy gen-lossy-partition-limit noise -q 80 -partition_limit 100 -pass 3
lossy gen-lossy-odd-size odd -q 75 -preset drawing
lossy gen-lossy-alpha-compressed alpha -q 60 -alpha_q 50 -alpha_method 1 -alpha_filter best
lossy gen-lossy-alpha-raw alpha -q 60 -alpha_method 0 -alpha_filter none
lossy gen-lossy-alpha-fast-filter alpha -q 40 -alpha_q 20 -alpha_filter fast -exact
lossy gen-lossless-z0 noise -lossless -z 0
lossy gen-lossless-z9 noise -lossless -z 9
lossy gen-lossless-palette odd -lossless -z 6
lossy gen-lossless-alpha-exact alpha -lossless -exact
lossy gen-lossless-near gradient -near_lossless 40
# The extended format's metadata chunks around a picture.
printf 'icc-profile-bytes' >"$tmp/icc"
printf 'Exif\0\0MM\0*\0\0\0\10\0\0' >"$tmp/exif"
printf '<x:xmpmeta xmlns:x="adobe:ns:meta/"/>' >"$tmp/xmp"
{
  webpmux -set icc "$tmp/icc" "$webp/gen-lossy-alpha-compressed.webp" -o "$tmp/icc.webp"
  webpmux -set exif "$tmp/exif" "$tmp/icc.webp" -o "$tmp/exif.webp"
  webpmux -set xmp "$tmp/xmp" "$tmp/exif.webp" -o "$webp/gen-extended-metadata.webp"
} >/dev/null 2>&1
# Animations: the canvas reads, the decode is refused.
convert -size 16x16 gradient:green-yellow "$tmp/frame2.png"
img2webp -q 50 -d 100 "$tmp/noise.png" "$tmp/frame2.png" -o "$webp/gen-animated-lossy.webp" >/dev/null 2>&1
img2webp -lossless -d 80 "$tmp/alpha.png" "$tmp/frame2.png" -o "$webp/gen-animated-lossless.webp" >/dev/null 2>&1

# --- MP3: a short tone in each MPEG version, channel mode, rate control and tagging.
mp3="$corpus/mp3"
mkdir -p "$mp3"
sox -R -n -r 44100 -c 2 -b 16 "$tmp/tone.wav" synth 0.2 sine 440 sine 660
sox -R -n -r 8000 -c 1 -b 16 "$tmp/tone8k.wav" synth 0.3 sine 300
convert -size 4x4 xc:orange "$tmp/cover.png"
enc() { local name="$1" input="$2"; shift 2; lame --quiet "$@" "$tmp/$input.wav" "$mp3/$name.mp3"; }
enc gen-mpeg25-8k-mono tone8k -b 8 -m m
enc gen-mpeg25-11k-vbr tone8k --resample 11.025 -V 9
enc gen-mpeg2-16k-crc tone8k --resample 16 -b 16 -p
enc gen-mpeg2-22k-stereo tone --resample 22.05 -b 32 -m s
enc gen-mpeg2-24k-abr tone --resample 24 --abr 40
enc gen-mpeg1-32k-dual tone --resample 32 -b 64 -m d
enc gen-mpeg1-44k-joint-vbr tone -V 6 -m j
enc gen-mpeg1-48k-forced-joint tone --resample 48 -b 64 -m f
enc gen-mpeg1-no-reservoir tone -b 96 --nores --strictly-enforce-ISO
enc gen-mpeg1-no-tag tone -b 48 -t -q 9
enc gen-mpeg1-free-format tone8k --resample 32 --freeformat -b 40
enc gen-id3v1 tone8k -b 8 --id3v1-only --tt title --ta artist --ty 2020 --tn 3 --tg Blues
enc gen-id3v2-utf16-picture tone8k -b 8 --id3v2-only --id3v2-utf16 --tt 'tïtle' --tc comment --ti "$tmp/cover.png"
sox -R "$tmp/tone8k.wav" -r 16000 "$tmp/tone16k.wav"
sox -R "$tmp/tone.wav" -r 32000 "$tmp/tone32k.wav"
twolame --quiet -b 32 "$tmp/tone16k.wav" "$tmp/layer2-mono.mp2"
twolame --quiet -b 64 -m j "$tmp/tone32k.wav" "$tmp/layer2-stereo.mp2"
cp "$tmp/layer2-mono.mp2" "$mp3/gen-layer2-mono.mp3"
cp "$tmp/layer2-stereo.mp2" "$mp3/gen-layer2-stereo.mp3"

# --- WAV in every encoding libsndfile writes, and its extensible and 64-bit forms; 64 frames
# of a tone.
wav="$corpus/wav"
mkdir -p "$wav"
cat >"$tmp/seeds.c" <<'EOF'
#include <math.h>
#include <sndfile.h>
#include <stdio.h>
#include <string.h>

static int write_one(const char* dir, const char* major, const char* sub, int format, int channels) {
  char path[512], name[256];
  snprintf(name, sizeof name, "gen-%s-%s", major, sub);
  for (char* c = name; *c; ++c)
    if (!((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '-')) *c = (*c >= 'A' && *c <= 'Z') ? *c - 'A' + 'a' : '-';
  snprintf(path, sizeof path, "%s/%s.wav", dir, name);
  SF_INFO info = {0};
  info.samplerate = 8000;
  info.channels = channels;
  info.format = format;
  if (!sf_format_check(&info)) return 0;
  SNDFILE* f = sf_open(path, SFM_WRITE, &info);
  if (!f) return 0;
  float frames[64 * 2];
  for (int i = 0; i < 64 * channels; ++i) frames[i] = 0.5f * sinf(0.3f * (float)(i / channels + i % channels));
  sf_writef_float(f, frames, 64);
  sf_close(f);
  printf("%s\n", path);
  return 1;
}

int main(int argc, char** argv) {
  // The WAV family only: the reader hands nothing else to libsndfile.
  const int majors[] = {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_RF64};
  const char* names[] = {"wav", "wavex", "rf64"};
  int subs = 0;
  sf_command(NULL, SFC_GET_FORMAT_SUBTYPE_COUNT, &subs, sizeof subs);
  for (int m = 0; m < 3; ++m) {
    for (int s = 0; s < subs; ++s) {
      SF_FORMAT_INFO sub = {.format = s};
      sf_command(NULL, SFC_GET_FORMAT_SUBTYPE, &sub, sizeof sub);
      // WAV in every encoding, mono and stereo in turn; its two siblings in the common ones.
      if (m > 0 && s > 3) break;
      if (!write_one(argv[1], names[m], sub.name, majors[m] | sub.format, 1 + s % 2))
        write_one(argv[1], names[m], sub.name, majors[m] | sub.format, 1);
    }
  }
  (void)argc;
  return 0;
}
EOF
# shellcheck disable=SC2046 # the flags are words
cc -O1 -o "$tmp/seeds" "$tmp/seeds.c" $(pkg-config --cflags --libs sndfile) -lm
rm -f "$wav"/gen-*
"$tmp/seeds" "$wav" >/dev/null
# What libsndfile could not write leaves an empty file.
find "$wav" -name 'gen-*' -size 0 -delete
# A WAVE_FORMAT_EXTENSIBLE header with a channel mask, as other writers make it.
sox -R -n -r 8000 -c 3 -b 24 "$wav/gen-extensible-3ch-24bit.wav" synth 0.008 sine 440
