// SDL audio output for the mixer.
#include "runtime/sound/SdlSoundMixer.h"

#include "runtime/core/EventLog.h"
#include "runtime/os/System.h"

namespace pb::runtime {

// Plays the mixing core on an SDL audio device. open() initialises the audio subsystem, opens the
// device and unpauses it; SDL then calls callback() from its own thread, which has core_ fill each
// block. close() undoes this in reverse order, and the destructor calls it while core_ still
// exists.
SdlSoundMixer::SdlSoundMixer(EventLog& log, MainThreadQueue& queue) : SoundMixerBase(log, queue) {}

SdlSoundMixer::~SdlSoundMixer() {
  close();
}

bool SdlSoundMixer::open() {
  if (device_) return true;
  // The subsystem stays initialised when opening the device fails, so a later open() retries only
  // the device.
  if (!subsystem_) {
    os::quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = std::string("audio: ") + SDL_GetError();
      log_.trace("SdlSoundMixer: " + error_);
      return false;
    }
    subsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = MixerCore::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = MixerCore::kOutputChannels;
  want.samples = 512;
  want.callback = &SdlSoundMixer::callback;
  want.userdata = this;
  // No allowed changes: SDL converts to whatever the hardware takes, the core always mixes
  // 44.1 kHz stereo float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    error_ = std::string("audio device: ") + SDL_GetError();
    log_.trace("SdlSoundMixer: " + error_);
    return false;
  }
  // SDL opens devices paused; the callback begins to be called for sound only after this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSoundMixer::close() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SDLCALL SdlSoundMixer::callback(void* self, Uint8* stream, int len) {
  auto* mixer = static_cast<SdlSoundMixer*>(self);
  // len is in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
  int frames = len / static_cast<int>(sizeof(float) * MixerCore::kOutputChannels);
  mixer->core_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace pb::runtime
