// pb-art: draws the interface pictures, packs them into the two embedded atlases with their maps
// and writes the four loading-screen pictures. Output is deterministic; a run whose inputs (this
// program, the fonts, the application descriptor and the pre-drawn parts) are unchanged since the
// last run leaves every file untouched.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Atlas.h"
#include "Loading.h"
#include "Picture.h"
#include "Random.h"

namespace fs = std::filesystem;
using namespace pb;
using namespace pb::artui;

namespace {

// Runs the whole build of the interface art from main, in a fixed order. It hashes the inputs and
// stops early when the stored hash matches and the listed outputs exist. Otherwise it collects the
// pictures, draws them on worker threads, packs and composes two atlases, encodes the images in
// parallel and writes the maps. The picture vectors are shared by all these stages, so they must
// stay alive and unmoved while pointers to their elements are in use. The hash is stored last,
// after the required outputs have been written.
constexpr const char* kVersion = "pb-art 1";
// The packing failure message in main spells this limit out as text, so change both together.
constexpr int kMaxAtlas = 4096;
constexpr int kPadding = 2;

struct Args {
  std::string out, fonts, app, parts;
  bool force = false;
};

bool parseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    // Takes the following argument as it stands and moves i past it; returns false when the
    // command line ends first.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    // The chain yields true for a bad argument. A trailing "--out" has no value and so is
    // reported, an unknown name reaches the final true, and "--force" sets its flag and yields
    // false through the comma operator.
    if (k == "--out"     ? !value(a.out)
        : k == "--fonts" ? !value(a.fonts)
        : k == "--app"   ? !value(a.app)
        : k == "--parts" ? !value(a.parts)
        : k == "--force" ? (a.force = true, false)
                         : true) {
      std::fprintf(stderr, "pb-art: bad argument %s\n", k.c_str());
      return false;
    }
  }
  if (a.out.empty()) {
    std::fprintf(stderr, "usage: pb-art --out DIR [--fonts DIR] [--app app.json] [--parts DIR] [--force]\n");
    return false;
  }
  if (a.parts.empty()) a.parts = a.out + "/parts";
  return true;
}

// A file that can't be opened reads as an empty text. The callers count on this: an absent part
// still hashes, and an absent hash file simply doesn't match.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeText(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary);
    o << text;
    if (!o.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

// Everything the pictures are made from, as one hash: a change anywhere redraws all of them.
std::string inputsHash(const Args& a, const std::vector<std::string>& fontFiles) {
  // Each result seeds the next call, so the order of the steps is part of the hash.
  uint64_t h = art::hashOf(kVersion);
  // On Linux this path is the running program itself, so a rebuild that changes the binary also
  // changes the hash.
  h = art::hashOf(readFile("/proc/self/exe"), h);
  for (auto& f : fontFiles) h = art::hashOf(readFile(f), h);
  h = art::hashOf(readFile(a.app), h);
  for (auto& p : partSizes()) {
    std::string path = a.parts + "/" + p.file + ".png";
    // The path counts as well as the content, so pointing --parts at an identical copy elsewhere
    // redraws everything.
    h = art::hashOf(path, h);
    h = art::hashOf(readFile(path), h);
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string storeLink(const std::string& appJson) {
  std::string id = "pl.moonfolio.picturebooks";
  // The last argument turns parse exceptions off: broken or absent JSON gives a value that is not
  // an object, and the default id stays.
  auto j = nlohmann::json::parse(readFile(appJson), nullptr, false);
  if (j.is_object() && j.contains("id") && j["id"].is_string()) id = j["id"].get<std::string>();
  return "https://play.google.com/store/apps/details?id=" + id;
}

// Draws every picture on its own canvas, spread over the hardware threads. Returns the name of a
// picture that failed, or an empty text.
std::string drawAll(std::vector<Picture*>& pics) {
  std::mutex mu;
  size_t next = 0;
  std::string failed;
  auto worker = [&] {
    for (;;) {
      // The lock covers only the choice of the next picture, so drawing runs in parallel. After a
      // failure no new picture is taken, but those already started finish.
      Picture* p;
      {
        std::lock_guard<std::mutex> lock(mu);
        if (next >= pics.size() || !failed.empty()) return;
        p = pics[next++];
      }
      auto t0 = std::chrono::steady_clock::now();
      p->canvas = std::make_unique<art::Canvas>(p->w, p->h);
      // The canvas is checked again after drawing because a draw function may return true without
      // looking at cairo's status.
      bool ok = p->canvas->ok() && p->draw(p->canvas->cr(), p->w, p->h) && p->canvas->ok();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      std::lock_guard<std::mutex> lock(mu);
      if (!ok && failed.empty()) failed = p->name;
      if (ok) std::printf("  drew %-14s %4d x %-4d %7.0f ms\n", p->name.c_str(), p->w, p->h, ms);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; that becomes 1 thread, and 16
  // becomes 6.
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  return failed;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "pb-art: failed: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto t0 = std::chrono::steady_clock::now();
  Args a;
  if (!parseArgs(argc, argv, a)) return 2;
  std::string poppinsPath = a.fonts + "/poppins-latin-600-normal.woff";
  std::string glutenPath = a.fonts + "/gluten-latin-400-normal.woff";
  std::string arabicPath = a.fonts + "/noto-sans-arabic-arabic-700-normal.woff";

  // Deleting one of these forces a redraw even if the hash matches. The contact sheets are not
  // listed, so losing one does not.
  const std::vector<std::string> outputs = {
      "samples.png",           "samples.xml",         "home.jpg",        "home.xml", "loading/circle.jpg",
      "loading/dot_black.png", "loading/dot_red.png", "loading/logo.png"};
  std::string hash = inputsHash(a, {poppinsPath, glutenPath, arabicPath});
  std::string hashFile = a.out + "/.pb-art.hash";
  bool allThere = true;
  for (auto& o : outputs) allThere = allThere && fs::exists(a.out + "/" + o);
  if (!a.force && allThere && readFile(hashFile) == hash) {
    std::printf("pb-art: interface pictures up to date\n");
    return 0;
  }
  std::error_code ec;
  fs::create_directories(a.out + "/loading", ec);
  if (ec) return fail("cannot create " + a.out);

  // The draw callbacks capture this object by reference, so it must outlive drawAll.
  Inputs in;
  in.poppins = art::Font::load(poppinsPath);
  in.gluten = art::Font::load(glutenPath);
  in.arabic = art::Font::load(arabicPath);
  if (!in.poppins || !in.gluten || !in.arabic)
    std::fprintf(stderr, "pb-art: warning: fonts missing in %s; lettering is drawn as shapes\n",
                 a.fonts.c_str());
  in.partsDir = a.parts;
  in.storeLink = storeLink(a.app);

  std::printf("pb-art: drawing the interface pictures\n");
  auto samples = samplePictures(in);
  auto home = homePictures(in);
  auto loading = loadingPictures(in);
  // These pointers reach into the three vectors, so none may grow before drawAll returns.
  std::vector<Picture*> all;
  for (auto* v : {&samples, &home, &loading})
    for (auto& p : *v) all.push_back(&p);
  std::string failed = drawAll(all);
  if (!failed.empty()) return fail("drawing picture " + failed);

  struct Job {
    const char* name;
    std::vector<Picture>* pics;
    int width;  // 0: free
  };
  // The home atlas is one column as wide as the shelf: nothing else to pack beside it, and a
  // narrow picture keeps the JPEG small.
  Job jobs[] = {{"samples", &samples, 0}, {"home", &home, kShelfWidth}};
  Atlas atlases[2];
  std::unique_ptr<art::Canvas> images[2];
  auto tDrawn = std::chrono::steady_clock::now();
  std::printf("pb-art: drawn in %.2f s\n", std::chrono::duration<double>(tDrawn - t0).count());
  for (int i = 0; i < 2; ++i) {
    if (!atlases[i].pack(*jobs[i].pics, kMaxAtlas, kPadding, jobs[i].width))
      return fail(std::string("packing atlas ") + jobs[i].name + " within 4096 x 4096");
    images[i] = atlases[i].compose(*jobs[i].pics);
    std::printf("pb-art: atlas %s %d x %d, %zu pictures\n", jobs[i].name, atlases[i].width(),
                atlases[i].height(), jobs[i].pics->size());
  }

  // Encoding is the slow part; the two atlases and the loading pictures go in parallel.
  std::string errs[3];
  std::thread enc0([&] {
    if (!images[0]->savePng(a.out + "/samples.png")) errs[0] = "samples.png";
  });
  std::thread enc1([&] {
    if (!images[1]->saveJpeg(a.out + "/home.jpg", 88)) errs[1] = "home.jpg";
  });
  std::thread enc2([&] { errs[2] = saveLoadingPictures(loading, a.out + "/loading"); });
  enc0.join();
  enc1.join();
  enc2.join();
  for (auto& e : errs)
    if (!e.empty()) return fail("writing " + e);
  if (!writeText(a.out + "/samples.xml", atlases[0].xml("samples.png"))) return fail("writing samples.xml");
  if (!writeText(a.out + "/home.xml", atlases[1].xml("home.jpg"))) return fail("writing home.xml");

  std::printf("pb-art: encoded in %.2f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - tDrawn).count());
  // Previews for people; not embedded.
  for (int i = 0; i < 2; ++i) {
    auto sheet = atlases[i].contactSheet(*images[i], in.poppins.get());
    // The result is ignored on purpose of the preview alone: a sheet that can't be saved doesn't
    // fail the run.
    sheet->savePng(a.out + "/contact_" + jobs[i].name + ".png", 1);
  }
  // If an earlier step fails after an input change, the old hash remains and the next run draws
  // again.
  if (!writeText(hashFile, hash)) return fail("writing " + hashFile);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("pb-art: done in %.2f s\n", secs);
  return 0;
}
