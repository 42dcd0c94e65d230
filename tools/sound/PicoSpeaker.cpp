// Pico takes its text in pieces as its input buffer has room and hands the speech back in small
// blocks, one step of work per call, until it has nothing left.
#include "PicoSpeaker.h"

#include <picoapi.h>

#include <cstdlib>
#include <filesystem>

namespace pb::sound {

namespace {

constexpr size_t kMemory = 4 * 1024 * 1024;  // the library's working area: two voices' lingware fit
constexpr const char* kVoiceName = "narrator";

// Only reinterprets the string's own buffer and copies nothing, so the pointer is good only while
// that string lives unchanged.
const pico_Char* chars(const std::string& s) {
  return reinterpret_cast<const pico_Char*>(s.c_str());
}

}  // namespace

// Everything one open voice needs. The null handles and the false flag record how far opening got,
// which is how close() knows what there is to undo. The handles belong to a system that works
// inside memory, so memory has to outlive them.
struct PicoSpeaker::Library {
  std::vector<char> memory = std::vector<char>(kMemory);
  pico_System system = nullptr;
  pico_Resource text = nullptr, signal = nullptr;
  pico_Engine engine = nullptr;
  bool voiceDefined = false;
};

PicoSpeaker& PicoSpeaker::instance() {
  static PicoSpeaker speaker;
  return speaker;
}

PicoSpeaker::~PicoSpeaker() {
  close();
}

// A variable that is set but empty counts as unset.
std::string PicoSpeaker::lingwareDir() {
  const char* dir = std::getenv("PICO_LANG_DIR");
  return dir && *dir ? dir : "/usr/share/pico/lang";
}

// Undoes open() in reverse order: the engine uses the voice, the voice names the resources, and
// all of them live in the system. Each step is skipped if its part was never made, so open() can
// call this after failing halfway.
void PicoSpeaker::close() {
  if (!_lib) return;
  Library& l = *_lib;
  if (l.engine) pico_disposeEngine(l.system, &l.engine);
  if (l.voiceDefined) pico_releaseVoiceDefinition(l.system, chars(kVoiceName));
  if (l.signal) pico_unloadResource(l.system, &l.signal);
  if (l.text) pico_unloadResource(l.system, &l.text);
  if (l.system) pico_terminate(&l.system);
  _lib.reset();
  _voice.clear();
}

// Keeps the loaded voice when the same one is asked for again; any other voice closes the old one
// first and loads from scratch.
bool PicoSpeaker::open(const PicoVoice& voice, std::string& error) {
  const std::string name = voice.language + "/" + voice.speaker;
  if (_lib && _voice == name) return true;
  close();
  _lib = std::make_unique<Library>();
  Library& l = *_lib;
  // The status text must be fetched before close(), which ends the system that supplies it; with
  // no system the zeroed message stays empty.
  auto fail = [&](const std::string& what, pico_Status status) {
    pico_Retstring message{};
    if (l.system) pico_getSystemStatusMessage(l.system, status, message);
    error = "Pico: " + what + " (" + std::to_string(status) + " " + message + ")";
    close();
    return false;
  };
  pico_Status rc = pico_initialize(l.memory.data(), static_cast<pico_Uint32>(l.memory.size()), &l.system);
  if (rc != PICO_OK) return fail("cannot initialise the library", rc);
  const std::filesystem::path dir = lingwareDir();
  const std::string textFile = (dir / (voice.language + "_ta.bin")).string();
  const std::string signalFile = (dir / (voice.language + "_" + voice.speaker + "_sg.bin")).string();
  for (const std::string& f : {textFile, signalFile}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f, ec)) {
      error = "Pico: no lingware " + f + " (is libttspico-data installed?)";
      close();
      return false;
    }
  }
  if ((rc = pico_loadResource(l.system, chars(textFile), &l.text)) != PICO_OK)
    return fail("cannot load " + textFile, rc);
  if ((rc = pico_loadResource(l.system, chars(signalFile), &l.signal)) != PICO_OK)
    return fail("cannot load " + signalFile, rc);
  // A voice definition refers to resources by the names the library reports for them, not by their
  // file paths.
  pico_Retstring textName{}, signalName{};
  pico_getResourceName(l.system, l.text, textName);
  pico_getResourceName(l.system, l.signal, signalName);
  if ((rc = pico_createVoiceDefinition(l.system, chars(kVoiceName))) != PICO_OK)
    return fail("cannot define the voice", rc);
  // Set at once, so that a failure in the steps below still releases the definition.
  l.voiceDefined = true;
  if ((rc = pico_addResourceToVoiceDefinition(l.system, chars(kVoiceName), chars(textName))) != PICO_OK ||
      (rc = pico_addResourceToVoiceDefinition(l.system, chars(kVoiceName), chars(signalName))) != PICO_OK)
    return fail("cannot add the lingware to the voice", rc);
  if ((rc = pico_newEngine(l.system, chars(kVoiceName), &l.engine)) != PICO_OK)
    return fail("cannot start an engine", rc);
  _voice = name;
  return true;
}

std::vector<short> PicoSpeaker::speak(const std::string& text, const PicoVoice& voice, int speedLevel,
                                      std::string& error) {
  std::vector<short> out;
  if (!open(voice, error)) return out;
  const std::string input = "<speed level=\"" + std::to_string(speedLevel) + "\">" + text + "</speed>";
  // The closing NUL ends the input, so the last sentence is spoken without waiting for more.
  std::vector<pico_Char> bytes(input.begin(), input.end());
  bytes.push_back(0);
  size_t at = 0;
  short block[1024];
  while (at < bytes.size()) {
    pico_Int16 put = 0;
    // The count is passed as a 16-bit integer, hence the cap: 10000 bytes are offered as 4096,
    // 4096 and 1808 if each piece is taken whole.
    const size_t piece = std::min<size_t>(bytes.size() - at, 4096);
    pico_Status rc = pico_putTextUtf8(_lib->engine, bytes.data() + at, static_cast<pico_Int16>(piece), &put);
    if (rc != PICO_OK) {
      error = "Pico cannot take the text (" + std::to_string(rc) + ")";
      // The engine stays open for the next call, so what is left of this text is cleared out of
      // it.
      pico_resetEngine(_lib->engine, PICO_RESET_FULL);
      return {};
    }
    // The engine may take less than it was offered; the rest is offered again once the loop below
    // has drained its speech.
    at += static_cast<size_t>(put);
    // Busy means more steps are due on the text already taken, idle that the engine wants more;
    // any other status is an error.
    do {
      pico_Int16 got = 0, type = 0;
      rc = pico_getData(_lib->engine, block, sizeof block, &got, &type);
      if (rc != PICO_STEP_BUSY && rc != PICO_STEP_IDLE) {
        error = "Pico failed while speaking (" + std::to_string(rc) + ")";
        pico_resetEngine(_lib->engine, PICO_RESET_FULL);
        return {};
      }
      // got counts bytes and a sample is two, so 64 bytes add 32 samples; a step that yields
      // nothing adds none.
      out.insert(out.end(), block, block + got / 2);
    } while (rc == PICO_STEP_BUSY);
  }
  return out;
}

}  // namespace pb::sound
