// pb-art-books: draws every story picture of the seven books into the content folder, and the
// book covers and shelf heroes into the embedded parts folder, from the table in pictures.json.
//
//   pb-art-books --table pictures.json --staging staging.json --content DIR --embed DIR
//                [--only scenes|parts] [--book bookN] [--jobs N] [--sheets DIR]
//   pb-art-books --pose-sheet FILE.png
//
// A picture is redrawn only when its file is missing or was made by another generator build or
// table entry (a hash kept in a manifest beside the outputs).
#include <cairo.h>
#include <webp/decode.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Encode.h"
#include "PoseSheet.h"
#include "Registry.h"
#include "Staging.h"

namespace fs = std::filesystem;
using pb::artbooks::Registry;

namespace {

// One picture to make. The key finds its painter, while the hash is compared with the manifest
// entry under `rel` to decide whether it must be drawn.
struct Job {
  std::string key;   // "book1/2_h1" or "parts/cover_book1"
  std::string path;  // output file
  std::string rel;   // manifest key
  int w = 0, h = 0;
  bool alpha = true;
  bool png = false;
  uint64_t hash = 0;
};

// One FNV-1a run that continues from the given h, so chained calls give the same hash as one call
// over the joined bytes.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The generator's own bytes: any change of a drawing changes every picture's hash.
uint64_t selfHash() {
  // This path is Linux's link to the running program.
  std::ifstream f("/proc/self/exe", std::ios::binary);
  std::vector<char> buf(1 << 16);
  uint64_t h = 1469598103934665603ull;
  // The last, short read fails but still delivers bytes, so gcount keeps the tail in the hash; the
  // read after it delivers none and ends the loop.
  while (f.read(buf.data(), static_cast<std::streamsize>(buf.size())) || f.gcount() > 0) {
    h = fnv(h, buf.data(), static_cast<size_t>(f.gcount()));
  }
  return h;
}

// A file that cannot be opened gives an empty map, which makes every picture count as out of date.
// Names end at white space, so they must not contain any.
std::map<std::string, uint64_t> readManifest(const fs::path& p) {
  std::map<std::string, uint64_t> m;
  std::ifstream f(p);
  std::string name;
  uint64_t h = 0;
  while (f >> name >> std::hex >> h) m[name] = h;
  return m;
}

bool writeManifest(const fs::path& p, const std::map<std::string, uint64_t>& m) {
  // The new text goes to a neighbouring file first, so the rename stays on one file system and
  // replaces the old manifest in one step.
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream f(tmp);
    for (auto& [k, v] : m) f << k << ' ' << std::hex << v << '\n';
    if (!f) return false;
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  return !ec;
}

// Renders one job; returns an empty string on success, else why it failed.
std::string render(const Job& job, const Registry& reg) {
  const pb::artbooks::PaintFn* fn = reg.find(job.key);
  if (!fn) return "no drawing registered";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h);
  // Cairo hands back an error surface rather than null, so the status has to be asked, and even a
  // failed surface is destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return "cannot create surface";
  }
  cairo_t* cr = cairo_create(s);
  (*fn)(cr, job.w, job.h);
  std::string err;
  // A cairo context keeps its first error and ignores later drawing, so one check after the
  // painter covers all its calls.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) err = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  if (err.empty() && !job.alpha) {
    // Opaque pictures: whatever the drawing left transparent becomes black, never see-through.
    cairo_t* c2 = cairo_create(s);
    // This operator paints beneath what is there: opaque pixels keep their colour,
    // half-transparent ones blend with black.
    cairo_set_operator(c2, CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_rgb(c2, 0, 0, 0);
    cairo_paint(c2);
    cairo_destroy(c2);
  }
  if (err.empty()) {
    // The picture appears under its final name only once it is complete; on failure the temporary
    // file is removed and an earlier picture stays in place.
    std::string tmp = job.path + ".tmp";
    bool ok = job.png ? pb::artbooks::writePng(s, tmp) : pb::artbooks::writeWebp(s, tmp, job.alpha, 85.f);
    std::error_code ec;
    if (ok) fs::rename(tmp, job.path, ec);
    if (!ok || ec) {
      fs::remove(tmp, ec);
      err = "cannot write " + job.path;
    }
  }
  cairo_surface_destroy(s);
  return err;
}

// One contact sheet per book: every picture as a labelled thumbnail on a checkerboard.
void writeSheet(const std::string& book, const std::vector<Job>& jobs, const fs::path& dir, int cw,
                const std::string& filter) {
  // Cells wider than 600 go two to a row, others six. A cell is 0.6 times as high as wide: 380
  // gives 228.
  const int cols = cw > 600 ? 2 : 6, ch = cw * 6 / 10;
  std::vector<const Job*> mine;
  for (auto& j : jobs)
    if (j.key.rfind(book + "/", 0) == 0 && j.key.find(filter) != std::string::npos) mine.push_back(&j);
  if (mine.empty()) return;
  // Rounds up so that a part-filled row gets its space: 7 pictures in 6 columns need (7 + 5) / 6 =
  // 2 rows.
  int rows = static_cast<int>((mine.size() + cols - 1) / cols);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cw, rows * ch);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
  cairo_paint(cr);
  for (size_t i = 0; i < mine.size(); i++) {
    const Job& j = *mine[i];
    double x0 = (i % cols) * cw + 10, y0 = (i / cols) * ch + 10;
    std::ifstream f(j.path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    uint8_t* px = nullptr;
    cairo_surface_t* img = nullptr;
    if (j.png) {
      img = cairo_image_surface_create_from_png(j.path.c_str());
      w = cairo_image_surface_get_width(img);
      h = cairo_image_surface_get_height(img);
    } else if ((px = WebPDecodeBGRA(bytes.data(), bytes.size(), &w, &h)) != nullptr) {
      // Premultiply so cairo composes the thumbnail correctly.
      for (int k = 0; k < w * h; k++) {
        // Cairo expects colours already multiplied by alpha, whereas WebP decodes to straight
        // ones: 200 at alpha 128 becomes 100.
        uint8_t a = px[k * 4 + 3];
        for (int c = 0; c < 3; c++) px[k * 4 + c] = static_cast<uint8_t>(px[k * 4 + c] * a / 255);
      }
      // The surface borrows px instead of copying it, so px is freed only after the surface is
      // destroyed.
      img = cairo_image_surface_create_for_data(px, CAIRO_FORMAT_ARGB32, w, h, w * 4);
    }
    // A WebP that does not decode leaves img null; its cell then shows just the label.
    if (img && w > 0 && h > 0) {
      // The smaller ratio keeps the whole picture inside the cell without distortion. In a 380 x
      // 228 cell a 720 x 400 picture has ratios 0.5 and 0.47, so 0.47 is used.
      double sc = std::min((cw - 20.0) / w, (ch - 40.0) / h);
      for (int cy = 0; cy < (ch - 40); cy += 12)
        for (int cx = 0; cx < cw - 20; cx += 12) {
          bool dark = ((cx + cy) / 12) % 2;
          cairo_set_source_rgb(cr, dark ? 0.55 : 0.7, dark ? 0.55 : 0.7, dark ? 0.58 : 0.73);
          cairo_rectangle(cr, x0 + cx, y0 + cy, 12, 12);
          cairo_fill(cr);
        }
      // The shift and scale are undone afterwards, or they would also move and shrink the label.
      cairo_save(cr);
      cairo_translate(cr, x0, y0);
      cairo_scale(cr, sc, sc);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    if (img) cairo_surface_destroy(img);
    if (px) WebPFree(px);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    // Thumbnails end at y0 + ch - 40 at the latest, so this baseline leaves 16 pixels for the text
    // beneath them.
    cairo_move_to(cr, x0, y0 + ch - 24);
    std::string label = j.key + "  " + std::to_string(j.w) + "x" + std::to_string(j.h);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  fs::create_directories(dir);
  cairo_surface_write_to_png(sheet, (dir / ("contact_" + book + ".png")).string().c_str());
  cairo_surface_destroy(sheet);
}

}  // namespace

int main(int argc, char** argv) {
  std::string table, stagingFile, content, embed, only, sheets, bookFilter, sheetFilter, poseSheet;
  int cell = 380;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of one. The
  // cap of six holds for this default only; --jobs can go beyond it.
  unsigned jobsN = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  // Options come strictly in pairs of name and value. An unknown pair is passed over silently, as
  // is a last word without a partner.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--table")
      table = v;
    else if (a == "--staging")
      stagingFile = v;
    else if (a == "--content")
      content = v;
    else if (a == "--embed")
      embed = v;
    else if (a == "--only")
      only = v;
    else if (a == "--sheets")
      sheets = v;
    else if (a == "--book")
      bookFilter = v;
    else if (a == "--cell")
      cell = std::max(100, std::atoi(v.c_str()));
    else if (a == "--sheet-filter")
      sheetFilter = v;
    else if (a == "--pose-sheet")
      poseSheet = v;
    else if (a == "--jobs")
      jobsN = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
  }
  // The pose sheet needs neither table nor folders, so it is handled before the required options
  // are checked.
  if (!poseSheet.empty()) {
    if (pb::artbooks::writePoseSheet(poseSheet)) return 0;
    std::fprintf(stderr, "pb-art-books: cannot write %s\n", poseSheet.c_str());
    return 1;
  }
  // Only the folder for the chosen half is required: --only scenes can do without --embed, --only
  // parts without --content. Wrong usage exits with 2, failures with 1.
  if (table.empty() || stagingFile.empty() || (only != "parts" && content.empty()) ||
      (only != "scenes" && embed.empty())) {
    std::fprintf(stderr,
                 "usage: pb-art-books --table FILE --staging FILE --content DIR --embed DIR "
                 "[--only scenes|parts]\n");
    return 2;
  }
  nlohmann::json t;
  try {
    std::ifstream f(table);
    t = nlohmann::json::parse(f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pb-art-books: cannot read %s: %s\n", table.c_str(), e.what());
    return 1;
  }
  // The drawings read their hinges from the staging table; a table that names a picture the
  // books do not have, or a point outside its picture, stops the run before anything is drawn.
  {
    pb::artbooks::Staging st;
    std::string why;
    if (!st.load(stagingFile, why)) {
      std::fprintf(stderr, "pb-art-books: %s\n", why.c_str());
      return 1;
    }
    std::map<std::string, std::pair<int, int>> sizes;
    for (auto& [book, rows] : t["books"].items())
      for (auto& r : rows) {
        std::string name = r["name"];
        // The extension is cut off so that these names match the job keys: "2_h1.png" in book1
        // becomes "book1/2_h1".
        sizes[book + "/" + name.substr(0, name.rfind('.'))] = {r["size"][0], r["size"][1]};
      }
    auto faults = st.check(sizes);
    // All faults are printed before the run stops, so they can be mended in one go.
    for (auto& f : faults) std::fprintf(stderr, "pb-art-books: staging table: %s\n", f.c_str());
    if (!faults.empty()) return 1;
    // This must come before the jobs are built, since hashOf asks staging() for the hinges.
    pb::artbooks::useStaging(std::move(st));
  }
  // The registry is filled before the threads start and only read by them, so its lookups need no
  // lock.
  Registry reg;
  pb::artbooks::addBook1(reg);
  pb::artbooks::addBook2(reg);
  pb::artbooks::addBook3(reg);
  pb::artbooks::addBook4(reg);
  pb::artbooks::addBook5(reg);
  pb::artbooks::addBook6(reg);
  pb::artbooks::addBook7(reg);
  pb::artbooks::addShelfParts(reg);

  // Computed once, because reading the whole program again for each picture would be wasteful.
  uint64_t base = selfHash();
  // A moved hinge may change any picture of its book, so a book's hinges are part of the hash of
  // each of its pictures; the lines' subjects change no drawing.
  std::vector<Job> jobs;
  // Chains program, key, hinges and size into one value, so a change in any of them makes the
  // picture out of date.
  auto hashOf = [&](const Job& j) {
    uint64_t h = fnv(base, j.key.data(), j.key.size());
    std::string hinges = pb::artbooks::staging().hingesOf(j.key.substr(0, j.key.find('/')));
    h = fnv(h, hinges.data(), hinges.size());
    int dims[2] = {j.w, j.h};
    return fnv(h, dims, sizeof dims);
  };
  if (only != "parts") {
    for (auto& [book, rows] : t["books"].items()) {
      if (!bookFilter.empty() && book != bookFilter) continue;
      fs::create_directories(fs::path(content) / book);
      for (auto& r : rows) {
        std::string name = r["name"];
        std::string stem = name.substr(0, name.rfind('.'));
        Job j;
        j.key = book + "/" + stem;
        j.rel = book + "/" + stem + ".webp";
        j.path = (fs::path(content) / j.rel).string();
        j.w = r["size"][0];
        j.h = r["size"][1];
        // The extension in the table decides transparency, not the output format: a scene listed
        // as .png keeps its alpha, any other is made opaque, and both are written as WebP.
        j.alpha = name.size() > 4 && name.substr(name.size() - 4) == ".png";
        j.hash = hashOf(j);
        jobs.push_back(j);
      }
    }
  }
  // Taken between the two loops: jobs below this index are scenes, the rest shelf parts. The
  // workers choose the manifest by it, so the order of the loops matters.
  size_t sceneCount = jobs.size();
  if (only != "scenes") {
    fs::create_directories(fs::path(embed) / "parts");
    for (auto& r : t["parts"]) {
      Job j;
      std::string name = r["name"];
      j.key = "parts/" + name;
      j.rel = "parts/" + name + ".png";
      j.path = (fs::path(embed) / j.rel).string();
      j.w = r["size"][0];
      j.h = r["size"][1];
      j.png = true;
      j.hash = hashOf(j);
      jobs.push_back(j);
    }
  }

  fs::path contentManifest = content.empty() ? fs::path() : fs::path(content) / ".art-books.manifest";
  fs::path partsManifest = embed.empty() ? fs::path() : fs::path(embed) / "parts" / ".art-books.manifest";
  // Entries for pictures outside this run stay in the maps and are written back, so a run with
  // --book does not make the other books count as out of date.
  auto cm = content.empty() ? std::map<std::string, uint64_t>() : readManifest(contentManifest);
  auto pm = embed.empty() ? std::map<std::string, uint64_t>() : readManifest(partsManifest);

  std::atomic<size_t> next{0};
  std::atomic<int> done{0}, drawn{0}, failures{0};
  std::atomic<bool> failed{false};
  std::mutex mu;
  auto t0 = std::chrono::steady_clock::now();
  auto worker = [&] {
    for (;;) {
      // The atomic increment gives each index to exactly one worker, so a job is never drawn
      // twice.
      size_t i = next++;
      if (i >= jobs.size()) return;
      Job& j = jobs[i];
      bool isScene = i < sceneCount;
      {
        // The lock guards the manifest maps, which all workers share. It is released before the
        // drawing starts, so pictures can be rendered side by side.
        std::lock_guard<std::mutex> lk(mu);
        auto& m = isScene ? cm : pm;
        auto it = m.find(j.rel);
        // A matching hash is not enough: a picture whose file was deleted is drawn again.
        if (it != m.end() && it->second == j.hash && fs::exists(j.path)) {
          // Touched so the build sees the file as newer than the generator and stops re-running.
          std::error_code ec;
          fs::last_write_time(j.path, fs::file_time_type::clock::now(), ec);
          done++;
          continue;
        }
      }
      auto s0 = std::chrono::steady_clock::now();
      std::string err = render(j, reg);
      double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
      // Taken again only after rendering, for the map update and so that progress lines come out
      // whole and in counting order.
      std::lock_guard<std::mutex> lk(mu);
      int n = ++done;
      if (!err.empty()) {
        // The manifest entry is left as it was, so the next run tries this picture again, while
        // the worker goes on with the other jobs.
        failed = true;
        failures++;
        std::fprintf(stderr, "pb-art-books: FAILED %s: %s\n", j.key.c_str(), err.c_str());
        continue;
      }
      drawn++;
      (isScene ? cm : pm)[j.rel] = j.hash;
      std::printf("[%d/%zu] %s %dx%d (%.2f s)\n", n, jobs.size(), j.key.c_str(), j.w, j.h, secs);
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned k = 0; k < jobsN; k++) pool.emplace_back(worker);
  // All workers must have ended here, because the maps are read below without the lock.
  for (auto& th : pool) th.join();
  // Written even when some pictures failed, so that those which succeeded need not be drawn again.
  if (!content.empty() && !writeManifest(contentManifest, cm)) failed = true;
  if (!embed.empty() && !writeManifest(partsManifest, pm)) failed = true;
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The middle figure is what remains: 40 jobs with 5 drawn and 1 failed leave 34 up to date.
  std::printf("pb-art-books: %d drawn, %zu up to date, %d failed, %.1f s\n", drawn.load(),
              jobs.size() - drawn.load() - failures.load(), failures.load(), total);
  // Sheets are built from the files on disk, so they also show pictures this run skipped. A book
  // left out by --book has no jobs, and writeSheet returns without a sheet.
  if (!sheets.empty()) {
    if (only != "parts")
      for (auto& [book, rows] : t["books"].items()) writeSheet(book, jobs, sheets, cell, sheetFilter);
    if (only != "scenes") writeSheet("parts", jobs, sheets, cell, sheetFilter);
  }
  if (failed) return 1;
  // The stamp is reached only when no picture or manifest failed, and is rewritten even if nothing
  // was drawn, which renews its time.
  if (!content.empty() && only != "parts") {
    std::ofstream stamp(fs::path(content) / ".art-books.stamp");
    stamp << "ok\n";
  }
  return 0;
}
