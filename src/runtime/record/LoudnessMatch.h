// Brings a parent's take to the loudness of the built-in narrator, so the music's ducking and
// the scene sounds stand to the voice as they do for the built-in line.
#pragma once

#include <vector>

#include "runtime/record/WavFile.h"

namespace pb::runtime {

// The level of a voice, dB of full scale: the mean power of its 10 ms frames within 30 dB of the
// loudest one, so pauses between words do not count. -120 for silence.
double speechLevelDb(const std::vector<float>& samples, int rate);

// `take` scaled to `targetDb` (its speech level), held below 0.95 of full scale at its peak;
// the gain is at most 30 dB, so a take of room noise is not blown up into a roar.
PcmMono matchLoudness(const PcmMono& take, double targetDb);

std::vector<float> toFloat(const std::vector<std::int16_t>& samples);

}  // namespace pb::runtime
