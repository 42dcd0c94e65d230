// A textbook MFCC front end at 16 kHz: pre-emphasis, a Hann window, a 512-point FFT, 26
// triangular mel bands from 100 Hz to 7.6 kHz, the log of each band and a DCT. The mean of each
// coefficient over the utterance is taken out, which removes most of what two voices (or two
// microphones) colour the same way in every sound.
#include "runtime/speech/MelCepstrum.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "runtime/speech/RateConverter.h"

namespace pb::runtime::speech {
namespace {

// Turns a recording into a row of twelve coefficients and a level for every 10 ms. melCepstrum()
// brings the samples to kRate, then takes each frame through fft(), the band sums of melBank() and
// a cosine table; a second pass picks the louder frames by their levels and subtracts their mean
// from every row. The tables are built on the first call and only read afterwards, and the working
// buffers are local, so calls share nothing that changes.
constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 16000;
// Must be a power of two for fft() and at least kWindow; the 112 places past the window are zero
// padding. One bin is 16000 / 512 = 31.25 Hz wide.
constexpr int kFft = 512;
constexpr int kWindow = 400;  // 25 ms
// Must agree with FeatureFrames::kHopSeconds: 160 / 16000 = 0.01 s.
constexpr int kHop = 160;     // 10 ms
constexpr int kBands = 26;
constexpr double kLowHz = 100, kHighHz = 7600;

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // j runs through the bit-reversed values of i, carrying from the top bit down; with n = 8, i = 1
  // gives j = 4 and i = 3 gives j = 6. The test i < j swaps each pair once, not back again.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

double mel(double hz) {
  return 2595.0 * std::log10(1.0 + hz / 700.0);
}
double hzOfMel(double m) {
  return 700.0 * (std::pow(10.0, m / 2595.0) - 1.0);
}

// Triangular weights of each band over the FFT bins 0..kFft/2.
std::vector<std::vector<double>> melBank() {
  // The edges are evenly spaced in mel, and band b uses edges b to b + 2, so each triangle peaks
  // where the next begins. The first rises from 100 Hz to about 172 and falls to about 251, which
  // takes in bins 4 to 8 (125 to 250 Hz).
  std::vector<double> edges(kBands + 2);
  for (int i = 0; i < kBands + 2; ++i)
    edges[static_cast<size_t>(i)] = hzOfMel(mel(kLowHz) + (mel(kHighHz) - mel(kLowHz)) * i / (kBands + 1));
  std::vector<std::vector<double>> bank(kBands, std::vector<double>(kFft / 2 + 1, 0.0));
  for (int b = 0; b < kBands; ++b) {
    const double lo = edges[static_cast<size_t>(b)], mid = edges[static_cast<size_t>(b) + 1],
                 hi = edges[static_cast<size_t>(b) + 2];
    for (int k = 0; k <= kFft / 2; ++k) {
      const double f = static_cast<double>(k) * kRate / kFft;
      double w = 0;
      if (f > lo && f <= mid) w = (f - lo) / (mid - lo);
      if (f > mid && f < hi) w = (hi - f) / (hi - mid);
      bank[static_cast<size_t>(b)][static_cast<size_t>(k)] = w;
    }
  }
  return bank;
}

}  // namespace

FeatureFrames melCepstrum(const std::vector<float>& samples, int rate) {
  FeatureFrames out;
  const std::vector<float> x = rate == kRate ? samples : RateConverter(rate, kRate).convert(samples);
  static const std::vector<std::vector<double>> bank = melBank();
  // The bins each band covers, so the sum skips the zeros outside its triangle.
  static const std::vector<std::pair<size_t, size_t>> edges = [] {
    std::vector<std::pair<size_t, size_t>> e;
    for (const std::vector<double>& w : bank) {
      size_t a = 0, b = w.size();
      while (a < b && w[a] == 0) ++a;
      while (b > a && w[b - 1] == 0) --b;
      e.emplace_back(a, b);
    }
    return e;
  }();
  static const std::vector<double> dct = [] {
    std::vector<double> t(static_cast<size_t>((FeatureFrames::kCoefficients + 1) * kBands));
    for (int q = 0; q <= FeatureFrames::kCoefficients; ++q)
      for (int b = 0; b < kBands; ++b)
        t[static_cast<size_t>(q * kBands + b)] = std::cos(kPi * q * (b + 0.5) / kBands);
    return t;
  }();
  static const std::vector<double> hann = [] {
    std::vector<double> w(kWindow);
    for (int i = 0; i < kWindow; ++i)
      w[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * kPi * i / (kWindow - 1));
    return w;
  }();
  const long n = static_cast<long>(x.size());
  // One second, 16000 samples, gives 101 frames: the first and last are centred on the ends of the
  // signal and read zeros beyond them.
  const long frames = n > 0 ? n / kHop + 1 : 0;
  std::vector<std::complex<double>> buf(kFft);
  std::vector<double> logBand(kBands);
  for (long f = 0; f < frames; ++f) {
    const long start = f * kHop - kWindow / 2;
    double energy = 0;
    // fft() works in place over all 512 places, while the loop below writes only 400, so the rest
    // must be cleared again.
    std::fill(buf.begin(), buf.end(), 0.0);
    for (int i = 0; i < kWindow; ++i) {
      const long at = start + i;
      const double s = at >= 0 && at < n ? x[static_cast<size_t>(at)] : 0.0;
      const double prev = at >= 1 && at - 1 < n ? x[static_cast<size_t>(at - 1)] : 0.0;
      energy += s * s;
      buf[static_cast<size_t>(i)] = (s - 0.97 * prev) * hann[static_cast<size_t>(i)];
    }
    fft(buf);
    for (int b = 0; b < kBands; ++b) {
      const std::vector<double>& w = bank[static_cast<size_t>(b)];
      double e = 0;
      for (size_t k = edges[static_cast<size_t>(b)].first; k < edges[static_cast<size_t>(b)].second; ++k)
        e += w[k] * std::norm(buf[k]);
      // The small term keeps the logarithm finite when a band holds no energy.
      logBand[static_cast<size_t>(b)] = std::log(e + 1e-10);
    }
    std::vector<float> c(FeatureFrames::kCoefficients);
    // Starting at 1 leaves the loudness out: a gain adds the same amount to every log band, and
    // each cosine row used here sums to zero.
    for (int q = 1; q <= FeatureFrames::kCoefficients; ++q) {
      double sum = 0;
      for (int b = 0; b < kBands; ++b)
        sum += logBand[static_cast<size_t>(b)] * dct[static_cast<size_t>(q * kBands + b)];
      c[static_cast<size_t>(q - 1)] = static_cast<float>(sum);
    }
    out.cepstra.push_back(std::move(c));
    // Measured on the samples before pre-emphasis and window; digital silence gives -120 dB rather
    // than minus infinity.
    out.levelDb.push_back(static_cast<float>(10.0 * std::log10(energy / kWindow + 1e-12)));
  }
  // The mean over the frames that carry sound: silence would pull it towards the noise floor.
  const float loudest =
      out.levelDb.empty() ? 0.0f : *std::max_element(out.levelDb.begin(), out.levelDb.end());
  std::vector<double> mean(FeatureFrames::kCoefficients, 0.0);
  size_t counted = 0;
  for (size_t f = 0; f < out.frames(); ++f) {
    // With the loudest frame at -20 dB, frames under -60 are left out of the mean, though it is
    // subtracted from them too.
    if (out.levelDb[f] < loudest - 40) continue;
    ++counted;
    for (int q = 0; q < FeatureFrames::kCoefficients; ++q)
      mean[static_cast<size_t>(q)] += out.cepstra[f][static_cast<size_t>(q)];
  }
  for (double& m : mean) m /= static_cast<double>(std::max<size_t>(1, counted));
  for (auto& c : out.cepstra)
    for (int q = 0; q < FeatureFrames::kCoefficients; ++q)
      c[static_cast<size_t>(q)] -= static_cast<float>(mean[static_cast<size_t>(q)]);
  return out;
}

}  // namespace pb::runtime::speech
