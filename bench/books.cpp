// What a story costs while it plays. On the fast virtual clock every book is played in full and
// the live texture bytes are sampled every frame: the peak, and the value after leaving, which
// must come back to the value before opening. In real time, book 1 is opened and every frame is
// timed: the longest frame while its first pictures decode and upload against a normal frame.
// Uses the generated content when the build made it, else stand-in pictures of story size.
#include <SDL.h>
#include <sndfile.h>
#include <unistd.h>
#include <webp/encode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/render/Texture.h"
#include "runtime/host/Host.h"
#include "support/Memory.h"

namespace fs = std::filesystem;
using namespace pb;
using pb::bench::rssMb;

namespace {

// Red and green ramp across the picture, blue is the XOR of the coordinates and alpha is opaque.
// Returns false when the encoder yields nothing or the file stream has failed.
bool writePicture(const std::string& path, int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The cast makes the offset 64-bit before it is multiplied. At x = 1188 of w = 2376 the red
      // value is 1188 * 255 / 2376 = 127.
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
      p[3] = 255;
    }
  }
  std::uint8_t* out = nullptr;
  std::size_t size = WebPEncodeRGBA(rgba.data(), w, h, w * 4, 75, &out);
  if (!size) return false;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
  // The encoder allocated this buffer, so WebPFree must release it, and only after the write has
  // read it.
  WebPFree(out);
  return static_cast<bool>(f);
}

// Writes mono MP3 silence: 3 seconds become 3 * 44100 = 132300 zero samples. Returns false if
// libsndfile cannot open the file for this format.
bool writeSound(const std::string& path, double seconds) {
  fs::create_directories(fs::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<short> samples(static_cast<std::size_t>(seconds * info.samplerate), 0);
  sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
  return true;
}

// The two strings are simply joined, so dir must end in a slash. A path that already exists is
// left alone, which lets repeated entries share one link, and a failed symlink is swallowed in ec.
void link(const std::string& dir, const std::string& relative, const std::string& target) {
  fs::path p = dir + relative;
  fs::create_directories(p.parent_path());
  std::error_code ec;
  if (!fs::exists(p)) fs::create_symlink(target, p, ec);
}

// Story-sized stand-ins: full-canvas backgrounds, quarter-canvas overlays, 3-s narration.
void writeStandIns(const std::string& dir, Main& m) {
  writePicture(dir + "standin_bg.webp", 2376, 1080);
  writePicture(dir + "standin_over.webp", 700, 600);
  writeSound(dir + "standin.mp3", 3);
  for (int b = 1; b <= 7; ++b) {
    std::string book = "book" + std::to_string(b);
    // The picture list comes from the application's own view, so the links land on the paths
    // derived from its entries.
    auto* view = dynamic_cast<ViewBook*>(m.content->view(book));
    for (const auto& entry : view->img_array) {
      std::string name = BookPictures::textureName(entry);
      bool background = name.find("_bg") != std::string::npos;
      link(dir, BookPictures::pictureFile(entry),
           dir + (background ? "standin_bg.webp" : "standin_over.webp"));
    }
    // The 2 asked for here goes with the /2/ folder in the sound path below, and main probes that
    // same folder for book1.
    for (const auto& entry : StoryScripts::script(m.log(), book, 2)) {
      ScriptEntry e = ScriptEntry::parse(entry);
      if (e.kind == ScriptEntry::Kind::Line) {
        link(dir, "sounds/" + book + "/2/" + std::to_string(e.number) + ".mp3", dir + "standin.mp3");
      }
    }
  }
}

// Holds a host and the application built on its services. Members are destroyed in reverse order,
// so app must stay declared after host to go first.
struct RunningApp {
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;
  bool realtime = false;
  void step() {
    host->step(*app);
    // Real time runs at the display's pace, which headless means sleeping out the frame.
    if (realtime) SDL_Delay(16);
  }
  // Tests done before each step and once more on return, so a predicate with side effects runs one
  // extra time. With frames = 3 and done never true there are 3 steps and 4 tests.
  bool runUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) step();
    return done();
  }
};

RunningApp openApp(const std::string& root, const std::string& contentDir, bool realtime) {
  runtime::Options o;
  o.headless = true;
  o.realtime = realtime;
  o.screenWidth = 2376;
  o.screenHeight = 1080;
  o.lang = "en";
  // Each mode has its own data folder, so the real-time run does not start from what the fast run
  // saved.
  o.dataDir = root + (realtime ? "/data-rt" : "/data");
  o.contentDir = contentDir;
  RunningApp a;
  a.host = std::make_unique<runtime::Host>(o);
  if (!a.host->open()) {
    std::fprintf(stderr, "host: %s\n", a.host->error().c_str());
    std::exit(1);
  }
  a.app = std::make_unique<MainApp>(a.host->services());
  a.realtime = realtime;
  a.app->start();
  // Gives up after 3600 steps and ends the process, so callers always receive an application that
  // has reached home.
  if (!a.runUntil([&] { return a.app->activeViewName() == "home"; }, 60 * 60)) {
    std::fprintf(stderr, "the home screen never came\n");
    std::exit(1);
  }
  return a;
}

double mb(std::size_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
  std::string root = (fs::temp_directory_path() / ("pb-bench-books-" + std::to_string(::getpid()))).string();
  fs::create_directories(root);
  bool built = fs::exists(std::string(PB_CONTENT_DIR) + "/book1/1_bg.webp") &&
               fs::exists(std::string(PB_CONTENT_DIR) + "/sounds/book1/2/0.mp3");
  std::string contentDir = built ? std::string(PB_CONTENT_DIR) + "/" : root + "/content/";
  std::printf("content: %s\n", built ? "generated" : "stand-ins");

  {
    RunningApp a = openApp(root, contentDir, false);
    Main& m = *a.app->main();
    // Must follow openApp, because the names to link are read from the running application's
    // views. The files stay under root for the second run.
    if (!built) writeStandIns(contentDir, m);
    for (int i = 0; i < 8 * 60; ++i) a.step();
    double rssBefore = rssMb(), rssPeak = rssBefore;
    int frame = 0;
    for (int b = 1; b <= 7; ++b) {
      std::string name = "book" + std::to_string(b);
      // Both are read before the book opens. Starting peak at before keeps the unsigned peak -
      // before from wrapping below zero.
      std::size_t before = engine::TextureRoot::liveBytes(), peak = before;
      double virtualStart = a.host->clock().now();
      auto wallStart = std::chrono::steady_clock::now();
      m.content->changeView(name);
      // The predicate doubles as the sampler, running before each step, for at most 54000 steps.
      // Its first test precedes any step, so the wait relies on changeView having already moved
      // the active name off home.
      bool home = a.runUntil(
          [&] {
            peak = std::max(peak, engine::TextureRoot::liveBytes());
            // Resident memory is read on every tenth test; the counter runs on from book to book.
            if (++frame % 10 == 0) rssPeak = std::max(rssPeak, rssMb());
            return a.app->activeViewName() == "home";
          },
          60 * 900);
      if (b == 1) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("headless_speed_book1: %.0f x\n", (a.host->clock().now() - virtualStart) / wall);
      }
      // Steps a little longer at home before reading after, so textures released some frames late
      // are not counted as left over.
      for (int i = 0; i < 30; ++i) a.step();
      std::size_t after = engine::TextureRoot::liveBytes();
      std::printf("%s_played: %d bool\n", name.c_str(), home ? 1 : 0);
      std::printf("%s_texture_peak: %.1f MB\n", name.c_str(), mb(peak - before));
      // The casts to signed come before the subtraction, since after may be smaller: 10 - 12
      // prints -2, not a huge unsigned number.
      std::printf("%s_texture_after_leaving_minus_before: %lld bytes\n", name.c_str(),
                  static_cast<long long>(after) - static_cast<long long>(before));
      std::printf("%s_rss_after_leaving: %.1f MB\n", name.c_str(), rssMb());
    }
    for (int i = 0; i < 60; ++i) a.step();
    double rssAfter = rssMb();
    std::printf("rss_home_before_books: %.1f MB\n", rssBefore);
    std::printf("rss_home_after_books: %.1f MB\n", rssAfter);
    std::printf("rss_home_after_books_vs_before: %.3f ratio\n", rssAfter / rssBefore);
    // rssPeak was sampled only while books played, so the later reading at home is taken into
    // account too.
    std::printf("rss_peak_all_books: %.1f MB\n", std::max(rssPeak, rssAfter));
  }

  {
    // The first application and host were destroyed at the end of the block above, so the two
    // never run together.
    RunningApp a = openApp(root, contentDir, true);
    Main& m = *a.app->main();
    auto* book = dynamic_cast<ViewBook*>(m.content->view("book1"));
    for (int i = 0; i < 60; ++i) a.step();
    m.content->changeView("book1");
    std::vector<double> decoding, normal;
    auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < std::chrono::seconds(6)) {
      unsigned index = book->imgIndex();
      auto t0 = std::chrono::steady_clock::now();
      // Calls the host directly because a.step() would add its 16 ms sleep to the measured time.
      a.host->step(*a.app);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      (book->imgIndex() != index ? decoding : normal).push_back(ms);
      // Sleeps out the rest of 16 ms: a 4.5 ms frame waits 11 ms. The clamp keeps a longer frame
      // from turning a negative number into an unsigned delay.
      SDL_Delay(static_cast<Uint32>(std::max(0.0, 16 - ms)));
    }
    // Sorting serves both the median and normal.back() as the longest. With an even count the
    // upper middle is taken, index 2 of 4.
    std::sort(normal.begin(), normal.end());
    double longest = decoding.empty() ? 0 : *std::max_element(decoding.begin(), decoding.end());
    double median = normal.empty() ? 0 : normal[normal.size() / 2];
    std::printf("frames_with_picture_upload: %zu frames\n", decoding.size());
    std::printf("longest_frame_with_picture_upload: %.2f ms\n", longest);
    std::printf("median_normal_frame: %.2f ms\n", median);
    std::printf("longest_normal_frame: %.2f ms\n", normal.empty() ? 0 : normal.back());
    m.content->changeView("home");
  }
  std::error_code ec;
  // Removes links without following them, so generated content outside root is untouched. With ec
  // a failed cleanup does not throw.
  fs::remove_all(root, ec);
  return 0;
}
