// The system's default microphone through SDL's audio capture: on the desktops the sound
// system's input, in the browser the page's microphone (the browser asks the person first).
#pragma once

#include <SDL.h>

#include <mutex>

#include "runtime/record/Microphone.h"

namespace pb::runtime {

class EventLog;

class SdlMicrophone : public Microphone {
 public:
  explicit SdlMicrophone(EventLog& log);
  ~SdlMicrophone() override;
  SdlMicrophone(const SdlMicrophone&) = delete;
  SdlMicrophone& operator=(const SdlMicrophone&) = delete;

  bool start(std::string& why) override;
  void stop() override;
  void take(std::vector<std::int16_t>& out) override;
  int rate() const override { return rate_; }
  bool lost() const override;

 private:
  static void onCapture(void* self, Uint8* stream, int bytes);

  EventLog& log_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;  // this object started SDL's audio and stops it again
  int rate_ = 0;
  // Filled by SDL's audio thread without allocating (a fixed second of room, older samples
  // dropped when the main thread falls that far behind), emptied by `take`.
  std::mutex mutex_;
  std::vector<std::int16_t> ring_;
  std::size_t head_ = 0, count_ = 0;
};

}  // namespace pb::runtime
