// A stereo room reverb (Schroeder-Moorer: parallel damped combs into series all-passes), used
// to give the synthesised music and scene sounds a soft space around them.
#pragma once

#include <vector>

#include "AudioBuffer.h"

namespace pb::sound {

class Reverb {
 public:
  // room 0..1 sets the decay length, damp 0..1 the loss of high frequencies.
  Reverb(double room, double damp);

  // Adds the reverberation of the whole stereo buffer to itself at the given wet level.
  void apply(AudioBuffer& stereo, double wet);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  float runComb(Comb& c, float in);
  float runAllPass(AllPass& a, float in);

  std::vector<Comb> _combs[2];
  std::vector<AllPass> _allPasses[2];
  float _feedback;
  float _damp;
};

}  // namespace pb::sound
