// espeak-ng in synchronous mode: the synthesis callback collects samples and word events.
#include "Speaker.h"

#include <espeak-ng/speak_lib.h>

#include <cstdlib>

namespace pb::sound {

namespace {
Utterance* gSink = nullptr;

int collect(short* wav, int count, espeak_EVENT* events) {
  if (!gSink) return 0;
  if (wav && count > 0) gSink->samples.insert(gSink->samples.end(), wav, wav + count);
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_WORD || e->text_position < 1) continue;
    gSink->words.push_back({static_cast<size_t>(e->text_position - 1), static_cast<size_t>(e->length),
                            static_cast<size_t>(e->sample)});
  }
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

bool Speaker::select(const VoiceSettings& voice, std::string& error) {
  if (!initialise(error)) return false;
  if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) {
    error = "espeak-ng has no voice \"" + voice.name + "\"";
    return false;
  }
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakRANGE, voice.range, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  // Punctuation shapes the melody and the pauses; it is never read out.
  espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
  return true;
}

Utterance Speaker::speak(const std::string& ssml, const VoiceSettings& voice, int wordsPerMinute, int wordGap,
                         std::string& error) {
  Utterance out;
  if (!select(voice, error)) return out;
  espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
  espeak_SetParameter(espeakWORDGAP, wordGap, 0);
  out.rate = _rate;
  // The library draws its noise (breath, fricatives) from the C library's rand(); reseeding it
  // per utterance makes a line sound the same whichever lines were spoken before it.
  std::srand(1);
  gSink = &out;
  const espeak_ERROR rc = espeak_Synth(ssml.c_str(), ssml.size() + 1, 0, POS_CHARACTER, 0,
                                       espeakCHARS_UTF8 | espeakSSML, nullptr, nullptr);
  espeak_Synchronize();
  gSink = nullptr;
  if (rc != EE_OK) {
    error = "espeak-ng failed to speak the text";
    out.samples.clear();
  }
  return out;
}

std::string Speaker::phonemes(const std::string& text, const VoiceSettings& voice, std::string& error) {
  if (!select(voice, error)) return {};
  std::string out;
  const void* p = text.c_str();
  while (p) {
    const char* clause = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
    if (!clause) break;
    if (!out.empty()) out += ' ';
    out += clause;
  }
  return out;
}

}  // namespace pb::sound
