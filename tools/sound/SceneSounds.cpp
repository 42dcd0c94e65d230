// Each sound is built from noise and oscillators through filters and envelopes, then given a
// little room and brought to a common level.
#include "SceneSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Dsp.h"
#include "Instruments.h"
#include "Random.h"
#include "Reverb.h"

namespace pb::sound {

namespace {
using dsp::kRate;

AudioBuffer stereo(double seconds) {
  return AudioBuffer(static_cast<int>(kRate), 2, static_cast<size_t>(seconds * kRate));
}
size_t frameOf(double t) {
  return static_cast<size_t>(t * kRate);
}

// A rolling rumble: low-passed noise whose loudness wanders, starting at `at`.
void rumble(AudioBuffer& out, Random& r, double at, double seconds, double level, double cutoff) {
  dsp::Biquad lp, lp2;
  lp.setLowpass(cutoff, 0.7);
  lp2.setLowpass(cutoff * 1.5, 0.7);
  dsp::OnePole wander;
  wander.setLowpass(3.0);
  const size_t start = frameOf(at), n = frameOf(seconds);
  for (size_t i = 0; i < n && start + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / n;
    const double env = std::min(1.0, t * 8.0) * std::pow(1.0 - t, 1.6);
    const float mod = 0.5f + std::fabs(wander.lowpass(r.noise() * 6.0f));
    const float s = lp2.process(lp.process(r.noise())) * static_cast<float>(level * env) * mod * 4.0f;
    out.at(start + i, 0) += s;
    out.at(start + i, 1) += s * 0.9f;
  }
}

// A thunder crack: a bright burst that darkens quickly, then the rumble.
void thunderAt(AudioBuffer& out, Random& r, double at, double level) {
  dsp::Biquad bp;
  bp.setBandpass(1800, 0.6);
  dsp::OnePole lp;
  const size_t start = frameOf(at), n = frameOf(0.7);
  for (size_t i = 0; i < n && start + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    lp.setLowpass(6000.0 * std::exp(-t * 5.0) + 300.0);
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.18) * (0.6 + 0.4 * std::fabs(r.noise()));
    const float s = lp.lowpass(r.noise() + 0.5f * bp.process(r.noise())) * static_cast<float>(level * env);
    out.at(start + i, 0) += s;
    out.at(start + i, 1) += s;
  }
  rumble(out, r, at + 0.05, 4.5, level * 0.9, 160);
}

AudioBuffer storm() {
  AudioBuffer out = stereo(8.0);
  Random r(11);
  // Rain: a hiss of filtered noise and many small drops on both sides.
  dsp::Biquad hp[2], lp[2];
  for (int c = 0; c < 2; ++c) {
    hp[c].setHighpass(900, 0.7);
    lp[c].setLowpass(7000, 0.7);
  }
  const size_t n = out.frames();
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double swell = 0.75 + 0.25 * std::sin(t * 0.9);
    for (int c = 0; c < 2; ++c)
      out.at(i, c) += 0.12f * static_cast<float>(swell) * lp[c].process(hp[c].process(r.noise()));
  }
  for (int d = 0; d < 900; ++d) {
    const size_t at = frameOf(r.range(0.0, 7.9));
    const int c = r.between(0, 1);
    const double f = r.range(2500, 6000), amp = r.range(0.04, 0.16);
    for (size_t i = 0; i < frameOf(0.012) && at + i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      out.at(at + i, c) += static_cast<float>(amp * std::exp(-t / 0.002) * dsp::sine(f * t));
    }
  }
  rumble(out, r, 0.0, 8.0, 0.35, 90);
  thunderAt(out, r, 2.6, 0.7);
  out.fadeEdges(0.4, 1.2);
  return out;
}

AudioBuffer jingle(const std::vector<double>& pitches, Voice voice, double step, uint64_t seed) {
  AudioBuffer out = stereo(step * static_cast<double>(pitches.size()) + 2.0);
  Random r(seed);
  for (size_t i = 0; i < pitches.size(); ++i) {
    Note n;
    n.start = step * static_cast<double>(i);
    n.length = i + 1 == pitches.size() ? 1.2 : step;
    n.pitch = pitches[i];
    n.velocity = 0.8f;
    n.voice = voice;
    n.pan = -0.5f + static_cast<float>(i) / static_cast<float>(pitches.size());
    Instruments::render(n, out, r);
    Note e = n;  // a soft twinkle an octave up
    e.pitch += 12;
    e.velocity = 0.25f;
    e.voice = Voice::Celesta;
    Instruments::render(e, out, r);
  }
  return out;
}

// Robot: a climbing sequence of bells with a little electronic bleep on top.
AudioBuffer robotJingle() {
  AudioBuffer out = jingle({81, 85, 88, 93, 92, 93}, Voice::Bell, 0.16, 21);
  for (int b = 0; b < 3; ++b) {
    const size_t at = frameOf(1.0 + 0.09 * b);
    for (size_t i = 0; i < frameOf(0.06) && at + i < out.frames(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float s =
          static_cast<float>(0.12 * (dsp::sine((1800 + 600 * b) * t) > 0 ? 1 : -1) * std::exp(-t / 0.03));
      out.at(at + i, 0) += s * 0.6f;
      out.at(at + i, 1) += s;
    }
  }
  return out;
}

// Kangaroo: marimba hops upwards with a springy "boing" on the last one.
AudioBuffer kangarooJingle() {
  AudioBuffer out = jingle({67, 71, 74, 79, 83}, Voice::Marimba, 0.18, 31);
  const size_t at = frameOf(0.9);
  double phase = 0;
  for (size_t i = 0; i < frameOf(0.6) && at + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 180 + 260 * (1 - std::exp(-t / 0.08)) + 40 * std::sin(t * 2 * dsp::kPi * 14);
    phase += f / kRate;
    const float s =
        static_cast<float>(0.3 * std::min(1.0, t / 0.005) * std::exp(-t / 0.2) * dsp::sine(phase));
    out.at(at + i, 0) += s;
    out.at(at + i, 1) += s;
  }
  return out;
}

// One bark: a rough voiced burst whose pitch jumps up and falls, shaped by mouth formants.
void bark(AudioBuffer& out, Random& r, double at, double f0, double seconds, float pan) {
  dsp::Biquad f1, f2, f3;
  f1.setBandpass(650, 3);
  f2.setBandpass(1300, 4);
  f3.setBandpass(2600, 5);
  const size_t start = frameOf(at), n = frameOf(seconds);
  double phase = 0;
  const double angle = (pan + 1.0) * dsp::kPi / 4.0;
  for (size_t i = 0; i < n && start + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / n;
    const double f = f0 * (0.8 + 0.45 * std::sin(dsp::kPi * std::min(1.0, t * 1.6)));
    phase += f / kRate;
    const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;  // rich in harmonics, like a throat
    const double src = saw * 0.8 + r.noise() * 0.35;
    const double env = std::min(1.0, t / 0.04) * std::pow(1.0 - t, 2.0);
    const float s = static_cast<float>(env * (f1.process(static_cast<float>(src)) * 1.0 +
                                              f2.process(static_cast<float>(src)) * 0.7 +
                                              f3.process(static_cast<float>(src)) * 0.3));
    out.at(start + i, 0) += s * static_cast<float>(std::cos(angle));
    out.at(start + i, 1) += s * static_cast<float>(std::sin(angle));
  }
}

AudioBuffer dog() {
  AudioBuffer out = stereo(2.2);
  Random r(41);
  bark(out, r, 0.05, 420, 0.18, 0.1f);
  bark(out, r, 0.40, 450, 0.16, 0.1f);
  bark(out, r, 1.15, 400, 0.22, 0.15f);
  bark(out, r, 1.50, 440, 0.17, 0.15f);
  return out;
}

// A heavy stone hitting the ground: a falling low tone and a dull burst of earth.
AudioBuffer stone() {
  AudioBuffer out = stereo(1.6);
  Random r(51);
  dsp::Biquad lp;
  lp.setLowpass(500, 0.8);
  double phase = 0;
  for (size_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 48 + 70 * std::exp(-t / 0.05);
    phase += f / kRate;
    const double body = dsp::sine(phase) * std::exp(-t / 0.25);
    const double dirt = lp.process(r.noise()) * std::exp(-t / 0.08) * 1.5;
    const float s = static_cast<float>(std::min(1.0, t / 0.002) * (body + dirt));
    out.at(i, 0) += s;
    out.at(i, 1) += s;
  }
  return out;
}

AudioBuffer thunder() {
  AudioBuffer out = stereo(5.5);
  Random r(61);
  thunderAt(out, r, 0.02, 1.0);
  out.fadeEdges(0.0, 0.8);
  return out;
}

// A wolf's howl: a glide up, a long wavering note and a fall, on an "oo" vowel.
AudioBuffer wolf() {
  AudioBuffer out = stereo(3.8);
  Random r(71);
  dsp::Biquad f1, f2;
  f1.setBandpass(450, 2.5);
  f2.setBandpass(1000, 4);
  dsp::Biquad breathHp;
  breathHp.setHighpass(2000, 0.7);
  const double len = 3.2;
  double phase = 0;
  for (size_t i = 0; i < frameOf(len); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f;
    if (t < 0.7)
      f = 300 + 280 * std::sin(0.5 * dsp::kPi * t / 0.7);
    else if (t < 2.4)
      f = 580 + 12 * std::sin(2 * dsp::kPi * 5.5 * t) + 20 * (t - 0.7);
    else
      f = 614 - 260 * (t - 2.4) / 0.8;
    phase += f / kRate;
    double voiced = 0;
    for (int h = 1; h <= 5; ++h) voiced += dsp::sine(phase * h) / (h * h);
    const double env = std::min(1.0, t / 0.25) * std::min(1.0, (len - t) / 0.6);
    const float v = static_cast<float>(env * (voiced * 0.6 + f1.process(static_cast<float>(voiced)) * 0.8 +
                                              f2.process(static_cast<float>(voiced)) * 0.3 +
                                              breathHp.process(r.noise()) * 0.04));
    out.at(i, 0) += v;
    out.at(i, 1) += v;
  }
  Reverb(0.9, 0.3).apply(out, 0.6);
  return out;
}

// Something brittle breaking: crackles that thicken into a crack, then falling bits.
AudioBuffer cracking() {
  AudioBuffer out = stereo(2.4);
  Random r(81);
  auto click = [&](double at, double level, double bright, int c) {
    dsp::Biquad bp;
    bp.setBandpass(bright, 1.2);
    const size_t start = frameOf(at);
    for (size_t i = 0; i < frameOf(0.02) && start + i < out.frames(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float s = static_cast<float>(level * std::exp(-t / 0.003)) * bp.process(r.noise());
      if (c != 1) out.at(start + i, 0) += s;
      if (c != 0) out.at(start + i, 1) += s;
    }
  };
  for (int k = 0; k < 40; ++k) {
    const double t = 0.9 * std::sqrt(r.unit());  // denser towards the crack
    click(t, r.range(0.2, 0.6), r.range(1500, 4500), r.between(0, 2));
  }
  for (int k = 0; k < 6; ++k) click(0.95 + k * 0.004, 1.0, 900 + 300 * k, 2);
  rumble(out, r, 0.95, 0.5, 0.6, 400);
  for (int k = 0; k < 25; ++k)
    click(r.range(1.1, 2.1), r.range(0.05, 0.25), r.range(2500, 6000), r.between(0, 2));
  Reverb(0.4, 0.5).apply(out, 0.3);
  return out;
}

// A fireball flying past: noise through a band that sweeps up and down, crossing left to right,
// over a low roar.
AudioBuffer fireball() {
  AudioBuffer out = stereo(2.8);
  Random r(91);
  dsp::Biquad band, roar;
  roar.setLowpass(180, 0.7);
  const double len = 2.4;
  for (size_t i = 0; i < frameOf(len); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = t / len;
    if (i % 32 == 0) band.setBandpass(400 + 2600 * std::sin(dsp::kPi * x), 1.8);
    const double env = std::sin(dsp::kPi * std::pow(x, 0.8));
    const double s = env * (band.process(r.noise()) * 1.2 + roar.process(r.noise()) * 2.0 * env);
    const double angle = x * dsp::kPi / 2;
    out.at(i, 0) += static_cast<float>(s * std::cos(angle));
    out.at(i, 1) += static_cast<float>(s * std::sin(angle));
  }
  Reverb(0.5, 0.5).apply(out, 0.25);
  return out;
}

const std::map<std::string, std::function<AudioBuffer()>>& makers() {
  static const std::map<std::string, std::function<AudioBuffer()>> m = {
      {"book1/storm", storm}, {"book2/s0", robotJingle}, {"book3/s0", kangarooJingle},
      {"book5/dog", dog},     {"book6/stone", stone},    {"book6/thunder", thunder},
      {"book7/wolf", wolf},   {"book7/break", cracking}, {"book7/fireball", fireball}};
  return m;
}
}  // namespace

const std::vector<std::string>& SceneSounds::names() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const auto& [name, make] : makers()) v.push_back(name);
    return v;
  }();
  return all;
}

AudioBuffer SceneSounds::render(const std::string& name) {
  const auto it = makers().find(name);
  if (it == makers().end()) return {};
  AudioBuffer out = it->second();
  out.fadeEdges(0.002, 0.05);
  // Levelled by its loudest moment against the narration (about 0.15 RMS over a line), so a
  // thunderclap at full volume stands no more than a little above the narrator's voice.
  out.normaliseLoudest(0.15, 0.4, 0.85);
  return out;
}

}  // namespace pb::sound
