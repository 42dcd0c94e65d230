// Channel mixing for the sound mixers.
#include "runtime/sound/MixerCore.h"

#include <algorithm>
#include <cmath>

namespace pb::runtime {

// Sums the channels into stereo float blocks; one mutex guards the channel and finished lists for
// the control calls and mix(). start() adds a channel, mix() advances it and, at its end, moves it
// to finished_ and raises finishedWaiting_, and takeFinished() drains that list and lowers the
// flag under the same lock. Channels removed by stop() or stopAll() bypass finished_, so they are
// not reported as finished.
void MixerCore::takeFinished(std::vector<Finished>& out) {
  std::lock_guard lock(mutex_);
  for (auto& f : finished_) out.push_back(std::move(f));
  finished_.clear();  // keeps its room
  finishedWaiting_.store(false, std::memory_order_release);
}

void MixerCore::start(Id id, std::shared_ptr<const SoundBuffer> buffer, double startMs, float volume,
                      int loops) {
  if (!buffer) return;
  Channel ch;
  ch.id = id;
  // Milliseconds become a frame index: 250 ms gives frame 11025. A negative start counts as 0, and
  // one past the end is cut to the sound's length.
  auto frame = static_cast<std::int64_t>(std::llround(std::max(0.0, startMs) * kRate / 1000.0));
  ch.cursor = std::min(frame, buffer->frames());
  // Starting with applied equal to volume keeps the first block from ramping down from the default
  // of 1.
  ch.volume = ch.applied = std::clamp(volume, 0.0f, 1.0f);
  ch.loopsLeft = loops;
  ch.buffer = std::move(buffer);
  std::lock_guard lock(mutex_);
  channels_.push_back(std::move(ch));
  // Covers the worst case, every channel ending before the next takeFinished(): with 2 waiting and
  // 3 in the mixer, room for 5. Moving a channel from one list to the other leaves that sum
  // unchanged.
  finished_.reserve(finished_.size() + channels_.size());
}

MixerCore::Channel* MixerCore::find(Id id) {
  for (auto& ch : channels_)
    if (ch.id == id) return &ch;
  return nullptr;
}

const MixerCore::Channel* MixerCore::find(Id id) const {
  for (auto& ch : channels_)
    if (ch.id == id) return &ch;
  return nullptr;
}

bool MixerCore::stop(Id id) {
  std::shared_ptr<const SoundBuffer> released;  // freed outside the lock
  std::lock_guard lock(mutex_);
  auto it = std::find_if(channels_.begin(), channels_.end(), [id](const Channel& c) { return c.id == id; });
  if (it == channels_.end()) return false;
  released = std::move(it->buffer);
  channels_.erase(it);
  return true;
}

bool MixerCore::setVolume(Id id, float volume) {
  std::lock_guard lock(mutex_);
  Channel* ch = find(id);
  if (ch) ch->volume = std::clamp(volume, 0.0f, 1.0f);
  return ch != nullptr;
}

bool MixerCore::pause(Id id) {
  std::lock_guard lock(mutex_);
  Channel* ch = find(id);
  if (ch) ch->paused = true;
  return ch != nullptr;
}

bool MixerCore::resume(Id id) {
  std::lock_guard lock(mutex_);
  Channel* ch = find(id);
  if (ch) ch->paused = false;
  return ch != nullptr;
}

std::optional<double> MixerCore::positionMs(Id id) const {
  std::lock_guard lock(mutex_);
  const Channel* ch = find(id);
  if (!ch) return std::nullopt;
  return static_cast<double>(ch->cursor) * 1000.0 / kRate;
}

std::optional<float> MixerCore::volume(Id id) const {
  std::lock_guard lock(mutex_);
  const Channel* ch = find(id);
  if (!ch) return std::nullopt;
  return ch->volume;
}

bool MixerCore::isPaused(Id id) const {
  std::lock_guard lock(mutex_);
  const Channel* ch = find(id);
  return ch && (ch->paused || ch->held);
}

bool MixerCore::contains(Id id) const {
  std::lock_guard lock(mutex_);
  return find(id) != nullptr;
}

std::size_t MixerCore::channelCount() const {
  std::lock_guard lock(mutex_);
  return channels_.size();
}

std::vector<MixerCore::Id> MixerCore::stopAll() {
  // Declared before the lock, so the sounds are released only after the mutex is unlocked and
  // mix() need not wait for that.
  std::vector<Channel> removed;
  std::vector<Id> ids;
  std::lock_guard lock(mutex_);
  for (auto& ch : channels_) ids.push_back(ch.id);
  removed.swap(channels_);
  return ids;
}

void MixerCore::pauseAll() {
  std::lock_guard lock(mutex_);
  for (auto& ch : channels_) ch.held = true;
}

void MixerCore::resumeAll() {
  std::lock_guard lock(mutex_);
  for (auto& ch : channels_) ch.held = false;
}

// Adds one channel into `out`; true when it has played to its end.
bool MixerCore::mixChannel(Channel& ch, float* out, int frames) {
  const SoundBuffer& buf = *ch.buffer;
  const std::int64_t total = buf.frames();
  // The gain moves linearly and lands on the target at the block's last frame: from 1 to 0 over
  // 512 frames, the first gets 511/512 and the last 0.
  const float v0 = ch.applied, dv = (ch.volume - ch.applied) / static_cast<float>(frames);
  constexpr float kScale = 1.0f / 32768.0f;
  int written = 0;
  while (written < frames) {
    if (ch.cursor >= total) {
      // The total == 0 test keeps an empty sound with loops left from spinning here forever. A
      // negative loopsLeft is not counted down, so it repeats without end.
      if (ch.loopsLeft == 0 || total == 0) break;
      if (ch.loopsLeft > 0) --ch.loopsLeft;
      ch.cursor = 0;
    }
    // Runs to the end of the sound or the block, whichever is nearer: at frame 44000 of 44100, a
    // 512-frame block takes 100 frames, then 412 from the start if a loop is left.
    const int n = static_cast<int>(std::min<std::int64_t>(total - ch.cursor, frames - written));
    const std::int16_t* src = buf.samples.data() + ch.cursor * buf.channels;
    float* dst = out + written * kOutputChannels;
    for (int i = 0; i < n; ++i) {
      const float g = (v0 + dv * static_cast<float>(written + i + 1)) * kScale;
      const float l = src[i * buf.channels];
      const float r = buf.channels == 2 ? src[i * 2 + 1] : l;
      dst[i * 2] += l * g;
      dst[i * 2 + 1] += r * g;
    }
    ch.cursor += n;
    written += n;
  }
  ch.applied = ch.volume;
  return ch.cursor >= total && ch.loopsLeft == 0;
}

void MixerCore::mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kOutputChannels, 0.0f);
  if (frames <= 0) return;
  {
    std::lock_guard lock(mutex_);
    bool finishedAny = false;
    for (auto it = channels_.begin(); it != channels_.end();) {
      // A skipped channel keeps its cursor and applied gain, so a volume set while it is paused
      // ramps in after it resumes.
      if (it->paused || it->held || !mixChannel(*it, out, frames)) {
        ++it;
        continue;
      }
      // Within the room start() reserved: no allocation, and the sound is not freed here.
      finished_.push_back({it->id, std::move(it->buffer)});
      it = channels_.erase(it);
      finishedAny = true;
    }
    if (finishedAny) finishedWaiting_.store(true, std::memory_order_release);
  }
  // Clipping waits until all channels are summed, and needs no lock because it touches only the
  // caller's block.
  for (int i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace pb::runtime
