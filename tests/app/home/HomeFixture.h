// A main object with just what the home screen's decorations and rows need: the settings
// store, the two schedulers and the fonts. No renderer and no atlases, so pictures are empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/EmbeddedAssets.h"
#include "app/Main.h"
#include "app/SO.h"
#include "engine/anim/Juggler.h"
#include "engine/text/FontRegistry.h"
#include "runtime/host/Services.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/LogCapture.h"

namespace pb::test {

class HomeFixture : public ::testing::Test {
 protected:
  HomeFixture() {
    // Labels measure their text with the embedded fonts.
    EmbeddedAssets::registerFonts(engine::FontRegistry::shared(), capture.log());
    services.log = &capture.log();
    services.records = &store;
    services.engineJuggler = &engineJuggler;
    services.freeJuggler = &freeJuggler;
    main = std::make_unique<Main>(services);
    main->so = std::make_unique<SO>(store, capture.log());
  }
  // Advances the engine scheduler in frames of 1/60 s.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engineJuggler.advanceTime(1.0 / 60);
  }

  runtime::test::LogCapture capture;
  runtime::MemoryRecordStore store{capture.log()};
  engine::Juggler engineJuggler;
  engine::Juggler freeJuggler;
  runtime::Services services;
  std::unique_ptr<Main> main;
};

}  // namespace pb::test
