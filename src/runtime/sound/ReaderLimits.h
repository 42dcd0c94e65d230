// Limits of the sound file readers, checked before and while decoding so that a damaged or
// hostile file costs a bounded amount of memory: a sound is decoded whole into memory, and a
// header's frame count or a long stream must not decide how much.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pb::runtime {

struct ReaderLimits {
  // The longest sound accepted; music tracks, the longest content, run a few minutes.
  static constexpr int kMaxSeconds = 10 * 60;
  // Sample rates outside this range are no sound anyone recorded.
  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;
  // Files larger than these are refused unread: ten minutes at 320 kbit/s, and of 16-bit
  // stereo PCM at 48 kHz, with room to spare.
  static constexpr std::uintmax_t kMaxMp3Bytes = 32u << 20;
  static constexpr std::uintmax_t kMaxOtherBytes = 128u << 20;

  // The most samples (all channels) a reader may hold for a stream of `rate` and `channels`.
  static std::size_t maxSamples(int rate, int channels) {
    return static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels) * kMaxSeconds;
  }
};

}  // namespace pb::runtime
