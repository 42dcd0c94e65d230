// Moods: the home theme is dreamy, the mouse playful, the robot twinkly, the kangaroo bouncy,
// the two children sunny, the fox woodland, the giant big and warm.
#include "MusicTracks.h"

#include "Dsp.h"
#include "Instruments.h"
#include "Reverb.h"

namespace pb::sound {

namespace {
constexpr double kRing = 1.0;                // seconds the last notes ring past the loop
constexpr double kFadeOut = 1.6;             // seconds of the closing fade to silence
constexpr double kLoudestSecondRms = 0.028;  // about -31 dBFS; the narration sits near -16.5
constexpr double kTopHz = 4000;              // the music's gentle top cut
constexpr double kShelfHz = 2500;            // and above it the narrator's consonants

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};

std::vector<Style> makeStyles() {
  std::vector<Style> v;
  {
    Style s;
    s.name = "realmoffantasy";
    s.seed = 101;
    s.tonic = 62;  // D
    s.mode = kLydian;
    s.bpm = 84;
    s.beatsPerBar = 3;
    s.form = {0, 0, 1, 0};
    s.chords = {{0, 4, 5, 3, 0, 1, 3, 4}, {5, 3, 0, 4, 5, 1, 3, 4}};
    s.lead = Voice::Flute;
    s.echo = Voice::Celesta;
    s.hasEcho = true;
    s.pad = Voice::Strings;
    s.figureVoice = Voice::Harp;
    s.figure = Figure::HarpRoll;
    s.busy = 0.3;
    s.room = 0.85;
    s.damp = 0.4;
    s.wet = 0.45;
    v.push_back(s);
  }
  {
    Style s;
    s.name = "book1";  // mouse: playful
    s.seed = 211;
    s.tonic = 65;  // F
    s.mode = kMajor;
    s.bpm = 116;
    s.form = {0, 0, 1, 0};
    s.chords = {{0, 3, 4, 0, 0, 5, 1, 4}, {3, 0, 3, 4, 5, 1, 3, 4}};
    s.lead = Voice::Pluck;
    s.echo = Voice::Bell;
    s.hasEcho = true;
    s.bass = Voice::Bass;
    s.figureVoice = Voice::Marimba;
    s.figure = Figure::OomPah;
    s.busy = 0.75;
    s.swing = 0.08;
    s.shaker = true;
    s.room = 0.5;
    s.wet = 0.25;
    v.push_back(s);
  }
  {
    Style s;
    s.name = "book2";  // robot: twinkly
    s.seed = 307;
    s.tonic = 69;  // A
    s.mode = kLydian;
    s.bpm = 100;
    s.form = {0, 0, 1, 0};
    s.chords = {{0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 2, 5, 1, 4, 0, 4}};
    s.lead = Voice::Bell;
    s.echo = Voice::Celesta;
    s.hasEcho = true;
    s.pad = Voice::Pad;
    s.figureVoice = Voice::Celesta;
    s.figure = Figure::Arpeggio16;
    s.busy = 0.45;
    s.shelfDb = -21;  // bells and celesta ring far above the others
    s.room = 0.75;
    s.wet = 0.4;
    v.push_back(s);
  }
  {
    Style s;
    s.name = "book3";  // kangaroo: bouncy
    s.seed = 401;
    s.tonic = 67;  // G
    s.mode = kMajor;
    s.bpm = 126;
    s.form = {0, 0, 1, 1, 0};
    s.chords = {{0, 4, 0, 4, 3, 0, 1, 4}, {3, 3, 0, 0, 1, 4, 0, 4}};
    s.lead = Voice::Marimba;
    s.echo = Voice::Bell;
    s.hasEcho = false;
    s.figureVoice = Voice::Pluck;
    s.figure = Figure::OomPah;
    s.busy = 0.6;
    s.kick = true;
    s.shaker = true;
    s.room = 0.45;
    s.wet = 0.22;
    v.push_back(s);
  }
  {
    Style s;
    s.name = "book4";  // two children: sunny
    s.seed = 503;
    s.tonic = 64;  // E
    s.mode = kMajor;
    s.bpm = 108;
    s.form = {0, 0, 1, 0};
    s.chords = {{0, 4, 5, 3, 0, 4, 3, 4}, {3, 4, 0, 5, 3, 4, 1, 4}};
    s.lead = Voice::Flute;
    s.echo = Voice::Pluck;
    s.hasEcho = true;
    s.figureVoice = Voice::Pluck;
    s.figure = Figure::Strum;
    s.busy = 0.5;
    s.swing = 0.05;
    s.shaker = true;
    s.room = 0.55;
    s.wet = 0.28;
    v.push_back(s);
  }
  {
    Style s;
    s.name = "book5";  // fox: woodland
    s.seed = 601;
    s.tonic = 62;  // D dorian
    s.mode = kDorian;
    s.bpm = 120;
    s.beatsPerBar = 3;
    s.form = {0, 0, 1, 0, 1, 0};
    s.chords = {{0, 6, 3, 0, 0, 2, 6, 4}, {3, 3, 0, 0, 6, 6, 3, 4}};
    s.lead = Voice::Flute;
    s.echo = Voice::Harp;
    s.hasEcho = true;
    s.pad = Voice::Strings;
    s.figureVoice = Voice::Harp;
    s.figure = Figure::Waltz;
    s.busy = 0.4;
    s.room = 0.7;
    s.damp = 0.6;
    s.wet = 0.35;
    v.push_back(s);
  }
  {
    Style s;
    s.name = "book6";  // giant: big and warm
    s.seed = 709;
    s.tonic = 58;  // B flat
    s.mode = kMixolydian;
    s.bpm = 72;
    s.form = {0, 1, 0};
    s.chords = {{0, 3, 0, 4, 0, 3, 6, 0}, {3, 0, 6, 3, 5, 3, 4, 4}};
    s.lead = Voice::Horn;
    s.echo = Voice::Strings;
    s.hasEcho = true;
    s.pad = Voice::Strings;
    s.figureVoice = Voice::Harp;
    s.figure = Figure::Arpeggio8;
    s.busy = 0.25;
    s.timpani = true;
    s.room = 0.9;
    s.damp = 0.45;
    s.wet = 0.45;
    v.push_back(s);
  }
  return v;
}
}  // namespace

const std::vector<Style>& MusicTracks::styles() {
  static const std::vector<Style> all = makeStyles();
  return all;
}

AudioBuffer MusicTracks::render(const Style& style) {
  Composer composer(style);
  const std::vector<Note> notes = composer.compose();
  const size_t loopFrames = static_cast<size_t>(composer.length() * dsp::kRate);
  // The last chord rings on a little past the loop, then everything fades to silence: the
  // player starts every pass from silence with its own fade-in, so a loop that ended at full
  // level would cut off and swell in again.
  const size_t ringFrames = static_cast<size_t>(kRing * dsp::kRate);
  const size_t renderFrames = loopFrames + ringFrames + static_cast<size_t>(8.0 * dsp::kRate);
  AudioBuffer mix(static_cast<int>(dsp::kRate), 2, renderFrames);
  Random random(style.seed * 7919 + 13);
  for (const Note& n : notes) Instruments::render(n, mix, random);
  Reverb(style.room, style.damp).apply(mix, style.wet);
  mix.samples.resize((loopFrames + ringFrames) * 2);
  // The narrator's consonants live above 3 kHz; the music gives way there.
  for (int c = 0; c < 2; ++c) {
    dsp::Biquad low, shelf;
    low.setLowpass(kTopHz, 0.6);
    shelf.setHighShelf(kShelfHz, style.shelfDb);
    for (size_t i = 0; i < mix.frames(); ++i) mix.at(i, c) = shelf.process(low.process(mix.at(i, c)));
  }
  mix.fadeEdges(0.0, kFadeOut);
  // Far enough under the narration for a child to follow every word: levelled by its loudest
  // second, which is what a short line may land on.
  mix.normaliseLoudest(kLoudestSecondRms, 1.0, 0.84);
  return mix;
}

AudioBuffer MusicTracks::silence() {
  return AudioBuffer(static_cast<int>(dsp::kRate), 1, static_cast<size_t>(1.5 * dsp::kRate));
}

}  // namespace pb::sound
