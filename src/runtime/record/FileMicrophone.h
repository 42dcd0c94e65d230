// The harness's microphone: a WAV file heard as if spoken into a microphone, on the
// application's clock, so a headless run records at the pace a person would. After the file's
// end it hears silence, as a microphone in a quiet room does. Without a file it is a device with
// no microphone; `loseDevice` makes it go away mid-line.
#pragma once

#include <functional>

#include "runtime/record/Microphone.h"
#include "runtime/record/WavFile.h"

namespace pb::runtime {

class FileMicrophone : public Microphone {
 public:
  // `now` is the application's clock in seconds. An empty path is no microphone.
  FileMicrophone(std::string path, std::function<double()> now);

  // The file heard from the next start on (the harness changes it between lines).
  void setFile(std::string path) { path_ = std::move(path); }
  void loseDevice() { lost_ = started_; }

  bool start(std::string& why) override;
  void stop() override;
  void take(std::vector<std::int16_t>& out) override;
  int rate() const override { return sound_.rate; }
  bool lost() const override { return lost_; }

 private:
  std::string path_;
  std::function<double()> now_;
  PcmMono sound_;
  double startedAt_ = 0;
  std::size_t delivered_ = 0;
  bool started_ = false;
  bool lost_ = false;
};

}  // namespace pb::runtime
