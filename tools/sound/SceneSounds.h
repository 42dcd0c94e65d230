// The story's scene sounds, synthesised: rain with thunder rumble, two title jingles, barks, a
// thud, thunder, a wolf's howl, cracking and a fireball's whoosh.
#pragma once

#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace pb::sound {

class SceneSounds {
 public:
  // Every scene sound by its name under the sounds folder without extension ("book1/storm").
  static const std::vector<std::string>& names();

  // The sound of that name; empty for an unknown name.
  static AudioBuffer render(const std::string& name);
};

}  // namespace pb::sound
