// The sound-service fixture: temporary content, MP3 tones through libsndfile, the main loop's
// order of audio, completions and scheduler.
#include "app/support/AudioFixture.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "app/SO.h"
#include "runtime/support/TempDir.h"

namespace pb::test {

namespace fs = std::filesystem;

// The "silence" tone is written before Main exists, so it is on disk when the service starts. The
// services are filled in before Main is built from them, and the settings store follows. The sound
// service itself is left to start(), so a test can first write its own tones and settings.
AudioFixture::AudioFixture() {
  contentDir = runtime::test::makeTempFolder("pb-audio-") + "/";
  fs::create_directories(contentDir + "sounds");
  fs::create_directories(contentDir + "music");
  // Short, so the keep-alive loop visibly goes round during a test.
  writeMusic("silence", 1.0);

  services.log = &capture.log();
  services.queue = &queue;
  services.mixer = &mixer;
  services.records = &store;
  services.freeJuggler = &freeJuggler;
  services.engineJuggler = &engineJuggler;
  services.contentDir = contentDir;
  main = std::make_unique<Main>(services);
  main->so = std::make_unique<SO>(store, capture.log());
}

AudioFixture::~AudioFixture() {
  // Main goes first, ahead of the folder and of the mixer, queue and schedulers whose addresses it
  // was given.
  main.reset();
  // With an error code remove_all reports a failed removal instead of throwing, which in a
  // destructor would end the whole test program.
  std::error_code ec;
  if (!contentDir.empty()) fs::remove_all(contentDir, ec);
}

void AudioFixture::writeTone(const std::string& folder, const std::string& name, double seconds) {
  const int rate = 44100;
  std::string path = contentDir + folder + "/" + name + ".mp3";
  // A name may itself hold a folder, as in "a/b", so the parent is taken from the full path.
  fs::create_directories(fs::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  // Half a second gives 22050 frames.
  auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> data(frames);
  for (std::size_t i = 0; i < frames; ++i)
    data[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * i / rate));
  sf_count_t written = sf_writef_float(f, data.data(), static_cast<sf_count_t>(frames));
  // The file is closed before the frame count is checked, because a failed ASSERT returns at once
  // and would leave it open.
  EXPECT_EQ(sf_close(f), 0);
  ASSERT_EQ(written, static_cast<sf_count_t>(frames)) << path;
}

Audio& AudioFixture::start() {
  main->audio = std::make_shared<Audio>(main.get());
  settle();
  return *main->audio;
}

void AudioFixture::setSetting(const std::string& key, bool value) {
  main->so->write(key, value);
}

void AudioFixture::settle() {
  // A delivered callback may ask for another load, so waiting and draining repeat until both
  // counts are zero. The limit of 100 rounds ends a chain that keeps feeding itself.
  for (int i = 0; i < 100 && (mixer.pendingLoads() > 0 || queue.pending() > 0); ++i) {
    ASSERT_TRUE(mixer.waitForLoads(20000));
    queue.drain();
  }
}

void AudioFixture::run(double seconds) {
  const double step = 1.0 / 60;
  // Time is rounded to whole steps: 0.5 s makes 30, and 0.01 s (0.6 of a step) makes one.
  for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) {
    mixer.advance(step);
    queue.drain();
    freeJuggler.advanceTime(step);
  }
}

std::vector<nlohmann::json> AudioFixture::plays(const std::string& tag) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : capture.ofKind("sound")) {
    // The empty defaults let entries lacking either field be passed over instead of throwing.
    if (e.value("op", "") == "play" && e.value("channel", "") == tag) {
      out.push_back(e);
    }
  }
  return out;
}

}  // namespace pb::test
