// A main object with just what the sound service needs: the headless mixer on virtual time,
// the free scheduler, the settings store and a temporary content folder holding MP3 tones
// written on the spot. `run` plays the main loop's part: audio, completions, then the scheduler.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/utils/Audio.h"
#include "engine/anim/Juggler.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/host/Services.h"
#include "runtime/sound/HeadlessSoundMixer.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/LogCapture.h"

namespace pb::test {

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture();
  ~AudioFixture() override;

  // Writes content/<folder>/<name>.mp3, a tone of `seconds`.
  void writeTone(const std::string& folder, const std::string& name, double seconds);
  void writeSound(const std::string& name, double seconds) { writeTone("sounds", name, seconds); }
  void writeMusic(const std::string& name, double seconds) { writeTone("music", name, seconds); }

  // Makes the service as start-up step 6 does; the settings store comes first.
  Audio& start();
  Audio& audio() { return *main->audio; }
  void setSetting(const std::string& key, bool value);

  // Lets every pending decode finish and delivers its callback, without passing time.
  void settle();
  // Passes `seconds` of virtual time in 60 steps per second.
  void run(double seconds);

  // The mixer's "play" entries of the event log for one channel tag ("music", "file1", ...).
  std::vector<nlohmann::json> plays(const std::string& tag) const;

  std::string contentDir;
  runtime::test::LogCapture capture;
  runtime::MainThreadQueue queue;
  runtime::HeadlessSoundMixer mixer{capture.log(), queue};
  runtime::MemoryRecordStore store{capture.log()};
  engine::Juggler freeJuggler;
  engine::Juggler engineJuggler;
  runtime::Services services;
  std::unique_ptr<Main> main;
};

}  // namespace pb::test
