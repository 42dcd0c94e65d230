// Plays every book on the real story view with the generated pictures and narration, and holds
// its staging to the table the picture generator draws from (tools/art-books/staging.json):
// every attached part (a head, a tail, a fist, a rider) keeps its hinge on its anchor on the body
// for as long as both are seen, and the subject of every line is on show, inside the middle
// 1440 units of the canvas that a 4:3 screen keeps, while the line is read.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/display/Image.h"

namespace pb {
namespace {

using engine::Matrix;
using engine::Point;
using engine::Rect;

constexpr double kBandLeft = (2376 - 1440) / 2.0, kBandRight = kBandLeft + 1440;
// How far a hinge may leave its anchor, in canvas units: a seam of a few units is hidden by the
// outlines, more shows a gap.
constexpr double kHingeTolerance = 6;
constexpr double kSampleStep = 0.1;
// How much of a subject's width a 4:3 screen must show.
constexpr double kShownFraction = 0.85;

nlohmann::json stagingTable() {
  std::ifstream f(std::string(PB_SOURCE_DIR) + "/tools/art-books/staging.json");
  return nlohmann::json::parse(f, nullptr, false);
}

Point pointOf(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>()};
}

// What one frame of a played book showed of the pictures the table names.
struct Seen {
  Matrix toCanvas;   // the picture's pixels to canvas units
  double alpha = 0;  // its opacity on the canvas, its layers' included
};
struct Sample {
  double t = 0;
  int line = -1;  // the line being read, -1 between lines
  unsigned scene = 0;
  std::map<std::string, Seen> pictures;
};

double canvasAlpha(const engine::DisplayObject* o, const engine::DisplayObject* canvas) {
  double a = 1;
  for (; o && o != canvas; o = o->parent()) a *= o->visible() ? o->alpha() : 0;
  return a;
}

void collect(const engine::DisplayObjectContainer& layer, const ViewBook& book,
             const std::set<std::string>& wanted, Sample& out) {
  for (const auto& child : layer.children()) {
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(child.get())) {
      collect(*container, book, wanted, out);
      continue;
    }
    auto* image = dynamic_cast<engine::Image*>(child.get());
    if (!image || !image->texture() || !wanted.count(image->name())) continue;
    Seen s{image->getTransformationMatrix(&book), canvasAlpha(image, &book)};
    // A picture staged twice (a reused hero) counts where it is seen best.
    auto it = out.pictures.find(image->name());
    if (it == out.pictures.end() || it->second.alpha < s.alpha) out.pictures[image->name()] = s;
  }
}

// The pictures that show a line's subject: one name, or several of which one suffices (a hero in
// the poses a scene changes between).
std::vector<std::string> shown(const nlohmann::json& line) {
  if (line["show"].is_string()) return {line["show"].get<std::string>()};
  return line["show"].get<std::vector<std::string>>();
}

// A screenshot to take while playing: at `t` seconds on the application's clock, into `path`.
struct Shot {
  double t = 0;
  std::string path;
};

// Plays `name` once from its title to its return home, in English, sampling every 0.1 s, on a
// screen of width x height pixels (a 4:3 one unless told: where the staging follows the screen's
// shape, it is checked on the narrowest), taking the screenshots asked for on the way.
std::vector<Sample> play(const std::string& name, const std::set<std::string>& wanted, int width = 2048,
                         int height = 1536, const std::vector<Shot>& shots = {}) {
  test::HarnessOptions options;
  options.contentDir = PB_CONTENT_DIR;
  options.width = width;
  options.height = height;
  test::BookHarness h(options);
  size_t nextShot = 0;
  std::vector<Sample> samples;
  if (!h.startApp()) return samples;
  // Subtitles on, so that the contact sheets show what covers the picture.
  if (h.main().so) h.main().so->write("isSub", true);
  ViewBook* book = h.book(name);
  if (!book) return samples;
  h.main().content->changeView(name);
  h.advance(0.5);
  while (h.activeView() == name && h.now() < 900) {
    h.advance(kSampleStep);
    Sample s;
    s.t = h.now();
    s.scene = book->currentScene();
    if (book->subIndex() < book->sub_array.size()) {
      ScriptEntry e = ScriptEntry::parse(book->sub_array[book->subIndex()]);
      if (e.kind == ScriptEntry::Kind::Line) s.line = e.number;
    }
    collect(*book, *book, wanted, s);
    samples.push_back(std::move(s));
    for (; nextShot < shots.size() && shots[nextShot].t <= h.now() + 1e-6; ++nextShot)
      h.host().screenshot(shots[nextShot].path);
  }
  return samples;
}

// The part of a picture that shows something, from its alpha; a background's whole picture.
std::optional<Rect> opaqueBounds(const std::string& book, const std::string& picture) {
  std::ifstream f(std::string(PB_CONTENT_DIR) + "/" + book + "/" + picture + ".webp", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  int w = 0, h = 0;
  uint8_t* px = bytes.empty() ? nullptr : WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
  if (!px) return std::nullopt;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[(y * w + x) * 4 + 3] > 96) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  WebPFree(px);
  if (x1 < 0) return Rect{0, 0, 0, 0};
  return Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

Rect mapped(const Matrix& m, const Rect& r) {
  Point c[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                m.apply({r.right(), r.bottom()})};
  float l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
  for (auto& p : c) l = std::min(l, p.x), rr = std::max(rr, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
  return {l, t, rr - l, b - t};
}

class BookStagingTest : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { table_ = stagingTable(); }
  // One play per book, shared by both checks.
  const std::vector<Sample>& samples() {
    static std::map<std::string, std::vector<Sample>> played;
    const std::string& name = GetParam();
    auto it = played.find(name);
    if (it != played.end()) return it->second;
    std::set<std::string> wanted;
    const auto& b = table_["books"][name];
    for (const auto& p : b["parts"])
      wanted.insert({p["part"].get<std::string>(), p["body"].get<std::string>()});
    for (const auto& l : b["lines"])
      for (const auto& part : shown(l)) wanted.insert(part);
    played[name] = play(name, wanted);
    if (const char* dir = std::getenv("PB_STORY_SHOTS")) contactFrames(name, played[name], dir, wanted);
    return played[name];
  }
  // With PB_STORY_SHOTS set to a folder, the book is played again on a landscape, a portrait and
  // a 4:3 screen, with one screenshot in the middle of every line (scripts/story-sheets.sh makes
  // contact sheets of them). The virtual clock repeats the first play's timing exactly.
  static void contactFrames(const std::string& name, const std::vector<Sample>& run, const std::string& dir,
                            const std::set<std::string>& wanted) {
    std::map<int, std::vector<double>> times;
    for (const auto& s : run)
      if (s.line > 0) times[s.line].push_back(s.t);
    const struct {
      const char* shape;
      int w, h;
    } screens[] = {{"landscape", 2400, 1080}, {"portrait", 1080, 2400}, {"4x3", 2048, 1536}};
    // PB_STORY_MOMENTS ("0.2,0.5,0.9") takes a frame at each of those shares of every line, to
    // follow an action through its line; one frame in the middle otherwise.
    std::vector<double> moments;
    if (const char* m = std::getenv("PB_STORY_MOMENTS")) {
      for (const char* p = m; *p;) {
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p) break;
        if (v >= 0 && v <= 1) moments.push_back(v);
        p = *end == ',' ? end + 1 : end;
      }
    }
    for (const auto& screen : screens) {
      std::vector<Shot> shots;
      for (const auto& [line, ts] : times) {
        char file[256];
        if (moments.empty()) {
          std::snprintf(file, sizeof file, "%s/%s_%s_%02d.png", dir.c_str(), name.c_str(), screen.shape,
                        line);
          shots.push_back({ts[ts.size() / 2], file});
        }
        for (size_t k = 0; k < moments.size(); ++k) {
          std::snprintf(file, sizeof file, "%s/%s_%s_%02d_%zu.png", dir.c_str(), name.c_str(), screen.shape,
                        line, k);
          shots.push_back({ts[std::min(ts.size() - 1, size_t(moments[k] * double(ts.size())))], file});
        }
      }
      std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.t < b.t; });
      play(name, wanted, screen.w, screen.h, shots);
    }
  }
  static nlohmann::json table_;
};
nlohmann::json BookStagingTest::table_;

// Faults of one table entry are failures, unless the entry is marked "open" with the reason it
// is still wrong: then they are listed, and an open entry that has no fault any more fails, so
// the mark is taken off as soon as the picture is mended.
void judge(const nlohmann::json& entry, const std::string& what, const std::vector<std::string>& faults) {
  if (!entry.contains("open")) {
    for (const auto& f : faults) ADD_FAILURE() << what << ": " << f;
    return;
  }
  if (faults.empty()) {
    ADD_FAILURE() << what << " is marked open (" << entry["open"].get<std::string>()
                  << ") but shows no fault: take the mark off";
    return;
  }
  std::printf("open: %s: %s (%s)\n", what.c_str(), faults.front().c_str(),
              entry["open"].get<std::string>().c_str());
}

std::string at(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " at %.1f s", t);
  return buf;
}

TEST_P(BookStagingTest, EveryAttachedPartKeepsItsHingeOnItsAnchor) {
  ASSERT_FALSE(table_.is_discarded());
  const auto& parts = table_["books"][GetParam()]["parts"];
  const auto& run = samples();
  ASSERT_FALSE(run.empty()) << "the book did not play";
  for (const auto& p : parts) {
    std::string part = p["part"], body = p["body"];
    double worst = 0, worstAt = 0;
    int together = 0;
    // A picture reused in another scene is attached only in the scene the table names.
    int scene = p.value("scene", 0);
    for (const auto& s : run) {
      if (scene && s.scene != unsigned(scene)) continue;
      auto a = s.pictures.find(part), b = s.pictures.find(body);
      // Only while both are seen: a part hidden behind the curtain or faded out cannot gape.
      if (a == s.pictures.end() || b == s.pictures.end() || a->second.alpha < 0.05 || b->second.alpha < 0.05)
        continue;
      ++together;
      Point hinge = a->second.toCanvas.apply(pointOf(p["hinge"]));
      Point anchor = b->second.toCanvas.apply(pointOf(p["anchor"]));
      double d = std::hypot(hinge.x - anchor.x, hinge.y - anchor.y);
      if (d > worst) worst = d, worstAt = s.t;
    }
    std::vector<std::string> faults;
    if (together == 0) faults.push_back("never seen with its body");
    if (worst > kHingeTolerance)
      faults.push_back("the hinge leaves its anchor by " + std::to_string(int(worst)) + " units" +
                       at(worstAt));
    judge(p, GetParam() + " " + part + " on " + body, faults);
  }
}

TEST_P(BookStagingTest, EveryLineShowsItsSubjectInsideTheBandOfNarrowScreens) {
  ASSERT_FALSE(table_.is_discarded());
  const auto& lines = table_["books"][GetParam()]["lines"];
  const auto& run = samples();
  ASSERT_FALSE(run.empty()) << "the book did not play";
  std::set<int> read;
  for (const auto& s : run)
    if (s.line > 0) read.insert(s.line);
  std::set<int> listed;
  for (const auto& l : lines) listed.insert(l["line"].get<int>());
  EXPECT_EQ(listed, read) << "every line read names its subject, and only those";
  for (const auto& l : lines) {
    int line = l["line"];
    std::vector<std::string> names = shown(l);
    std::vector<const Sample*> during;
    for (const auto& s : run)
      if (s.line == line) during.push_back(&s);
    if (during.empty()) continue;
    // In the middle of the line, once the scene has come up and before it leaves.
    const Sample& mid = *during[during.size() / 2];
    std::string show = names.front();
    for (const auto& n : names) {
      auto it = mid.pictures.find(n), best = mid.pictures.find(show);
      if (it != mid.pictures.end() && (best == mid.pictures.end() || it->second.alpha > best->second.alpha))
        show = n;
    }
    std::string what = GetParam() + " line " + std::to_string(line) + " " + show;
    std::vector<std::string> faults;
    auto seen = mid.pictures.find(show);
    std::optional<Rect> box;
    if (l.contains("box"))
      box = Rect{l["box"][0].get<float>(), l["box"][1].get<float>(), l["box"][2].get<float>(),
                 l["box"][3].get<float>()};
    else
      box = opaqueBounds(GetParam(), show);
    if (seen == mid.pictures.end()) {
      faults.push_back("not on the canvas" + at(mid.t));
    } else if (!box || box->isEmpty()) {
      faults.push_back("the picture shows nothing");
    } else {
      if (seen->second.alpha < 0.5) faults.push_back("barely seen" + at(mid.t));
      // Drawn at less than a third of its size, it is a speck (a pop-up not yet grown).
      const Matrix& m = seen->second.toCanvas;
      if (std::sqrt(std::abs(m.a * m.d - m.b * m.c)) < 0.3) faults.push_back("too small to see" + at(mid.t));
      Rect r = mapped(seen->second.toCanvas, *box);
      // Most of it shows: a figure may put a tail tip or a hand past the band, and a subject
      // wider than the band (a rainbow) fills it.
      double shown =
          std::max(0.0, std::min<double>(r.right(), kBandRight) - std::max<double>(r.left(), kBandLeft));
      double need = std::min<double>(r.width, kBandRight - kBandLeft) * kShownFraction;
      std::string span = ": spans " + std::to_string(int(r.left())) + ".." + std::to_string(int(r.right()));
      if (shown < need) faults.push_back("cut on 4:3 screens" + at(mid.t) + span);
      double cy = r.y + r.height / 2;
      if (cy < 0 || cy > 1080) faults.push_back("off the canvas" + at(mid.t));
    }
    // A subject the whole line is about stays on show to the line's last word.
    if (l.value("untilTheEnd", false)) {
      for (size_t i = during.size() / 2; i < during.size(); ++i) {
        double best = 0;
        for (const auto& n : names)
          if (auto it = during[i]->pictures.find(n); it != during[i]->pictures.end())
            best = std::max(best, it->second.alpha);
        if (best < 0.5) {
          faults.push_back("gone before the line ends" + at(during[i]->t));
          break;
        }
      }
    }
    judge(l, what, faults);
  }
}

// The outline of a book says in words what every line shows; it names the same pictures as the
// table the check above holds the staging to, so the two cannot drift apart.
TEST_P(BookStagingTest, TheOutlineNamesEveryLinesSubjectAsTheTableDoes) {
  ASSERT_FALSE(table_.is_discarded());
  std::ifstream f(std::string(PB_SOURCE_DIR) + "/data/stories/" + GetParam() + ".outline.md");
  ASSERT_TRUE(f) << "no outline";
  std::map<int, std::string> said;
  bool inSection = false;
  for (std::string row; std::getline(f, row);) {
    if (row.rfind("## ", 0) == 0) inSection = row == "## What each line shows";
    int n = 0;
    if (inSection && std::sscanf(row.c_str(), "- line %d:", &n) == 1) said[n] += row;
  }
  for (const auto& l : table_["books"][GetParam()]["lines"]) {
    int line = l["line"];
    ASSERT_TRUE(said.count(line)) << "the outline says nothing of line " << line;
    for (const auto& name : shown(l))
      EXPECT_NE(said[line].find(name), std::string::npos)
          << "line " << line << ": the outline does not name " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(AllBooks, BookStagingTest,
                         ::testing::Values("book1", "book2", "book3", "book4", "book5", "book6", "book7"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace pb
