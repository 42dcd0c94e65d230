// pb-sound: makes the narration, music and scene sounds of the content folder.
//   pb-sound --content DIR --source DIR [--jobs N] [--stories DIR] [--prompts FILE]
//            [--pronunciations FILE] [--force]
//   pb-sound --voice-samples DIR --source DIR
// Reads the story scripts from <source>/data/stories, the prompts from <source>/data/prompts.json
// and the narrator's hints from <source>/data/pronunciations.json, writes under <content>/sounds
// (each narration N.mp3 with its word timings N.words.json) and <content>/music, and skips every
// file whose inputs have not changed since it was made. With --voice-samples it writes instead a
// few lines of every language in the old and the new voice into DIR, outside the content.
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Manifest.h"
#include "Mp3Encoder.h"
#include "MusicTracks.h"
#include "Narrator.h"
#include "Pronunciations.h"
#include "SceneSounds.h"
#include "Speaker.h"
#include "StoryScripts.h"
#include "VoiceSamples.h"
#include "WorkerPool.h"

namespace fs = std::filesystem;
using namespace pb::sound;

namespace {

// Bump a version when its generator (or a constant below that shapes its output) changes what it
// makes; only those files are made again.
constexpr const char* kSpeechVersion = "speech-11";
constexpr const char* kMusicVersion = "music-9";
constexpr const char* kSceneVersion = "scene-3";

// Each rate is also part of the keys of the files made with it, so changing one is enough to have
// those files made again.
constexpr int kSpeechKbps = 56;
constexpr int kMusicKbps = 112;
constexpr int kSceneKbps = 96;

struct Options {
  std::string content, source, stories, prompts, pronunciations, voiceSamples;
  // Zero or less means one worker for each available core.
  int jobs = 0;
  bool force = false;
};

// The affinity mask counts the cores this process may run on, not those the machine has: bound to
// 2 cores of 16, it gives 2. The online count is the fallback when the mask cannot be read.
int availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

// Writes through a temporary file and a rename, so a reader never sees half a file.
bool writeBytes(const std::string& contentDir, const std::string& output, const std::string& bytes,
                std::string& error) {
  const fs::path target = fs::path(contentDir) / output;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  // The temporary file lies beside its target because a rename replaces a file in one step only
  // within one file system. The process id keeps the temporary names of parallel workers apart.
  const fs::path tmp = target.string() + ".part" + std::to_string(getpid());
  {
    // The enclosing block closes the stream before the rename, so the file is complete when it
    // takes its final name.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    // The message is built before the clean-up, because remove overwrites ec.
    error = "cannot rename " + tmp.string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool writeFile(const std::string& contentDir, const std::string& output, const AudioBuffer& sound, int kbps,
               std::string& error) {
  // An empty result means the encoding failed, with the reason in error; nothing is written then,
  // and an earlier file stays as it was.
  const std::vector<unsigned char> bytes = Mp3Encoder(kbps).encode(sound, error);
  if (bytes.empty()) return false;
  return writeBytes(contentDir, output, std::string(bytes.begin(), bytes.end()), error);
}

// "sounds/book1/1/2.mp3" -> "sounds/book1/1/2.words.json"
std::string timingsPath(const std::string& output) {
  // Cuts the last four characters whatever they are, so output must end in a three-letter
  // extension with its dot.
  return output.substr(0, output.size() - 4) + ".words.json";
}

// Everything a narration file is made from, so a change to any of it makes the line again.
std::string speechKey(const SpokenLine& line, const Pronunciations& hints) {
  const NarratorVoice& v = Narrator::voiceOf(line.language);
  std::string key = std::string(kSpeechVersion) + "|" + std::to_string(kSpeechKbps) + "|" + v.voice.name +
                    "|" + std::to_string(v.voice.pitch) + "|" + std::to_string(v.voice.range) + "|" +
                    std::to_string(v.pauses.comma) + "," + std::to_string(v.pauses.sentence) + "," +
                    std::to_string(v.pauses.dialogue) + "|" + std::to_string(v.rate) + "|" + v.pico.language +
                    "/" + v.pico.speaker + "@" + std::to_string(v.speed) + "|" +
                    std::to_string(PaceBand::kSlowest) + "-" + std::to_string(PaceBand::kFastest) + "|";
  // Only hints whose word occurs in the line enter its key, so a new hint leaves the other lines
  // up to date. The search also matches inside longer words, as "an" in "hand", which at worst
  // makes a line again without need.
  for (const auto& [word, spelling] : hints.of(line.language))
    if (line.text.find(word) != std::string::npos) key += word + "=" + spelling + ";";
  return key + "|" + line.text;
}

// One narration line and its word timings, made in this process.
bool narrate(const std::string& content, const SpokenLine& line, const Pronunciations& hints,
             std::string& error, double& seconds) {
  const Narration n = Narrator(line.language, hints.of(line.language)).narrate(line.text, error);
  if (n.sound.samples.empty()) return false;
  seconds = n.sound.seconds();
  // The sound goes first and the timings follow only if it was written; the line succeeds when
  // both files are in place.
  return writeFile(content, line.output, n.sound, kSpeechKbps, error) &&
         writeBytes(content, timingsPath(line.output), Narrator::timingsJson(n.words), error);
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      // Takes the argument after the option and moves i past it, so the loop does not read the
      // value as an option. It fails when the option comes last.
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string n;
    if (a == "--content") {
      if (!value(o.content)) return false;
    } else if (a == "--source") {
      if (!value(o.source)) return false;
    } else if (a == "--stories") {
      if (!value(o.stories)) return false;
    } else if (a == "--prompts") {
      if (!value(o.prompts)) return false;
    } else if (a == "--pronunciations") {
      if (!value(o.pronunciations)) return false;
    } else if (a == "--jobs") {
      if (!value(n)) return false;
      // Text that is not a number gives 0, which leaves the choice to the core count.
      o.jobs = std::atoi(n.c_str());
    } else if (a == "--voice-samples") {
      if (!value(o.voiceSamples)) return false;
    } else if (a == "--force") {
      o.force = true;
    } else {
      return false;
    }
  }
  // Either output folder will do. The source folder can be left out only when all three input
  // paths are given, since it serves just to fill in the missing ones below.
  if ((o.content.empty() && o.voiceSamples.empty()) ||
      (o.source.empty() && (o.stories.empty() || o.prompts.empty() || o.pronunciations.empty())))
    return false;
  if (o.stories.empty()) o.stories = (fs::path(o.source) / "data" / "stories").string();
  if (o.prompts.empty()) o.prompts = (fs::path(o.source) / "data" / "prompts.json").string();
  if (o.pronunciations.empty())
    o.pronunciations = (fs::path(o.source) / "data" / "pronunciations.json").string();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) {
    std::fprintf(stderr,
                 "usage: pb-sound --content DIR --source DIR [--jobs N] [--stories DIR] [--prompts FILE]\n"
                 "                [--pronunciations FILE] [--force]\n"
                 "       pb-sound --voice-samples DIR --source DIR\n");
    // Status 2 is kept for a wrong command line; failures during the work give 1.
    return 2;
  }
  // Writing to a pipe whose reader has gone then returns an error instead of ending the whole
  // process.
  signal(SIGPIPE, SIG_IGN);
  const auto started = std::chrono::steady_clock::now();

  // What the narrator says.
  std::vector<SpokenLine> lines;
  bool failed = false;
  // A missing book is only a warning and leaves the exit status alone. A malformed one sets
  // failed, yet the run goes on and makes whatever else could be read.
  for (int b = 1; b <= 7; ++b) {
    const fs::path path = fs::path(opt.stories) / ("book" + std::to_string(b) + ".json");
    if (!fs::exists(path)) {
      std::fprintf(stderr, "pb-sound: warning: %s is missing; its narration is not made\n",
                   path.string().c_str());
      continue;
    }
    std::string error;
    if (!StoryScripts::readBook(path.string(), lines, error)) {
      std::fprintf(stderr, "pb-sound: error: %s\n", error.c_str());
      failed = true;
    }
  }
  if (!fs::exists(opt.prompts)) {
    std::fprintf(stderr, "pb-sound: warning: %s is missing; the welcome and ask prompts are not made\n",
                 opt.prompts.c_str());
  } else {
    std::string error;
    if (!StoryScripts::readPrompts(opt.prompts, lines, error)) {
      std::fprintf(stderr, "pb-sound: error: %s\n", error.c_str());
      failed = true;
    }
  }

  Pronunciations hints;
  {
    std::string error;
    if (!hints.read(opt.pronunciations, error)) {
      std::fprintf(stderr, "pb-sound: error: %s\n", error.c_str());
      failed = true;
    }
  }

  // Must come before anything that uses the content folder, which may be empty in this mode.
  // Samples are made only when all the inputs found were read without error.
  if (!opt.voiceSamples.empty()) return failed ? 1 : writeVoiceSamples(lines, hints, opt.voiceSamples);

  // Everything to make, the longest first so the workers finish together.
  struct Job {
    // The key is the plain description of everything the output depends on; it is hashed before it
    // is compared with the manifest.
    std::string output, key;
    std::string companion;  // a second file the job writes ("" for none)
    std::function<bool(std::string&, double&)> run;
    bool spoken = false;
  };
  std::vector<Job> jobs;
  const std::string content = opt.content;
  for (const Style& style : MusicTracks::styles()) {
    const std::string out = "music/" + style.name + ".mp3";
    // The captures are copies because the job runs long after this loop's variables are gone.
    jobs.push_back({out, std::string(kMusicVersion) + "|" + std::to_string(kMusicKbps) + "|" + style.name, "",
                    [content, out, style](std::string& e, double& s) {
                      const AudioBuffer sound = MusicTracks::render(style);
                      s = sound.seconds();
                      return writeFile(content, out, sound, kMusicKbps, e);
                    }});
  }
  // The silence is encoded at the speech rate, and its key names that rate rather than the music
  // one.
  jobs.push_back({"music/silence.mp3",
                  std::string(kMusicVersion) + "|" + std::to_string(kSpeechKbps) + "|silence", "",
                  [content](std::string& e, double& s) {
                    const AudioBuffer sound = MusicTracks::silence();
                    s = sound.seconds();
                    return writeFile(content, "music/silence.mp3", sound, kSpeechKbps, e);
                  }});
  for (const std::string& name : SceneSounds::names()) {
    const std::string out = "sounds/" + name + ".mp3";
    jobs.push_back({out, std::string(kSceneVersion) + "|" + std::to_string(kSceneKbps) + "|" + name, "",
                    [content, out, name](std::string& e, double& s) {
                      const AudioBuffer sound = SceneSounds::render(name);
                      s = sound.seconds();
                      return writeFile(content, out, sound, kSceneKbps, e);
                    }});
  }
  for (const SpokenLine& line : lines) {
    jobs.push_back({line.output, speechKey(line, hints), timingsPath(line.output),
                    [content, line, hints](std::string& e, double& s) {
                      // Runs in the worker itself, before the child is started, so the child
                      // inherits whatever is set up here.
                      if (!Speaker::instance().initialise(e)) return false;
                      // Capturing by reference works because isolated waits for the child. The
                      // error and the length come back in its result, since variables changed in
                      // the child stay there.
                      const TaskResult r = WorkerPool::isolated([&](std::string& error, double& seconds) {
                        return narrate(content, line, hints, error, seconds);
                      });
                      e = r.error;
                      s = r.seconds;
                      return r.ok;
                    },
                    true});
  }

  const std::string manifestPath = (fs::path(opt.content) / ".sound-manifest.json").string();
  Manifest manifest;
  // With force nothing is loaded, so no job finds an entry and all are made again.
  if (!opt.force) manifest.load(manifestPath);
  std::vector<Task> tasks;
  std::vector<std::string> keys;
  std::vector<bool> spoken;
  size_t upToDate = 0;
  for (Job& j : jobs) {
    const std::string key = Manifest::hash(j.key);
    std::error_code ec;
    // The manifest knows the main output only, so a narration whose timings file was deleted is
    // caught by the second test and made again.
    if (manifest.upToDate(opt.content, j.output, key) &&
        (j.companion.empty() || fs::is_regular_file(fs::path(opt.content) / j.companion, ec))) {
      ++upToDate;
      continue;
    }
    // The entry goes before the work starts and returns only on success, so a failed file is tried
    // again on the next run.
    manifest.erase(j.output);
    // tasks, keys and spoken share one index, which the callback below relies on; the three pushes
    // must stay together.
    tasks.push_back({j.output, std::move(j.run)});
    keys.push_back(key);
    spoken.push_back(j.spoken);
  }
  const int workers = opt.jobs > 0 ? opt.jobs : availableCores();
  std::printf("pb-sound: %zu to make, %zu up to date, %d workers\n", tasks.size(), upToDate, workers);
  // Text still in the buffer when worker processes are started would be copied into them and could
  // be printed more than once.
  std::fflush(stdout);

  size_t finished = 0;
  double speech = 0;
  size_t made = 0;
  // Called in this process, so it can change the manifest and the totals without locks. Tasks may
  // finish out of order: i names the task, finished counts them.
  WorkerPool(workers).run(tasks, [&](size_t i, const TaskResult& r) {
    ++finished;
    if (r.ok) {
      ++made;
      manifest.set(tasks[i].output, keys[i]);
      if (spoken[i]) speech += r.seconds;
      std::printf("[%zu/%zu] %s (%.1f s)\n", finished, tasks.size(), tasks[i].output.c_str(), r.seconds);
    } else {
      failed = true;
      std::fprintf(stderr, "pb-sound: error: cannot make %s: %s\n", tasks[i].output.c_str(), r.error.c_str());
    }
    std::fflush(stdout);
  });
  // When nothing had to be made the manifest is unchanged and is not rewritten. The folder may not
  // exist yet if every job failed before writing to it.
  if (!tasks.empty()) {
    std::error_code ec;
    fs::create_directories(opt.content, ec);
    // Saved even after failures, so the files that were made are not made again next time.
    if (!manifest.save(manifestPath)) {
      std::fprintf(stderr, "pb-sound: error: cannot write %s\n", manifestPath.c_str());
      failed = true;
    }
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("pb-sound: made %zu files (%.0f s of narration) in %.1f s%s\n", made, speech, elapsed,
              failed ? "; FAILED, see the errors above" : "");
  return failed ? 1 : 0;
}
