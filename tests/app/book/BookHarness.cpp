// The story tests' application on the headless runtime.
#include "app/book/BookHarness.h"

#include <sndfile.h>
#include <webp/encode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Config.h"
#include "app/support/MutingMixer.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "runtime/sound/HeadlessSoundMixer.h"
#include "runtime/support/TempDir.h"

namespace pb::test {

namespace fs = std::filesystem;

// Services are swapped after open() and before MainApp is built, so the application starts out
// with the replacements.
BookHarness::BookHarness(HarnessOptions options) {
  root_ = runtime::test::makeTempFolder("pb-book-");
  contentDir_ = options.contentDir.empty() ? root_ + "/content/" : options.contentDir;
  // Paths are made by plain concatenation with this folder, so it must end in a slash.
  if (!contentDir_.ends_with('/')) contentDir_ += '/';
  fs::create_directories(contentDir_);
  runtime::Options o;
  o.headless = true;
  o.os = "and";  // a phone or tablet, also where the tests run on Windows
  o.screenWidth = options.width;
  o.screenHeight = options.height;
  o.lang = options.lang;
  o.dataDir = root_ + "/data";
  o.contentDir = contentDir_;
  o.seed = 7;
  // Nothing listens there: the statistics posts are logged and fail at once.
  Config config;
  config.setServerUrl("http://127.0.0.1:9/");
  host_ = std::make_unique<runtime::Host>(o, &capture_.log());
  host_->open();
  if (options.fakePictures) host_->services().images = &fake_;
  // Taken before the wrapping below, after which the services point at the muting mixer instead.
  headlessMixer_ = dynamic_cast<runtime::HeadlessSoundMixer*>(host_->services().mixer);
  if (!options.mutedSoundTags.empty() && host_->services().mixer) {
    mutingMixer_ = std::make_unique<MutingMixer>(*host_->services().mixer, options.mutedSoundTags);
    host_->services().mixer = mutingMixer_.get();
  }
  app_ = std::make_unique<MainApp>(host_->services(), config);
}

// The application goes first because it uses the host's services, and the muting mixer outlives
// the host, whose services still point at it. The error code keeps a failed removal from throwing
// out of the destructor.
BookHarness::~BookHarness() {
  app_.reset();
  host_.reset();
  mutingMixer_.reset();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

bool BookHarness::startApp() {
  app_->start();
  return runUntil([this] { return app_->activeViewName() == "home"; }, 30);
}

void BookHarness::advance(double seconds) {
  // Rounds to the nearest frame: 1.1 s makes 66 steps. A negative time, or one under half a frame,
  // makes none.
  int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) host_->step(*app_);
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step. A limit of 2 s allows 120 steps.
bool BookHarness::runUntil(const std::function<bool()>& done, double limit) {
  int frames = static_cast<int>(limit * 60);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    host_->step(*app_);
  }
  return done();
}

double BookHarness::now() {
  return host_->clock().now();
}

// Null before the application has its content, and also for a view that is not a book, such as
// home.
ViewBook* BookHarness::book(const std::string& name) {
  auto* m = app_->main();
  if (!m || !m->content) return nullptr;
  return dynamic_cast<ViewBook*>(m->content->view(name));
}

std::vector<nlohmann::json> BookHarness::log(const std::string& kind) const {
  return capture_.ofKind(kind);
}

std::vector<std::string> BookHarness::traceLines() const {
  return capture_.traces();
}

void BookHarness::clearLog() {
  capture_.clear();
}

bool BookHarness::writePicture(const std::string& relative, int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
  std::uint8_t* out = nullptr;
  // Returns 0 on failure. On success the encoder allocates the buffer, which must go back through
  // WebPFree.
  std::size_t size = WebPEncodeRGBA(rgba.data(), width, height, width * 4, 80, &out);
  if (!size) return false;
  fs::path path = contentDir_ + relative;
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
  WebPFree(out);
  return static_cast<bool>(f);
}

bool BookHarness::writeSound(const std::string& relative, double seconds) {
  fs::path path = contentDir_ + relative;
  fs::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // Silence of the wanted length: 6 s at 44100 Hz is 264600 samples. Tests use it to set how long
  // a line is narrated.
  std::vector<short> samples(static_cast<std::size_t>(seconds * info.samplerate), 0);
  sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
  return true;
}

bool BookHarness::linkFile(const std::string& relative, const std::string& existingRelative) {
  fs::path path = contentDir_ + relative;
  fs::create_directories(path.parent_path());
  std::error_code ec;
  // The target is made absolute because a relative one would be resolved from the link's own
  // folder.
  fs::create_symlink(fs::absolute(contentDir_ + existingRelative), path, ec);
  // Windows lets only administrators make symbolic links; a hard link does as well here.
  if (ec) fs::create_hard_link(fs::absolute(contentDir_ + existingRelative), path, ec);
  // The hard link attempt overwrites the first error, so this reports whichever attempt came last.
  return !ec;
}

}  // namespace pb::test
