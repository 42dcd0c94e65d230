// Hands out the file's samples up to the clock's present, then silence.
#include "runtime/record/FileMicrophone.h"

#include <cmath>

#include "runtime/storage/BoundedFile.h"

namespace pb::runtime {

namespace {

// The harness's files are a line each; a few minutes of CD-rate sound at most.
constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;

}  // namespace

FileMicrophone::FileMicrophone(std::string path, std::function<double()> now)
    : path_(std::move(path)), now_(std::move(now)) {}

bool FileMicrophone::start(std::string& why) {
  stop();
  lost_ = false;
  if (path_.empty()) {
    why = "no microphone";
    return false;
  }
  std::string bytes;
  FileReadResult read = readBoundedFile(path_, kMaxFileBytes, bytes);
  if (!read.ok()) {
    why = "the microphone file " + path_ + ": " + read.why;
    return false;
  }
  if (!decodeWav(bytes, sound_, why)) {
    why = "the microphone file " + path_ + ": " + why;
    return false;
  }
  startedAt_ = now_();
  delivered_ = 0;
  started_ = true;
  return true;
}

void FileMicrophone::stop() {
  started_ = false;
}

void FileMicrophone::take(std::vector<std::int16_t>& out) {
  if (!started_ || lost_) return;
  const double heard = std::max(0.0, now_() - startedAt_);
  const auto due = static_cast<std::size_t>(std::floor(heard * sound_.rate));
  for (; delivered_ < due; ++delivered_)
    out.push_back(delivered_ < sound_.samples.size() ? sound_.samples[delivered_] : std::int16_t{0});
}

}  // namespace pb::runtime
