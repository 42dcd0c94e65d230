// Both renderings are cut into 10 ms frames of cepstra, their slopes, the slope of the level and a
// sound-or-silence mark. The pauses (220 ms or more of silence inside the speech; a stop's closure is
// shorter) are where the text breaks: the pauses of the two sides that fall at about the same place in the
// speech are paired, each stretch of speech between two pairs is warped onto its counterpart alone and each
// paired pause onto its pause. Inside a stretch a penalty on matching sound to silence still
// draws the pauses only one side makes towards silence. The word joints found are then moved to
// the voice's dips near them, out of the pauses, and apart enough for every word to be said.
#include "runtime/speech/WordAligner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/speech/MelCepstrum.h"

namespace pb::runtime::speech {
namespace {

constexpr double kHop = FeatureFrames::kHopSeconds;
constexpr float kQuietBelowPeakDb = 30;  // a frame this far under the loudest is silence (or breath)
constexpr float kSilenceFloorDb = -70;   // and any frame under this, however quiet the voice
constexpr size_t kShortestPause = 22;    // frames: Pico holds a stop's closure up to 200 ms
constexpr float kMismatch = 6;           // cost of sound against silence, about two frames apart
constexpr float kDeltaWeight = 4;        // slopes are smaller than values; this brings them level
// A step that holds one side still costs this on top, so the warp spreads a change of speed over
// the stretch instead of stalling on one frame and racing after it.
constexpr float kSideStep = 1.5f;
constexpr size_t kFewestSoundFrames = 4;  // a word said in less is taken to be misplaced
constexpr size_t kJointReach = 5;         // frames either side a joint between two words may move
constexpr float kLevelWeight = 16;        // brings the level's slope to the weight of the spectrum's
constexpr size_t kShortestWord = 8;       // frames: "a" and "et" take about this much
constexpr double kBandFrames = 40, kBandShare = 0.25;  // the warp's reach off the diagonal
constexpr double kPlaceTolerance = 0.15;  // of the speech, between two pauses taken for one break

struct Side {
  FeatureFrames features;
  std::vector<bool> sound;
  size_t first = 0, last = 0;  // frames of the speech, last one past the end
  size_t frames() const { return sound.size(); }
  std::vector<std::pair<size_t, size_t>> pauses;  // [from, to) frames inside the speech
};

// Each coefficient scaled to unit spread over the speech, so no one of them rules the distance.
void normalise(FeatureFrames& f, const std::vector<bool>& sound) {
  for (int q = 0; q < FeatureFrames::kCoefficients; ++q) {
    double sum = 0, squares = 0;
    size_t n = 0;
    for (size_t i = 0; i < f.frames(); ++i) {
      if (!sound[i]) continue;
      const double v = f.cepstra[i][static_cast<size_t>(q)];
      sum += v;
      squares += v * v;
      ++n;
    }
    if (n < 2) continue;
    const double mean = sum / static_cast<double>(n);
    const double spread = std::sqrt(std::max(1e-9, squares / static_cast<double>(n) - mean * mean));
    for (auto& c : f.cepstra)
      c[static_cast<size_t>(q)] = static_cast<float>(c[static_cast<size_t>(q)] / spread);
  }
}

// Each frame's cepstra followed by their slope over two frames either side: how the spectrum
// moves tells a consonant's edge better than where it stands, and differs less between voices.
void addDeltas(FeatureFrames& f) {
  const size_t n = f.frames();
  const size_t q = FeatureFrames::kCoefficients;
  for (size_t i = 0; i < n; ++i) {
    auto at = [&](long k) {
      return f.cepstra[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(n) - 1))];
    };
    std::vector<float> d(q);
    const long c = static_cast<long>(i);
    for (size_t k = 0; k < q; ++k)
      d[k] = kDeltaWeight * ((at(c + 1)[k] - at(c - 1)[k]) + 2 * (at(c + 2)[k] - at(c - 2)[k])) / 10.0f;
    f.cepstra[i].insert(f.cepstra[i].end(), d.begin(), d.end());
  }
}

// The rise and fall of the level, in dB a frame over two frames either side: where syllables
// begin and end, which every voice shares whatever its timbre.
void addLevelSlope(FeatureFrames& f) {
  const long n = static_cast<long>(f.frames());
  for (long i = 0; i < n; ++i) {
    auto at = [&](long k) {
      return std::max(f.levelDb[static_cast<size_t>(std::clamp<long>(k, 0, n - 1))], -60.0f);
    };
    const float slope = ((at(i + 1) - at(i - 1)) + 2 * (at(i + 2) - at(i - 2))) / 10.0f;
    f.cepstra[static_cast<size_t>(i)].push_back(kLevelWeight * slope);
  }
}

bool describe(const Recording& r, Side& s) {
  s.features = melCepstrum(r.samples, r.rate);
  const size_t n = s.features.frames();
  if (n == 0) return false;
  const float loudest = *std::max_element(s.features.levelDb.begin(), s.features.levelDb.end());
  s.sound.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const float db = s.features.levelDb[i];
    s.sound[i] = db > loudest - kQuietBelowPeakDb && db > kSilenceFloorDb;
  }
  s.first = static_cast<size_t>(std::find(s.sound.begin(), s.sound.end(), true) - s.sound.begin());
  if (s.first == n) return false;
  s.last = n;
  while (!s.sound[s.last - 1]) --s.last;
  for (size_t i = s.first; i < s.last;) {
    if (s.sound[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.last && !s.sound[j]) ++j;
    if (j - i >= kShortestPause) s.pauses.emplace_back(i, j);
    i = j;
  }
  normalise(s.features, s.sound);
  addDeltas(s.features);
  addLevelSlope(s.features);
  return true;
}

float distance(const Side& a, size_t i, const Side& b, size_t j) {
  if (a.sound[i] != b.sound[j]) return kMismatch;
  if (!a.sound[i]) return 0;
  double sum = 0;
  const std::vector<float>& x = a.features.cepstra[i];
  const std::vector<float>& y = b.features.cepstra[j];
  for (size_t q = 0; q < x.size(); ++q) sum += (x[q] - y[q]) * (x[q] - y[q]);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// Warps reference frames [r0, r1) onto target frames [t0, t1), writing for each reference frame
// the first target frame matched to it.
void warp(const Side& ref, size_t r0, size_t r1, const Side& tgt, size_t t0, size_t t1,
          std::vector<size_t>& targetOf) {
  const size_t n = r1 - r0, m = t1 - t0;
  if (n == 0) return;
  if (m == 0) {
    for (size_t i = r0; i < r1; ++i) targetOf[i] = t0;
    return;
  }
  constexpr float kFar = std::numeric_limits<float>::max() / 4;
  std::vector<float> cost(n * m, kFar);
  std::vector<unsigned char> from(n * m, 0);  // 0 diagonal, 1 from above (i-1), 2 from the left (j-1)
  // Only a band around the straight line is searched: within a stretch between two pauses one
  // voice runs ahead of the other by a few syllables at most.
  const double slope = static_cast<double>(m) / static_cast<double>(n);
  const double reach = std::max({kBandFrames, kBandShare * static_cast<double>(m), 2 * slope});
  for (size_t i = 0; i < n; ++i) {
    const double centre = static_cast<double>(i) * slope;
    const size_t lo = static_cast<size_t>(std::max(0.0, centre - reach));
    const size_t hi = std::min(m, static_cast<size_t>(centre + reach) + 1);
    for (size_t j = lo; j < hi; ++j) {
      const float d = distance(ref, r0 + i, tgt, t0 + j);
      if (i == 0 && j == 0) {
        cost[0] = 2 * d;
        continue;
      }
      float best = kFar;
      unsigned char step = 0;
      if (i > 0 && j > 0 && cost[(i - 1) * m + j - 1] + 2 * d < best)
        best = cost[(i - 1) * m + j - 1] + 2 * d;
      if (i > 0 && cost[(i - 1) * m + j] + d + kSideStep < best) {
        best = cost[(i - 1) * m + j] + d + kSideStep;
        step = 1;
      }
      if (j > 0 && cost[i * m + j - 1] + d + kSideStep < best) {
        best = cost[i * m + j - 1] + d + kSideStep;
        step = 2;
      }
      cost[i * m + j] = best;
      from[i * m + j] = step;
    }
  }
  size_t i = n - 1, j = m - 1;
  while (true) {
    targetOf[r0 + i] = t0 + j;  // walking back, the last write for a row is its first target frame
    if (i == 0 && j == 0) break;
    const unsigned char step = from[i * m + j];
    if (step != 2) --i;
    if (step != 1) --j;
  }
}

// Where each pause falls in the speech: the share of the speech (pauses left out) said before it.
std::vector<double> pausePlaces(const Side& s) {
  size_t paused = 0;
  for (const auto& p : s.pauses) paused += p.second - p.first;
  const double speech = static_cast<double>(std::max<size_t>(1, s.last - s.first - paused));
  std::vector<double> out;
  size_t before = 0, at = s.first;
  for (const auto& p : s.pauses) {
    before += p.first - at;
    out.push_back(static_cast<double>(before) / speech);
    at = p.second;
  }
  return out;
}

// The pauses of both sides taken for the same breaks of the text, as pairs of indices in order:
// as many pairs as can be made of pauses that fall at about the same place in the speech, and of
// those the closest. A voice may pause where the other runs on (Pico breaks a long phrase of its
// own accord); such a pause is left to the warp.
std::vector<std::pair<size_t, size_t>> matchPauses(const Side& ref, const Side& tgt) {
  const std::vector<double> p = pausePlaces(ref), q = pausePlaces(tgt);
  const size_t n = p.size(), m = q.size();
  std::vector<double> score((n + 1) * (m + 1), 0.0);
  std::vector<unsigned char> step((n + 1) * (m + 1),
                                  0);  // 0 pair, 1 skip a reference pause, 2 skip a target one
  auto at = [&](size_t i, size_t j) { return i * (m + 1) + j; };
  for (size_t i = 0; i <= n; ++i) {
    for (size_t j = 0; j <= m; ++j) {
      if (i == 0 && j == 0) continue;
      double best = -1e18;
      if (i > 0 && score[at(i - 1, j)] > best) {
        best = score[at(i - 1, j)];
        step[at(i, j)] = 1;
      }
      if (j > 0 && score[at(i, j - 1)] > best) {
        best = score[at(i, j - 1)];
        step[at(i, j)] = 2;
      }
      const double off = i > 0 && j > 0 ? std::fabs(p[i - 1] - q[j - 1]) : 1.0;
      if (off <= kPlaceTolerance && score[at(i - 1, j - 1)] + 1.0 - off > best) {
        best = score[at(i - 1, j - 1)] + 1.0 - off;
        step[at(i, j)] = 0;
      }
      score[at(i, j)] = best;
    }
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = n, j = m; i > 0 || j > 0;) {
    const unsigned char s = step[at(i, j)];
    if (s == 0) pairs.emplace_back(--i, --j);
    if (s == 1) --i;
    if (s == 2) --j;
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

// For every reference frame, the target frame it is said at: the stretches between paired
// pauses warped one by one, each paired pause spread evenly over its counterpart.
std::vector<size_t> matchFrames(const Side& ref, const Side& tgt) {
  std::vector<size_t> targetOf(ref.features.frames(), tgt.first);
  size_t r = ref.first, t = tgt.first;
  for (const auto& [i, j] : matchPauses(ref, tgt)) {
    const auto& a = ref.pauses[i];
    const auto& b = tgt.pauses[j];
    warp(ref, r, a.first, tgt, t, b.first, targetOf);
    const size_t n = a.second - a.first, m = b.second - b.first;
    for (size_t k = 0; k < n; ++k) targetOf[a.first + k] = b.first + k * m / n;
    r = a.second;
    t = b.second;
  }
  warp(ref, r, ref.last, tgt, t, tgt.last, targetOf);
  for (size_t i = ref.last; i < targetOf.size(); ++i) targetOf[i] = tgt.last;
  return targetOf;
}

size_t soundIn(const Side& s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from; i < to && i < s.sound.size(); ++i) n += s.sound[i];
  return n;
}

// A pause falls between words, never inside one: where the target pauses and the reference runs
// on, the warp tends to split the pause's neighbours wrongly (the tail of one word given to the
// next). The word the pause lies in keeps its larger side, and its neighbour takes the other.
void keepPausesBetweenWords(const Side& tgt, std::vector<size_t>& starts, std::vector<size_t>& ends) {
  const size_t n = starts.size();
  for (const auto& [from, to] : tgt.pauses) {
    for (size_t w = 0; w < n; ++w) {
      if (from <= starts[w] || to >= ends[w]) continue;
      if (from - starts[w] < ends[w] - to) {
        if (w > 0 && ends[w - 1] >= starts[w]) ends[w - 1] = from;
        starts[w] = to;
      } else {
        if (w + 1 < n && starts[w + 1] <= ends[w]) starts[w + 1] = std::max(starts[w + 1], to);
        ends[w] = from;
      }
    }
  }
}

// No word is said in less than kShortestWord: where the warp squeezed one to a sliver (a
// syllable matched to its neighbour's), it takes the time after it, and the words after it move
// on; at the end of the speech they move back again.
void giveEveryWordItsTime(const Side& tgt, std::vector<size_t>& starts, std::vector<size_t>& ends) {
  const size_t n = starts.size();
  for (size_t w = 0; w < n; ++w) {
    if (w > 0) starts[w] = std::max(starts[w], ends[w - 1]);
    ends[w] = std::max(ends[w], starts[w] + kShortestWord);
  }
  size_t limit = tgt.last;
  for (size_t w = n; w-- > 0;) {
    ends[w] = std::min(ends[w], limit);
    starts[w] = std::min(starts[w], ends[w] > kShortestWord ? ends[w] - kShortestWord : 0);
    limit = starts[w];
  }
}

}  // namespace

std::vector<WordTime> WordAligner::align(const Recording& reference,
                                         const std::vector<WordTime>& referenceWords, const Recording& target,
                                         std::string& error) {
  Side ref, tgt;
  if (!describe(reference, ref)) {
    error = "the reference has no sound";
    return {};
  }
  if (!describe(target, tgt)) {
    error = "the recording has no sound";
    return {};
  }
  const double refSeconds = static_cast<double>(reference.samples.size()) / reference.rate;
  for (size_t w = 0; w < referenceWords.size(); ++w) {
    const WordTime& t = referenceWords[w];
    if (t.start < 0 || t.end < t.start || t.end > refSeconds + kHop ||
        (w > 0 && t.start < referenceWords[w - 1].end - 1e-9)) {
      error = "reference word " + std::to_string(w) + " is out of order or outside the reference";
      return {};
    }
  }
  const std::vector<size_t> targetOf = matchFrames(ref, tgt);
  auto carry = [&](double seconds) {
    const size_t frame = std::min(targetOf.size() - 1, static_cast<size_t>(std::lround(seconds / kHop)));
    return targetOf[frame];
  };
  const size_t n = referenceWords.size();
  std::vector<size_t> starts(n), ends(n);
  for (size_t w = 0; w < n; ++w) {
    starts[w] = carry(referenceWords[w].start);
    ends[w] = carry(referenceWords[w].end);
  }
  // Two words said in one breath meet where the voice dips between them; the warp lands within a
  // few frames of it, so each joint moves to the quietest frame near where it landed.
  for (size_t w = 1; w < n; ++w) {
    const size_t lo = std::max(starts[w - 1] + 1, starts[w] > kJointReach ? starts[w] - kJointReach : 0);
    const size_t hi = std::min({starts[w] + kJointReach, std::max(ends[w], starts[w] + 1) - 1, tgt.last});
    size_t dip = starts[w];
    for (size_t f = lo; f <= hi && f < tgt.frames(); ++f)
      if (tgt.features.levelDb[f] < tgt.features.levelDb[dip]) dip = f;
    if (ends[w - 1] >= starts[w]) ends[w - 1] = dip;
    starts[w] = dip;
  }
  keepPausesBetweenWords(tgt, starts, ends);
  giveEveryWordItsTime(tgt, starts, ends);
  std::vector<WordTime> out;
  size_t floor = tgt.first;
  for (size_t w = 0; w < n; ++w) {
    size_t a = std::max(floor, starts[w]);
    size_t b = std::max(a + 1, ends[w]);
    // Where the two voices pause differently the warp can leave a short word on the silence
    // beside it; it takes the sound that follows, up to where the next word is said.
    const size_t next = w + 1 < n ? starts[w + 1] : tgt.last;
    if (soundIn(tgt, a, b) < kFewestSoundFrames) {
      size_t s = b;
      while (s < next && s < tgt.last && !tgt.sound[s]) ++s;
      size_t e = s;
      while (e < next && e < tgt.last && tgt.sound[e]) ++e;
      if (e > s) b = e;
    }
    // Where even that finds no sound, the quiet stretch is the closure of a stop or the dip
    // before a softly said word, and the sound after it, given to the next word, is this one's:
    // the word takes its first kShortestWord and the words after it move on as far as they must.
    if (soundIn(tgt, a, b) < kFewestSoundFrames && w + 1 < n) {
      size_t s = b;
      while (s < tgt.last && !tgt.sound[s]) ++s;
      if (s >= starts[w + 1] && s + kShortestWord < tgt.last) {
        a = s;
        b = s + kShortestWord;
        for (size_t k = w + 1, before = b; k < n && starts[k] < before; before = ends[k++]) {
          starts[k] = before;
          ends[k] = std::max(ends[k], starts[k] + kShortestWord);
        }
      }
    }
    // A word begins and ends on sound, and never before the one before it ends.
    // The words moved on above may reach past the recording's last frame.
    size_t s = a, e = std::min(b, tgt.sound.size());
    while (s < e && !tgt.sound[s]) ++s;
    while (e > s && !tgt.sound[e - 1]) --e;
    if (e > s) {
      a = s;
      b = e;
    }
    b = std::min(std::max(b, a + 1), tgt.last);
    a = std::min(a, b - 1);
    out.push_back({static_cast<double>(a) * kHop, static_cast<double>(b) * kHop});
    floor = b;
  }
  return out;
}

}  // namespace pb::runtime::speech
