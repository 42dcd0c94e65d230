// Instrument patches. The additive voices give each partial its own decay, the way real
// plucked and struck strings lose their brightness first; bells are two-operator FM.
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Dsp.h"

namespace pb::sound {

namespace {

using dsp::kRate;

// Turns one note at a time into samples added to a stereo mix. render takes the length in seconds
// from soundingLength, picks a generator by voice, ramps the end of the mono buffer it gets back
// to zero and passes it to addMono for panning and mixing. The additive voices are described by a
// Patch, which soundingLength and additive both read, so a change to its decays or release alters
// the length and the envelope together. Between notes only the mix and the caller's Random carry
// over.
struct Partial {
  double ratio;
  double amp;
  double tau;  // decay time constant in seconds; 0 sustains
};

struct Patch {
  std::vector<Partial> partials;
  double attack = 0.005;
  // Seconds. A held voice falls linearly to zero over this time; for a ringing one it sets the
  // speed of the exponential damping.
  double release = 0.1;
  bool rings = false;  // struck or plucked: sounds on after the note's end, damped by its decays
  // A vibratoHz of 0 turns vibrato off. The delay is when its depth starts to grow, not when it is
  // full.
  double vibratoHz = 0, vibratoCents = 0, vibratoDelay = 0;
  double unisonCents = 0;  // a second, detuned copy widens pads
  double breath = 0;       // noise mixed in (flutes)
  double gain = 1;
};

// The lists below fill Patch by position, so the order of its fields must not change without
// changing every case.
Patch patchFor(Voice v) {
  switch (v) {
    case Voice::Pluck:
      return {{{1, 1, 0.35}, {2, 0.5, 0.18}, {3, 0.3, 0.1}, {4, 0.18, 0.07}, {5, 0.1, 0.05}, {6, 0.06, 0.04}},
              0.003,
              0.08,
              true,
              0,
              0,
              0,
              0,
              0,
              0.9};
    case Voice::Harp:
      return {{{1, 1, 1.4}, {2, 0.4, 0.7}, {3, 0.22, 0.4}, {4, 0.1, 0.25}, {5, 0.05, 0.15}},
              0.004,
              0.3,
              true,
              0,
              0,
              0,
              0,
              0,
              0.8};
    case Voice::Marimba:
      return {{{1, 1, 0.45}, {3.93, 0.3, 0.07}, {9.2, 0.08, 0.025}}, 0.002, 0.05, true, 0, 0, 0, 0, 0, 1.0};
    case Voice::Flute:
      return {{{1, 1, 0}, {2, 0.18, 0}, {3, 0.07, 0}, {4, 0.02, 0}},
              0.06,
              0.12,
              false,
              5.0,
              12,
              0.25,
              0,
              0.04,
              0.7};
    case Voice::Pad:
      return {{{1, 1, 0}, {2, 0.35, 0}, {3, 0.18, 0}, {4, 0.08, 0}, {5, 0.04, 0}},
              0.7,
              1.0,
              false,
              0.3,
              4,
              0,
              7,
              0,
              0.35};
    case Voice::Strings:
      return {{{1, 1, 0}, {2, 0.5, 0}, {3, 0.3, 0}, {4, 0.18, 0}, {5, 0.1, 0}, {6, 0.06, 0}},
              0.35,
              0.6,
              false,
              5.2,
              8,
              0.3,
              6,
              0,
              0.4};
    case Voice::Horn:
      return {{{1, 1, 0}, {2, 0.55, 0}, {3, 0.3, 0}, {4, 0.14, 0}, {5, 0.06, 0}},
              0.09,
              0.25,
              false,
              4.5,
              6,
              0.4,
              3,
              0,
              0.65};
    // The partials decay but rings is false, so the note still stops with the linear release.
    case Voice::Bass:
      return {{{1, 1, 0.9}, {2, 0.35, 0.4}, {3, 0.12, 0.2}}, 0.006, 0.08, false, 0, 0, 0, 0, 0, 0.9};
    default:
      return {};
  }
}

void addMono(AudioBuffer& mix, size_t start, const std::vector<float>& mono, float pan) {
  // Constant-power panning keeps a sound equally loud wherever it stands.
  const double angle = (pan + 1.0) * dsp::kPi / 4.0;
  // Pan 0 gives about 0.707 to both sides, pan -1 gives 1 and 0; the squares of the two gains add
  // up to 1.
  const float gl = static_cast<float>(std::cos(angle)), gr = static_cast<float>(std::sin(angle));
  // Comparing before subtracting keeps the unsigned difference from wrapping: a note that starts
  // past the end adds nothing.
  const size_t n = std::min(mono.size(), mix.frames() > start ? mix.frames() - start : 0);
  for (size_t i = 0; i < n; ++i) {
    mix.at(start + i, 0) += mono[i] * gl;
    mix.at(start + i, 1) += mono[i] * gr;
  }
}

std::vector<float> additive(const Note& note, const Patch& p, double total, Random& random) {
  const size_t n = static_cast<size_t>(total * kRate);
  std::vector<float> out(n, 0.0f);
  const double f0 = dsp::midiHz(note.pitch);
  // Vibrato as a per-sample factor on every partial's phase step; the depth fades in after a
  // delay, as a player's does. Small depths make the linear form of 2^(cents/1200) exact enough.
  std::vector<float> bend;
  if (p.vibratoHz > 0) {
    bend.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Full depth comes a third of a second after the delay. The flute (12 cents, delay 0.25) has
      // 3.6 cents at 0.35 s.
      const double depth = p.vibratoCents * std::clamp((t - p.vibratoDelay) * 3.0, 0.0, 1.0);
      // 0.6931 is ln 2: 12 cents give 0.00693, where the exact factor is 0.00696 above 1.
      bend[i] = static_cast<float>(depth * dsp::sine(t * p.vibratoHz) * (0.6931 / 1200.0));
    }
  }
  const int copies = p.unisonCents > 0 ? 2 : 1;
  for (int copy = 0; copy < copies; ++copy) {
    // The copies lie on either side of the pitch, so 7 cents puts them 14 apart.
    const double detune =
        copies == 2 ? std::pow(2.0, (copy == 0 ? -p.unisonCents : p.unisonCents) / 1200.0) : 1.0;
    for (const Partial& part : p.partials) {
      const double f = f0 * part.ratio * detune;
      if (f > 16000.0) continue;  // keep clear of aliasing
      const double step = f / kRate;
      // A tau of 0 must not reach decayPerSample, which would return 0 and silence the partial
      // after its first sample.
      const double decay = part.tau > 0 ? dsp::decayPerSample(part.tau) : 1.0;
      // Starting phases are drawn at random so the partials and copies do not line up at the first
      // sample. Dividing by copies shares the level between them.
      double phase = random.unit(), amp = part.amp / copies;
      for (size_t i = 0; i < n; ++i) {
        out[i] += static_cast<float>(amp * dsp::sine(phase));
        // Scaling the step, rather than adding to it, bends all partials by the same interval and
        // keeps their ratios.
        phase += bend.empty() ? step : step * (1.0 + bend[i]);
        amp *= decay;
      }
    }
  }
  // The noise is added before the envelope, so it swells and fades with the tone. Its band sits an
  // octave above the note, up to 8 kHz.
  if (p.breath > 0) {
    dsp::Biquad band;
    band.setBandpass(std::min(f0 * 2.0, 8000.0), 1.5);
    for (size_t i = 0; i < n; ++i) out[i] += static_cast<float>(p.breath * band.process(random.noise()));
  }
  // Envelope: attack ramp, then a release ramp after the note's end unless the voice rings.
  const size_t attack = std::max<size_t>(1, static_cast<size_t>(p.attack * kRate));
  const size_t held = static_cast<size_t>(note.length * kRate);
  const size_t release = std::max<size_t>(1, static_cast<size_t>(p.release * kRate));
  for (size_t i = 0; i < n; ++i) {
    double env = i < attack ? static_cast<double>(i) / attack : 1.0;
    if (i >= held) {
      const double r = static_cast<double>(i - held) / release;
      // A ringing voice is down to exp(-3), about 5 %, at r = 4, which is where soundingLength
      // ends it. The factor multiplies the attack, so a note shorter than its attack fades from
      // the level it had reached.
      env *= p.rings ? std::exp(-3.0 * r / 4.0) : std::max(0.0, 1.0 - r);
    }
    out[i] *= static_cast<float>(env * p.gain * note.velocity);
  }
  return out;
}

std::vector<float> bell(const Note& note, double ratio, double index, double tau, double total) {
  const size_t n = static_cast<size_t>(total * kRate);
  std::vector<float> out(n);
  const double fc = dsp::midiHz(note.pitch);
  const double stepC = fc / kRate, stepM = fc * ratio / kRate;
  // The modulation dies away faster than the loudness, so the strike is bright and the tail close
  // to a plain sine.
  const double decay = dsp::decayPerSample(tau), indexDecay = dsp::decayPerSample(tau * 0.3);
  double pc = 0, pm = 0, amp = 1, idx = index;
  for (size_t i = 0; i < n; ++i) {
    const double attack = std::min(1.0, static_cast<double>(i) / (0.002 * kRate));
    // idx is in radians while sine takes turns, hence the division by 2 pi.
    out[i] = static_cast<float>(attack * amp * note.velocity * 0.6 *
                                dsp::sine(pc + idx * dsp::sine(pm) / (2 * dsp::kPi)));
    pc += stepC;
    pm += stepM;
    amp *= decay;
    idx *= indexDecay;
  }
  return out;
}

// A soft brushed tick rather than a hissing shaker: its noise is kept below 3 kHz, clear of the
// band where the narrator's consonants are.
std::vector<float> shaker(const Note& note, Random& random) {
  // The same 0.08 s stands in soundingLength; the two must be changed together.
  const size_t n = static_cast<size_t>(0.08 * kRate);
  std::vector<float> out(n);
  dsp::Biquad band, low;
  band.setBandpass(1400, 0.9);
  low.setLowpass(2200, 0.7);
  const double decay = dsp::decayPerSample(0.018);
  double amp = note.velocity * 0.9;
  for (size_t i = 0; i < n; ++i) {
    const double attack = std::min(1.0, static_cast<double>(i) / (0.003 * kRate));
    out[i] = static_cast<float>(attack * amp * low.process(band.process(random.noise())));
    amp *= decay;
  }
  return out;
}

std::vector<float> drum(const Note& note, double fromHz, double toHz, double tau, double total) {
  const size_t n = static_cast<size_t>(total * kRate);
  std::vector<float> out(n);
  const double decay = dsp::decayPerSample(tau), sweep = dsp::decayPerSample(0.04);
  // f holds only the part of the frequency above toHz, so the sweep settles on toHz. The kick
  // starts at 130 Hz and is near 78 Hz after 0.04 s, when its extra 82 Hz has shrunk to about 30.
  double phase = 0, f = fromHz - toHz, amp = note.velocity;
  for (size_t i = 0; i < n; ++i) {
    const double attack = std::min(1.0, static_cast<double>(i) / (0.003 * kRate));
    // phase is left to grow past 1: wrapping it would make the second tone, at 1.5 times the
    // frequency, jump by half a turn.
    out[i] = static_cast<float>(attack * amp * (dsp::sine(phase) + 0.3 * dsp::sine(phase * 1.5)));
    phase += (toHz + f) / kRate;
    f *= sweep;
    amp *= decay;
  }
  return out;
}

}  // namespace

double Instruments::soundingLength(const Note& note) {
  switch (note.voice) {
    // The voices with fixed times ignore note.length; they cannot be held or damped.
    case Voice::Bell:
      return 3.0;
    case Voice::Celesta:
      return 2.0;
    case Voice::Shaker:
      return 0.08;
    case Voice::Kick:
      return 0.5;
    case Voice::Timpani:
      return 2.5;
    default: {
      const Patch p = patchFor(note.voice);
      double longest = 0;
      for (const Partial& part : p.partials) longest = std::max(longest, part.tau);
      // Whichever comes first: damped after the note's end, or faded by itself. A pluck held 0.5 s
      // lasts 0.82 s; held 3 s it stops at 1.8 s, five time constants of its longest partial.
      if (p.rings) return std::min(note.length + 4.0 * p.release, 5.0 * longest + 0.05);
      return note.length + p.release;
    }
  }
}

void Instruments::render(const Note& note, AudioBuffer& mix, Random& random) {
  const double total = soundingLength(note);
  std::vector<float> mono;
  switch (note.voice) {
    // A ratio of 3.5 puts the sidebands off the harmonic series, for a metallic ring; the
    // celesta's 4.0 keeps them on it.
    case Voice::Bell:
      mono = bell(note, 3.5, 2.2, 0.9, total);
      break;
    case Voice::Celesta:
      mono = bell(note, 4.0, 1.2, 0.55, total);
      break;
    case Voice::Shaker:
      mono = shaker(note, random);
      break;
    case Voice::Kick:
      mono = drum(note, 130, 48, 0.12, total);
      break;
    case Voice::Timpani:
      mono = drum(note, dsp::midiHz(note.pitch) * 1.1, dsp::midiHz(note.pitch), 0.6, total);
      break;
    default:
      mono = additive(note, patchFor(note.voice), total, random);
      break;
  }
  // Ringing voices are cut once they have decayed far enough; ramp the last moment so the cut
  // does not click.
  const size_t ramp = std::min(mono.size(), static_cast<size_t>(0.02 * kRate));
  // i counts back from the end, so the last sample becomes exactly 0. An empty buffer gives a ramp
  // of 0 and skips the division.
  for (size_t i = 0; i < ramp; ++i)
    mono[mono.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
  // A negative start is moved to 0, not trimmed, since it could not be converted to size_t.
  addMono(mix, static_cast<size_t>(std::max(0.0, note.start) * kRate), mono, note.pan);
}

}  // namespace pb::sound
