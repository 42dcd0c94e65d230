// A take grows a frame at a time; the limit and a lost device end it without the caller.
#include "runtime/record/LineCapture.h"

#include <algorithm>
#include <cmath>

#include "runtime/record/SilenceTrim.h"

namespace pb::runtime {

// Records one take by pulling samples from the microphone in step() until finish(), the length
// limit or a lost device ends it. The state tells whether the microphone still runs: leaving
// Recording stops it in each case. A new start drops an earlier take first, and a failed one
// leaves the capture idle and empty.
bool LineCapture::start(std::string& why) {
  cancel();
  if (!mic_.start(why)) return false;
  take_ = {};
  take_.rate = mic_.rate();
  state_ = State::Recording;
  return true;
}

void LineCapture::step() {
  if (state_ != State::Recording) return;
  if (mic_.lost()) {
    mic_.stop();
    take_ = {};
    level_ = 0;
    state_ = State::Lost;
    return;
  }
  const std::size_t before = take_.samples.size();
  mic_.take(take_.samples);
  const auto limit = static_cast<std::size_t>(kMaxSeconds * take_.rate);
  if (take_.samples.size() >= limit) {
    // One step can overshoot, so the excess is cut: at 44100 Hz the take ends at exactly 2646000
    // samples.
    take_.samples.resize(limit);
    mic_.stop();
    state_ = State::AtLimit;
  }
  measureLevel(before);
}

void LineCapture::measureLevel(std::size_t from) {
  // The last tenth of a second, or what came in this step when that was more.
  const std::size_t window = static_cast<std::size_t>(take_.rate / 10);
  const std::size_t size = take_.samples.size();
  const std::size_t begin = std::min(from, size > window ? size - window : 0);
  if (begin >= size) return;
  double sum = 0;
  for (std::size_t i = begin; i < size; ++i) {
    const double s = take_.samples[i] / 32768.0;
    sum += s * s;
  }
  // The tiny addend keeps the logarithm finite for pure zeros; an RMS of 0.1 gives -20 dB and so a
  // level of about 0.67.
  const double db = 10 * std::log10(sum / static_cast<double>(size - begin) + 1e-12);
  level_ = std::clamp((db + 60) / 60, 0.0, 1.0);
}

PcmMono LineCapture::finish() {
  // Fetches the samples since the last frame; this step may itself end in AtLimit or Lost, hence
  // the state check after it.
  if (state_ == State::Recording) step();
  if (state_ != State::Recording && state_ != State::AtLimit) {
    cancel();
    return {};
  }
  mic_.stop();
  PcmMono trimmed = trimSilence(take_);
  take_ = {};
  level_ = 0;
  state_ = State::Idle;
  return trimmed;
}

void LineCapture::cancel() {
  if (state_ == State::Recording) mic_.stop();
  take_ = {};
  level_ = 0;
  state_ = State::Idle;
}

double LineCapture::seconds() const {
  return take_.rate > 0 ? static_cast<double>(take_.samples.size()) / take_.rate : 0;
}

}  // namespace pb::runtime
