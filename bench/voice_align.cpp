// A parent's recorded lines kept while the application runs: every line of book 1 in English is
// queued for keeping (loudness, save, alignment to the built-in line, words file) at once, as
// takes of the built-in narration played 9 % slower and lower, while the home screen steps in
// real time. Prints each line's keeping time on the worker against the line's length, the worst
// ratio of the two, and the longest main-thread step until every line was kept.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Host.h"
#include "runtime/record/LineKeeper.h"
#include "runtime/sound/AudioDecoder.h"
#include "runtime/speech/RateConverter.h"

namespace fs = std::filesystem;
using namespace pb;
using steady = std::chrono::steady_clock;

namespace {

const std::string kContent = PB_CONTENT_DIR;
constexpr int kEnglish = 2;

// The built-in line, slowed and lowered by playing it at a rate it was not made for.
runtime::PcmMono slowedTake(const std::string& mp3) {
  runtime::PcmMono take;
  const runtime::DecodedSound d = runtime::AudioDecoder::decode(mp3);
  if (!d.buffer) return take;
  std::vector<float> mono;
  for (std::int64_t i = 0; i < d.buffer->frames(); ++i)
    mono.push_back(d.buffer->samples[static_cast<std::size_t>(i * d.buffer->channels)] / 32768.0f);
  const std::vector<float> longer = runtime::speech::RateConverter(44100, 48000).convert(mono);
  take.rate = 44100;
  for (float s : longer)
    take.samples.push_back(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767));
  return take;
}

}  // namespace

int main() {
  runtime::Options o;
  o.headless = true;
  o.realtime = true;
  o.lang = "en";
  o.contentDir = kContent;
  o.dataDir = (fs::temp_directory_path() / "bench_voice_align").string();
  fs::remove_all(o.dataDir);
  runtime::Host host(o);
  if (!host.open()) {
    std::fprintf(stderr, "bench_voice_align: %s\n", host.error().c_str());
    return 1;
  }
  MainApp app(host.services());
  app.start();
  auto paced = [&, deadline = steady::now()]() mutable {
    const auto t0 = steady::now();
    host.step(app);
    const double ms = std::chrono::duration<double, std::milli>(steady::now() - t0).count();
    deadline += std::chrono::microseconds(16667);
    if (deadline < steady::now()) deadline = steady::now();
    std::this_thread::sleep_until(deadline);
    return ms;
  };
  for (int i = 0; i < 60 * 30 && app.activeViewName() != "home"; ++i) paced();
  for (int i = 0; i < 60 * 5; ++i) paced();  // the home screen's opening scroll

  runtime::LineKeeper keeper(host.log(), *host.services().queue, *host.services().recordings);
  std::vector<runtime::KeptLine> kept;
  std::size_t queued = 0;
  for (const std::string& entry : StoryScripts::script(host.log(), "book1", kEnglish)) {
    const ScriptEntry e = ScriptEntry::parse(entry);
    if (e.kind != ScriptEntry::Kind::Line) continue;
    const std::string builtIn = kContent + "/sounds/book1/2/" + std::to_string(e.number);
    keeper.keep({{"book1", kEnglish, e.number},
                 slowedTake(builtIn + ".mp3"),
                 builtIn + ".mp3",
                 builtIn + ".words.json"},
                [&](const runtime::KeptLine& k) { kept.push_back(k); });
    ++queued;
  }
  double longest = 0;
  while (kept.size() < queued) longest = std::max(longest, paced());
  double worstRatio = 0, total = 0, spoken = 0;
  for (const runtime::KeptLine& k : kept) {
    std::printf("voice_keep_line_%d: %.1f ms for %.2f s%s\n", k.key.line, k.alignSeconds * 1000,
                k.takeSeconds, k.aligned ? "" : " (not aligned)");
    worstRatio = std::max(worstRatio, k.alignSeconds / k.takeSeconds);
    total += k.alignSeconds;
    spoken += k.takeSeconds;
  }
  std::printf("voice_keep_total: %.1f ms for %.1f s of lines\n", total * 1000, spoken);
  std::printf("voice_keep_worst_share_of_line: %.3f of the line's length\n", worstRatio);
  std::printf("voice_keep_longest_main_step: %.2f ms\n", longest);
  fs::remove_all(o.dataDir);
  return 0;
}
