// Both renderings are cut into 10 ms frames of cepstra and a sound-or-silence mark. The pauses
// (150 ms or more of silence inside the speech) are where the text breaks, so when both sides
// have as many and the stretches between them last in like proportion, each stretch of speech is
// warped onto its counterpart alone and each pause onto its pause; otherwise the whole speech is
// warped at once, with a penalty on matching sound to silence that still draws pause to pause.
#include "runtime/speech/WordAligner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/speech/SpectralFeatures.h"

namespace pb::runtime::speech {
namespace {

constexpr double kHop = FeatureFrames::kHopSeconds;
constexpr float kQuietBelowPeakDb = 40;  // a frame this far under the loudest is silence
constexpr float kSilenceFloorDb = -70;   // and any frame under this, however quiet the voice
constexpr size_t kShortestPause = 15;    // frames
constexpr float kMismatch = 6;           // cost of sound against silence, about two frames apart
constexpr float kDeltaWeight = 4;        // slopes are smaller than values; this brings them level
// A step that holds one side still costs this on top, so the warp spreads a change of speed over
// the stretch instead of stalling on one frame and racing after it.
constexpr float kSideStep = 1.5f;
constexpr size_t kFewestSoundFrames = 4;   // a word said in less is taken to be misplaced
constexpr size_t kJointReach = 5;          // frames either side a joint between two words may move
constexpr double kStretchTolerance = 2.5;  // a stretch lasts at most this much longer than the rest say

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

bool describe(const Recording& r, Side& s) {
  s.features = spectralFeatures(r.samples, r.rate);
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
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < m; ++j) {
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

// The stretches of speech between the pauses, as [from, to) frames, pauses included as their own
// pieces: speech, pause, speech, ...
std::vector<std::pair<size_t, size_t>> pieces(const Side& s) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t at = s.first;
  for (const auto& p : s.pauses) {
    out.emplace_back(at, p.first);
    out.push_back(p);
    at = p.second;
  }
  out.emplace_back(at, s.last);
  return out;
}

// Whether the pauses of both sides can be taken for the same breaks of the text: as many, and
// every stretch of speech about as long, against its counterpart, as the whole speech says.
bool piecesMatch(const std::vector<std::pair<size_t, size_t>>& a,
                 const std::vector<std::pair<size_t, size_t>>& b) {
  if (a.size() != b.size()) return false;
  double la = 0, lb = 0;
  for (size_t k = 0; k < a.size(); k += 2) {
    la += static_cast<double>(a[k].second - a[k].first);
    lb += static_cast<double>(b[k].second - b[k].first);
  }
  const double ratio = lb / std::max(1.0, la);
  for (size_t k = 0; k < a.size(); k += 2) {
    const double expected = ratio * static_cast<double>(a[k].second - a[k].first);
    const double got = static_cast<double>(b[k].second - b[k].first);
    if (got > expected * kStretchTolerance + 5 || expected > got * kStretchTolerance + 5) return false;
  }
  return true;
}

// For every reference frame, the target frame it is said at.
std::vector<size_t> matchFrames(const Side& ref, const Side& tgt) {
  std::vector<size_t> targetOf(ref.features.frames(), tgt.first);
  const auto a = pieces(ref), b = pieces(tgt);
  if (piecesMatch(a, b)) {
    for (size_t k = 0; k < a.size(); ++k) {
      if (k % 2 == 0) {
        warp(ref, a[k].first, a[k].second, tgt, b[k].first, b[k].second, targetOf);
        continue;
      }
      // A pause is silence on both sides: spread evenly over its counterpart.
      const size_t n = a[k].second - a[k].first, m = b[k].second - b[k].first;
      for (size_t i = 0; i < n; ++i) targetOf[a[k].first + i] = b[k].first + i * m / n;
    }
  } else {
    warp(ref, ref.first, ref.last, tgt, tgt.first, tgt.last, targetOf);
  }
  for (size_t i = ref.last; i < targetOf.size(); ++i) targetOf[i] = tgt.last;
  return targetOf;
}

size_t soundIn(const Side& s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from; i < to && i < s.sound.size(); ++i) n += s.sound[i];
  return n;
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
    // A word begins and ends on sound, and never before the one before it ends.
    size_t s = a, e = b;
    while (s < e && s < tgt.sound.size() && !tgt.sound[s]) ++s;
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
