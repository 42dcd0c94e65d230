// espeak-ng in synchronous mode: the synthesis callback collects samples into a buffer.
#include "Speaker.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pb::sound {

namespace {
std::vector<short>* gSink = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && gSink) gSink->insert(gSink->end(), wav, wav + count);
  return 0;
}
}  // namespace

Speaker& Speaker::instance() {
  static Speaker speaker;
  return speaker;
}

bool Speaker::initialise(std::string& error) {
  if (_rate > 0) return true;
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) {
    error = "espeak-ng could not be initialised (is espeak-ng-data installed?)";
    return false;
  }
  espeak_SetSynthCallback(collect);
  _rate = rate;
  return true;
}

AudioBuffer Speaker::speak(const std::string& text, const std::string& voice, int wordsPerMinute,
                           std::string& error) {
  AudioBuffer out;
  if (!initialise(error)) return out;
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
    error = "espeak-ng has no voice \"" + voice + "\"";
    return out;
  }
  espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);

  // The library draws its noise (breath, fricatives) from the C library's rand(); reseeding it
  // per line makes a line sound the same whichever lines a worker spoke before it.
  std::srand(1);
  std::vector<short> pcm;
  gSink = &pcm;
  const espeak_ERROR rc =
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  gSink = nullptr;
  if (rc != EE_OK) {
    error = "espeak-ng failed to speak the text";
    return out;
  }

  // espeak pads each utterance with silence; trim it so the pace of the story is ours to set.
  const short threshold = 200;
  auto loud = [&](short s) { return std::abs(static_cast<int>(s)) > threshold; };
  auto first = std::find_if(pcm.begin(), pcm.end(), loud);
  auto last = std::find_if(pcm.rbegin(), pcm.rend(), loud).base();
  if (first >= last) {
    error = "espeak-ng produced no audible speech";
    return out;
  }
  // Keep a margin, so the soft start of a fricative or the fade of a vowel is not cut.
  const long margin = _rate / 40;
  first -= std::min<long>(margin, first - pcm.begin());
  last += std::min<long>(margin, pcm.end() - last);
  out.rate = _rate;
  out.channels = 1;
  out.samples.reserve(static_cast<size_t>(last - first));
  for (auto it = first; it != last; ++it) out.samples.push_back(static_cast<float>(*it) / 32768.0f);
  return out;
}

}  // namespace pb::sound
