// The piece is built from sections of eight bars, two four-bar phrases each: a motif, its
// answer, the motif again and a cadence; the second phrase restates the first over new chords.
// Repeating a section replays its melody, so a child hears a tune rather than a random walk.
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pb::sound {

namespace {
using Slots = std::vector<std::pair<double, double>>;

// Rhythms of one bar as (onset, duration) in beats; gaps are rests.
const std::vector<Slots> kCalm4 = {{{0, 2}, {2, 2}},
                                   {{0, 1}, {1, 1}, {2, 2}},
                                   {{0, 1.5}, {1.5, 0.5}, {2, 2}},
                                   {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
                                   {{0, 1}, {1, 1}, {2, 1}}};
// Onsets at exactly half a beat are the ones beatTime() delays for swing; quarter positions such
// as 0.75 stay put.
const std::vector<Slots> kBusy4 = {{{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
                                   {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
                                   {{0, 0.75}, {0.75, 0.25}, {1, 1}, {2, 0.75}, {2.75, 0.25}, {3, 1}},
                                   {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 2}},
                                   {{0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}}};
// The order matters: rhythm() takes the first entry for a section's final bar and draws among all
// entries for the other cadences.
const std::vector<Slots> kCadence4 = {
    {{0, 1}, {1, 1}, {2, 2}}, {{0, 2}, {2, 2}}, {{0, 1.5}, {1.5, 0.5}, {2, 2}}};
const std::vector<Slots> kCalm3 = {
    {{0, 2}, {2, 1}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 1.5}, {1.5, 0.5}, {2, 1}}};
const std::vector<Slots> kBusy3 = {{{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1}},
                                   {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}},
                                   {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}}};
const std::vector<Slots> kCadence3 = {{{0, 2}, {2, 1}}, {{0, 3}}};

// Voices listed here keep their full written length as the lead in compose(); other leads are
// shortened a little.
bool rings(Voice v) {
  return v == Voice::Pluck || v == Voice::Harp || v == Voice::Marimba || v == Voice::Bell ||
         v == Voice::Celesta;
}
}  // namespace

// One generator serves the melody, the accompaniment and the timing offsets. Adding, removing or
// reordering a single draw changes everything composed after it for the same seed.
Composer::Composer(const Style& style) : _style(style), _random(style.seed) {}

// Counts a section again each time the form names it, just as compose() advances its bar number.
// Sixteen bars of 4 beats at 120 bpm give 16 * 4 * 60 / 120 = 32 s.
double Composer::length() const {
  size_t bars = 0;
  for (int s : _style.form) bars += _style.chords[static_cast<size_t>(s)].size();
  return static_cast<double>(bars) * _style.beatsPerBar * 60.0 / _style.bpm;
}

double Composer::beatTime(int bar, double beat) const {
  double swung = beat;
  const double frac = beat - std::floor(beat);
  // Only onsets halfway through a beat are swung. With swing 0.1, beat 1.5 of bar 1 in 4/4 becomes
  // 1.6, which at 120 bpm is (4 + 1.6) * 0.5 = 2.8 s.
  if (std::fabs(frac - 0.5) < 1e-9) swung += _style.swing;
  return (bar * _style.beatsPerBar + swung) * 60.0 / _style.bpm;
}

double Composer::pitchOf(int degree, int octaveShift) const {
  // Rounding down rather than towards zero keeps step within 0 to 6 for degrees below the tonic.
  // With tonic 60 and the default mode, degree -1 is octave -1, step 6: 60 - 12 + 11 = 59.
  const int octave = static_cast<int>(std::floor(degree / 7.0));
  const int step = degree - octave * 7;
  return _style.tonic + 12 * (octave + octaveShift) + _style.mode[static_cast<size_t>(step)];
}

std::vector<int> Composer::chordTones(int degree) const {
  // Every other scale degree makes a triad. Degrees may run past 6, as in 5, 7, 9; pitchOf()
  // carries them into the next octave.
  return {degree, degree + 2, degree + 4};
}

int Composer::nearestChordTone(int around, int chord) const {
  int best = around, bestDistance = 100;
  // The range is wider than the melody's -1 to 11, so a chord tone is found on both sides of a
  // wandering target.
  for (int d = -7; d <= 14; ++d) {
    // The second % 7 handles negative differences: degree 1 over chord 4 gives -3, then 4, the
    // chord's fifth.
    const int m = ((d - chord) % 7 + 7) % 7;
    if (m != 0 && m != 2 && m != 4) continue;
    const int distance = std::abs(d - around);
    // The strict comparison lets the lower degree win a tie: 3 over chord 0 lies between 2 and 4
    // and becomes 2.
    if (distance < bestDistance) {
      best = d;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<Composer::Slot> Composer::rhythm(bool cadence, bool final) {
  const bool four = _style.beatsPerBar == 4;
  // The busy draw happens only for bars that are not cadences, so the number of random draws
  // depends on the kind of bar.
  const std::vector<Slots>* pool =
      cadence ? (four ? &kCadence4 : &kCadence3)
              : (_random.unit() < _style.busy ? (four ? &kBusy4 : &kBusy3) : (four ? &kCalm4 : &kCalm3));
  const Slots& pick =
      final ? pool->front()
            : (*pool)[static_cast<size_t>(_random.between(0, static_cast<int>(pool->size()) - 1))];
  std::vector<Slot> out;
  for (auto [onset, duration] : pick) out.push_back({onset, duration});
  return out;
}

void Composer::accompanyBar(int bar, int chord, int section, std::vector<Note>& out) {
  const double beat = 60.0 / _style.bpm;
  const int beats = _style.beatsPerBar;
  auto add = [&](double onset, double beatsLong, double pitch, float velocity, Voice voice, float pan) {
    Note n;
    // The offset only delays, so a note in the first bar can't start before time zero. Each added
    // note uses two draws, this one and the velocity's.
    n.start = beatTime(bar, onset) + _random.range(0.0, 0.008);
    n.length = beatsLong * beat;
    n.pitch = pitch;
    n.velocity = static_cast<float>(velocity * _random.range(0.9, 1.05));
    n.voice = voice;
    n.pan = pan;
    out.push_back(n);
  };
  // Chord tones folded into one octave window below the melody, so the harmony never covers it.
  auto inWindow = [&](int degree, double low) {
    // Moves the pitch by whole octaves into low up to, but not including, low + 12. With low 50,
    // pitch 72 becomes 60.
    double p = pitchOf(degree, 0);
    while (p >= low + 12) p -= 12;
    while (p < low) p += 12;
    return p;
  };
  const std::vector<int> tones = chordTones(chord);
  const double padLow = _style.tonic - 10;
  const double bassLow = _style.tonic - 24;
  // Section 1 is the contrasting one: its held chord is slightly louder here, and compose() starts
  // its melody higher and gives it the echo voice.
  const float lift = section == 1 ? 1.1f : 1.0f;

  // Held chord.
  float pan = -0.4f;
  for (int t : tones) {
    // The extra 0.15 beat carries each chord over the bar line, so the harmony has no gap at a
    // change.
    add(0, beats + 0.15, inWindow(t, padLow), 0.32f * lift, _style.pad, pan);
    pan += 0.4f;
  }
  // Bass.
  const double root = inWindow(chord, bassLow);
  // Root and fifth are folded separately, so the fifth can land below the root. With tonic 60 in
  // the default mode, chord 4 has its root at 43 and its fifth at 38.
  const double fifth = inWindow(chord + 4, bassLow);
  if (_style.figure == Figure::OomPah) {
    add(0, 0.6, root, 0.6f, _style.bass, 0);
    add(2, 0.6, fifth, 0.5f, _style.bass, 0);
  } else if (beats == 3) {
    add(0, 2.5, root, 0.55f, _style.bass, 0);
  } else {
    add(0, 1.8, root, 0.55f, _style.bass, 0);
    add(2, 1.8, _random.chance(0.5) ? fifth : root, 0.45f, _style.bass, 0);
  }
  // Accompaniment figure.
  const double figLow = _style.tonic - 5;
  std::vector<double> arp;
  for (int t : tones) arp.push_back(inWindow(t, figLow));
  std::sort(arp.begin(), arp.end());
  arp.push_back(arp[0] + 12);
  const Voice fv = _style.figureVoice;
  switch (_style.figure) {
    case Figure::Arpeggio8: {
      // A bar of four beats plays the whole table; a bar of three stops after six entries, 0 1 2 3
      // 2 1.
      const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
      for (int i = 0; i < beats * 2; ++i)
        add(i * 0.5, 0.5, arp[static_cast<size_t>(order[i % 8])], 0.3f, fv, -0.35f);
      break;
    }
    case Figure::Arpeggio16: {
      const int order[] = {0, 2, 1, 3};
      for (int i = 0; i < beats * 4; ++i)
        add(i * 0.25, 0.25, arp[static_cast<size_t>(order[i % 4])] + 12, (i % 4 == 0) ? 0.22f : 0.14f, fv,
            (i % 2) ? 0.45f : -0.45f);
      break;
    }
    case Figure::OomPah:
      // Chords fall on beats 1 and 3, between the bass notes on 0 and 2.
      for (int b = 1; b < beats; b += 2)
        for (size_t k = 0; k < 3; ++k) add(b, 0.35, arp[k], 0.28f, fv, -0.3f + 0.3f * static_cast<float>(k));
      break;
    case Figure::Waltz:
      for (int b = 1; b < beats; ++b)
        for (size_t k = 0; k < 3; ++k) add(b, 0.6, arp[k], 0.22f, fv, -0.3f + 0.3f * static_cast<float>(k));
      break;
    case Figure::Strum:
      for (int i = 0; i < beats * 2; ++i) {
        const bool down = i % 2 == 0;
        for (size_t k = 0; k < 4; ++k) {
          // Down-strokes run from the lowest tone up and up-strokes from the highest down, each
          // tone 0.03 beat after the one before.
          const size_t string = down ? k : 3 - k;
          add(i * 0.5 + 0.03 * static_cast<double>(k), 0.45, arp[string], down ? 0.24f : 0.15f, fv, -0.25f);
        }
      }
      break;
    case Figure::HarpRoll: {
      // The roll has seven entries, so the eighth note of a four-beat bar returns to the bottom.
      // The panning also repeats after seven, and each note lasts twice its spacing so that they
      // overlap.
      std::vector<double> up = arp;
      for (size_t k = 0; k < 3; ++k) up.push_back(arp[k] + 12);
      for (int i = 0; i < beats * 2; ++i)
        add(i * 0.5, 1.0, up[static_cast<size_t>(i) % up.size()], 0.26f, fv,
            -0.4f + 0.12f * static_cast<float>(i % 7));
      break;
    }
  }
  // Light percussion.
  if (_style.shaker)
    for (int i = 0; i < beats * 2; ++i) add(i * 0.5, 0.1, 0, (i % 2) ? 0.3f : 0.18f, Voice::Shaker, 0.45f);
  if (_style.kick)
    for (int b = 0; b < beats; b += 2) add(b, 0.3, 0, 0.42f, Voice::Kick, 0);
  // The bar number runs through the whole piece, so the every-other-bar pattern doesn't restart
  // with a section.
  if (_style.timpani && bar % 2 == 0) add(0, 1, inWindow(chord, bassLow), 0.35f, Voice::Timpani, 0.1f);
}

// Works in two passes: first it writes a melody for each distinct section, then it walks the form
// and emits the notes. A returning section has the same tune, but its timing offsets, velocities
// and accompaniment draws are fresh.
std::vector<Note> Composer::compose() {
  struct Tone {
    Slot slot;
    int degree;
  };
  const double beat = 60.0 / _style.bpm;
  std::map<int, std::vector<std::vector<Tone>>> melodies;  // per section, per bar
  for (int s : _style.form) {
    if (melodies.count(s)) continue;
    const std::vector<int>& chords = _style.chords[static_cast<size_t>(s)];
    const int bars = static_cast<int>(chords.size());
    // Drawn once per section, so bars share rhythms. Eight bars run motif, answer, motif, cadence,
    // motif, answer, fresh, cadence.
    const std::vector<Slot> motif = rhythm(false, false), answer = rhythm(false, false),
                            fresh = rhythm(false, false);
    std::vector<std::vector<Tone>> section;
    _lastDegree = s == 1 ? 7 : 4;  // the contrasting section sings higher
    for (int b = 0; b < bars; ++b) {
      const int pos = b % 4;
      const bool last = b == bars - 1;
      const std::vector<Slot> slots = pos == 3               ? rhythm(true, last)
                                      : pos == 1             ? answer
                                      : (pos == 2 && b >= 4) ? fresh
                                                             : motif;
      std::vector<Tone> tones;
      const int chord = chords[static_cast<size_t>(b)];
      for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        // Strong beats, which must carry a chord tone, are the downbeat and, in 4/4, beat 2.
        const bool strong = std::fabs(slot.onset - std::round(slot.onset)) < 1e-9 &&
                            (slot.onset == 0 || (_style.beatsPerBar == 4 && slot.onset == 2));
        int degree;
        // Bars 4 and 5 look back at bars 0 and 1, which are already in the section and share their
        // rhythms, so notes pair up by index.
        if (b >= 4 && b <= 5 && i < section[static_cast<size_t>(b - 4)].size()) {
          // The second phrase restates the first, bent to fit its chords.
          degree = section[static_cast<size_t>(b - 4)][i].degree;
          if (strong) degree = nearestChordTone(degree, chord);
        } else if (i == 0 || strong) {
          // Phrases arch: they climb over their first half and settle over the second.
          int bias = 0;
          if (pos < 2 && _lastDegree < 7) bias = 1;
          if (pos >= 2 && _lastDegree > 2) bias = -1;
          // The target wanders by up to two degrees, then snaps to the chord. From degree 4 with
          // bias 1 and a draw of 1 the target is 6, which over chord 0 becomes 7.
          degree = nearestChordTone(_lastDegree + bias + _random.between(-2, 2), chord);
        } else {
          // Weak notes move one degree, or sometimes two, from the previous note. Near either end
          // of the range the direction is forced back inwards, though the draw is still made.
          int direction = _random.chance(0.5) ? 1 : -1;
          if (_lastDegree >= 9) direction = -1;
          if (_lastDegree <= 1) direction = 1;
          degree = _lastDegree + direction * (_random.chance(0.75) ? 1 : 2);
        }
        // Replaces the degree chosen above for the last note of each fourth bar. The section's
        // last bar closes on the tonic, degree 0 or 7 depending on the previous note's height,
        // whatever its chord; other cadences take a tone of their own chord.
        if (pos == 3 && i + 1 == slots.size())
          degree = last ? nearestChordTone(_lastDegree < 4 ? 0 : 7, 0) : nearestChordTone(_lastDegree, chord);
        // Clamped before it is stored, so the next note moves from the degree really played. With
        // tonic 60 and the default mode the range is 59 to 79.
        degree = std::clamp(degree, -1, 11);
        _lastDegree = degree;
        tones.push_back({slot, degree});
      }
      section.push_back(tones);
    }
    melodies[s] = section;
  }

  std::vector<Note> notes;
  int bar = 0;
  int pass = 0;
  for (int s : _style.form) {
    const std::vector<int>& chords = _style.chords[static_cast<size_t>(s)];
    const auto& melody = melodies[s];
    // b restarts with each section to index its chords and melody, while bar keeps counting to
    // place the notes in time.
    for (size_t b = 0; b < chords.size(); ++b, ++bar) {
      accompanyBar(bar, chords[b], s, notes);
      for (const Tone& t : melody[b]) {
        Note n;
        n.start = beatTime(bar, t.slot.onset) + _random.range(0.0, 0.006);
        n.length = t.slot.duration * beat * (rings(_style.lead) ? 1.0 : 0.92);
        n.pitch = pitchOf(t.degree, 0);
        const bool accent = t.slot.onset == 0;
        n.velocity = static_cast<float>((accent ? 0.8 : 0.68) * _random.range(0.92, 1.04));
        n.voice = _style.lead;
        n.pan = 0.1f;
        notes.push_back(n);
        // The echo voice joins on the repeats, so a returning tune sounds a little richer.
        if (_style.hasEcho && (pass % 2 == 1 || s == 1)) {
          // Copied after the random offset and velocity are set, so the echo starts exactly with
          // its melody note. pass counts entries of the form from 0: in the form 0, 0, 1, 0 the
          // last three have the echo.
          Note e = n;
          e.pitch += 12;
          e.velocity *= 0.3f;
          e.voice = _style.echo;
          e.pan = -0.3f;
          notes.push_back(e);
        }
      }
    }
    ++pass;
  }
  // The notes are not sorted by time: each bar's accompaniment comes before its melody.
  return notes;
}

}  // namespace pb::sound
