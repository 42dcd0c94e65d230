// Ducking scene sounds and effects under the narrator. Their own volumes (asked for, or faded by
// a stop) stay as the callers set them; the duck multiplies them on their way to the mixer, so
// a channel started, resumed or stopped during a ramp lands on the right level. The ramps are
// linear in decibels and applied at every step of the free scheduler, which the mixer smooths
// further over each of its blocks: no step is heard.
#include <algorithm>
#include <cmath>

#include "app/utils/Audio.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

namespace {
// A scene sound at volume 1 is as loud as the narrator, and at its loudest moments the music
// alone comes within 12.5 dB of the voice: 24 dB down, a scene sound adds a few tenths of a
// decibel to the music at most, so the two together stay 12 dB or more under the voice.
constexpr double kDuckDb = -24;
constexpr double kDuckDown = 0.15;  // seconds; the lines start with 0.12 s of silence
constexpr double kDuckUp = 0.3;
}  // namespace

double Audio::sceneGain() const {
  return std::pow(10.0, duck_->db / 20.0);
}

bool Audio::voiceSounds() const {
  const FileChannel& voice = file(1);
  // A line still decoding counts: the ramp is down by the time its first word sounds. A paused
  // line keeps the duck, so a resume brings nothing back at full level for a moment.
  return (voice.playing || voice.loading) && !voice.fadingOut && voice.askedVolume > 0;
}

float Audio::outputVolume(const FileChannel& ch) const {
  return static_cast<float>(ch.k == 1 ? ch.volume : ch.volume * sceneGain());
}

void Audio::updateDuck() {
  const bool want = voiceSounds();
  if (want == ducked_) return;
  ducked_ = want;
  const double to = want ? kDuckDb : 0.0;
  // A ramp that turns midway takes the share of its full time that the way back needs.
  const double share = std::abs(to - duck_->db) / -kDuckDb;
  if (!free_ || share <= 0) {
    if (free_) free_->removeTweens(duck_);
    duck_->db = to;
    applyDuck();
    return;
  }
  free_->removeTweens(duck_);
  free_->tween(duck_, (want ? kDuckDown : kDuckUp) * share, {{engine::props::field(duck_, &Duck::db), to}})
      ->setOnUpdate([this] { applyDuck(); });
}

void Audio::applyDuck() {
  if (!mixer_) return;
  for (int k = 2; k <= 3; ++k) {
    const FileChannel& ch = file(k);
    if (ch.channel) mixer_->setVolume(ch.channel, outputVolume(ch));
  }
  std::erase_if(sfxPlaying_, [this](runtime::ChannelHandle c) { return !mixer_->isPlaying(c); });
  for (runtime::ChannelHandle c : sfxPlaying_) mixer_->setVolume(c, static_cast<float>(sceneGain()));
}

}  // namespace pb
