// Cuts the silence before the first sound and after the last of a take, keeping a short margin
// so the first consonant's onset and the last word's fall are not clipped.
#pragma once

#include "runtime/record/WavFile.h"

namespace pb::runtime {

// The part of `sound` from a little before its first 10 ms frame of voice to a little after its
// last, where voice is a frame within 40 dB of the loudest one and above -55 dB of full scale
// (a room's hum stays below both). Empty when no frame is voice.
PcmMono trimSilence(const PcmMono& sound);

}  // namespace pb::runtime
