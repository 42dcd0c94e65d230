// The mixer on a real audio device: SDL's audio callback pulls 44.1 kHz stereo float from the
// mixing core. Positions advance in device blocks (512 frames, about 12 ms).
#pragma once

#include <SDL.h>

#include <string>

#include "runtime/sound/SoundMixerBase.h"

namespace pb::runtime {

class SdlSoundMixer : public SoundMixerBase {
 public:
  SdlSoundMixer(EventLog& log, MainThreadQueue& queue);
  ~SdlSoundMixer() override;

  // Opens the default output device and starts it; false (reason in error()) when there is
  // none. Without a device nothing plays and no channel ever completes.
  bool open();
  const std::string& error() const { return error_; }
  bool isOpen() const { return device_ != 0; }

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int len);
  void close();

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::string error_;
};

}  // namespace pb::runtime
