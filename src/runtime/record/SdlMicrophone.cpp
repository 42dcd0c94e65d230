// SDL capture: 16-bit mono at a speech rate, converted by SDL from whatever the device gives.
#include "runtime/record/SdlMicrophone.h"

#include <cstring>

#include "runtime/core/EventLog.h"

namespace pb::runtime {

namespace {

// Enough for speech and its consonants; a minute of it stays under 3 MB.
constexpr int kCaptureRate = 22050;

}  // namespace

SdlMicrophone::SdlMicrophone(EventLog& log) : log_(log) {}

SdlMicrophone::~SdlMicrophone() {
  // The audio callback holds a pointer to this object, so the device must be closed before the
  // ring and mutex are destroyed.
  stop();
}

bool SdlMicrophone::start(std::string& why) {
  // Makes a second start a clean restart, and gives back a sound system that an earlier failed
  // start had brought up.
  stop();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = std::string("no sound system: ") + SDL_GetError();
      return false;
    }
    subsystem_ = true;
  }
  // SDL may return -1 when it cannot list the devices; only a definite 0 is refused here, and
  // otherwise opening decides.
  if (SDL_GetNumAudioDevices(1) == 0) {
    why = "no microphone";
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kCaptureRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlMicrophone::onCapture;
  want.userdata = this;
  SDL_AudioSpec have{};
  {
    // The ring gets its size before the device opens, because onCapture takes positions modulo
    // that size and must not allocate.
    std::lock_guard lock(mutex_);
    ring_.assign(static_cast<std::size_t>(kCaptureRate), 0);
    head_ = count_ = 0;
  }
  // The final 0 allows no changes to the format, so SDL converts to the requested rate and the
  // ring holds one second.
  device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (device_ == 0) {
    why = std::string("the microphone cannot be opened: ") + SDL_GetError();
    return false;
  }
  rate_ = have.freq;
  log_.trace("SdlMicrophone: capturing at " + std::to_string(rate_) + " Hz");
  // SDL opens devices paused; capture begins only with this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlMicrophone::stop() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlMicrophone::onCapture(void* self, Uint8* stream, int bytes) {
  auto& mic = *static_cast<SdlMicrophone*>(self);
  const auto* in = reinterpret_cast<const std::int16_t*>(stream);
  const std::size_t n = static_cast<std::size_t>(bytes) / 2;
  std::lock_guard lock(mic.mutex_);
  const std::size_t size = mic.ring_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Writes just past the newest sample. With size 4, head 1 and count 4 the slot is 1, the
    // oldest sample, so the head then moves to 2.
    mic.ring_[(mic.head_ + mic.count_) % size] = in[i];
    if (mic.count_ < size) {
      ++mic.count_;
    } else {
      mic.head_ = (mic.head_ + 1) % size;
    }
  }
}

void SdlMicrophone::take(std::vector<std::int16_t>& out) {
  std::lock_guard lock(mutex_);
  // Before the first start the ring is empty; count_ is then 0 and the modulo below is skipped.
  const std::size_t size = ring_.size();
  for (std::size_t i = 0; i < count_; ++i) out.push_back(ring_[(head_ + i) % size]);
  head_ = size ? (head_ + count_) % size : 0;
  count_ = 0;
}

bool SdlMicrophone::lost() const {
  // SDL marks an opened device that went away as stopped.
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

}  // namespace pb::runtime
