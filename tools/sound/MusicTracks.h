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

  // One loop of the track: the reverb and the notes that ring past the loop point are folded
  // back onto its start, so playing it again and again has no seam.
  static AudioBuffer render(const Style& style);

  // The short silent track that keeps the audio device awake.
  static AudioBuffer silence();
};

}  // namespace pb::sound
