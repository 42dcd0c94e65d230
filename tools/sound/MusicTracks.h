// The application's music: the home-screen theme and one loop per story, each a style of the
// composer, rendered with reverb into a seamless stereo loop.
#pragma once

#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "Composer.h"

namespace pb::sound {

class MusicTracks {
 public:
  // Every track by its file name without extension ("realmoffantasy", "book1" ... "book6").
  static const std::vector<Style>& styles();

  // One pass of the track, ending in a short fade to silence after its last notes have rung.
  static AudioBuffer render(const Style& style);

  // The short silent track that keeps the audio device awake.
  static AudioBuffer silence();
};

}  // namespace pb::sound
