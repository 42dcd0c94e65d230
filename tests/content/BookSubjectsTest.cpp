// Plays every line of every book on the three shapes a story is seen on (a phone held either
// way and a 4:3 tablet) and holds each line's subjects, as the staging table names them, to
// what a child must see of them: on show, at least a tenth of the canvas high, inside the band
// of the canvas the screen shows (the middle 1440 units on the tablet; the staging follows the
// screen's shape, so a phone is held to its own, wider band), clear of that line's subtitle (on,
// as a parent reading along has it), and never see-through piece by piece while a figure of
// several pieces fades. The faults are printed as a
// table; an entry marked "subjectOpen" with its reason is listed instead of failing, and fails
// once it shows no fault, so the mark comes off when the picture is mended.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/display/Image.h"
#include "engine/filters/GroupFadeFilter.h"
#include "engine/text/TextField.h"

namespace pb {
namespace {

using engine::DisplayObject;
using engine::Matrix;
using engine::Point;
using engine::Rect;

constexpr double kCanvasWidth = 2376, kCanvasHeight = 1080;
constexpr double kMinSide = kCanvasHeight / 10;
// How much of a subject must lie inside the band: a tail tip or a hand may reach past it.
constexpr double kShownFraction = 0.85;
// How much of a subject the subtitle may cover: the corner of a box, not a face.
constexpr double kCoveredFraction = 0.15;
// Opacities between these are a fade under way.
constexpr double kFaint = 0.05, kWhole = 0.95;
constexpr double kSampleStep = 0.1;

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"landscape", 2400, 1080}, {"portrait", 1080, 2400}, {"4x3", 2048, 1536}};

// One picture the table names, as a frame showed it.
struct Seen {
  Matrix toCanvas;
  double alpha = 0;  // on the canvas, its layers' included
  // Its opacity within the group it fades with: up to the nearest layer drawn whole while it
  // fades, else up to the canvas.
  double alphaInGroup = 0;
  const DisplayObject* group = nullptr;
};
struct Frame {
  double t = 0;
  int line = -1;
  std::map<std::string, Seen> pictures;
  std::optional<Rect> subtitle;                   // the ink of the subtitle on show, canvas units
  double bandLeft = 0, bandRight = kCanvasWidth;  // the part of the canvas width the screen shows
};

Rect mapped(const Matrix& m, const Rect& r) {
  Point c[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                m.apply({r.right(), r.bottom()})};
  float l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
  for (auto& p : c) l = std::min(l, p.x), rr = std::max(rr, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
  return {l, t, rr - l, b - t};
}

double overlapArea(const Rect& a, const Rect& b) {
  double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
  double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
  return w > 0 && h > 0 ? w * h : 0;
}

Seen seen(const engine::Image& image, const ViewBook& book) {
  Seen s{image.getTransformationMatrix(&book), 1, 1, nullptr};
  for (const DisplayObject* o = &image; o && o != &book; o = o->parent()) {
    double a = o->visible() ? o->alpha() : 0;
    s.alpha *= a;
    if (!s.group) s.alphaInGroup *= a;
    if (!s.group && o != &image && dynamic_cast<engine::GroupFadeFilter*>(o->filter().get())) s.group = o;
  }
  return s;
}

void collect(const engine::DisplayObjectContainer& layer, const ViewBook& book,
             const std::set<std::string>& wanted, Frame& out) {
  for (const auto& child : layer.children()) {
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(child.get())) {
      collect(*container, book, wanted, out);
      continue;
    }
    auto* image = dynamic_cast<engine::Image*>(child.get());
    if (!image || !image->texture() || !wanted.count(image->name())) continue;
    Seen s = seen(*image, book);
    auto it = out.pictures.find(image->name());
    if (it == out.pictures.end() || it->second.alpha < s.alpha) out.pictures[image->name()] = s;
  }
}

std::optional<Rect> subtitleInk(const ViewBook& book) {
  const auto& label = book.tSub;
  if (!label || label->parent() != &book || !label->field() || label->alpha() < 0.5) return std::nullopt;
  Rect ink = label->field()->inkBounds();
  if (ink.isEmpty()) return std::nullopt;
  return mapped(label->field()->getTransformationMatrix(&book), ink);
}

// Plays `name` once from its title to its return home on a screen of the shape, in English.
std::vector<Frame> play(const std::string& name, const std::set<std::string>& wanted, const Shape& shape) {
  test::HarnessOptions options;
  options.contentDir = PB_CONTENT_DIR;
  options.width = shape.width;
  options.height = shape.height;
  test::BookHarness h(options);
  std::vector<Frame> frames;
  if (!h.startApp()) return frames;
  // Subtitles on, as a parent reading along sees the story.
  if (h.main().so) h.main().so->write("isSub", true);
  ViewBook* book = h.book(name);
  if (!book) return frames;
  h.main().content->changeView(name);
  h.advance(0.5);
  while (h.activeView() == name && h.now() < 900) {
    h.advance(kSampleStep);
    Frame f;
    f.t = h.now();
    if (book->subIndex() < book->sub_array.size()) {
      ScriptEntry e = ScriptEntry::parse(book->sub_array[book->subIndex()]);
      if (e.kind == ScriptEntry::Kind::Line) f.line = e.number;
    }
    collect(*book, *book, wanted, f);
    f.subtitle = subtitleInk(*book);
    double band = book->canvasFit().band;
    f.bandLeft = (kCanvasWidth - band) / 2, f.bandRight = f.bandLeft + band;
    frames.push_back(std::move(f));
  }
  return frames;
}

// The part of a picture that shows something, from its alpha.
std::optional<Rect> opaqueBounds(const std::string& book, const std::string& picture) {
  static std::map<std::string, std::optional<Rect>> known;
  auto it = known.find(book + "/" + picture);
  if (it != known.end()) return it->second;
  std::ifstream f(std::string(PB_CONTENT_DIR) + "/" + book + "/" + picture + ".webp", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  int w = 0, h = 0;
  uint8_t* px = bytes.empty() ? nullptr : WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
  std::optional<Rect> out;
  if (px) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[(y * w + x) * 4 + 3] > 96)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    WebPFree(px);
    out = x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
  }
  return known[book + "/" + picture] = out;
}

std::vector<std::string> shown(const nlohmann::json& entry) {
  if (entry["show"].is_string()) return {entry["show"].get<std::string>()};
  return entry["show"].get<std::vector<std::string>>();
}

std::string at(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " at %.1f s", t);
  return buf;
}

// What is wrong with one subject in the middle of its line.
std::vector<std::string> subjectFaults(const std::string& book, const nlohmann::json& entry,
                                       const Frame& mid) {
  std::vector<std::string> faults;
  const Seen* best = nullptr;
  std::string picture;
  for (const auto& n : shown(entry))
    if (auto it = mid.pictures.find(n); it != mid.pictures.end() && (!best || it->second.alpha > best->alpha))
      best = &it->second, picture = n;
  if (!best || best->alpha < 0.5) return {"not on show" + at(mid.t)};
  std::optional<Rect> box = opaqueBounds(book, picture);
  if (entry.contains("box"))
    box = Rect{entry["box"][0].get<float>(), entry["box"][1].get<float>(), entry["box"][2].get<float>(),
               entry["box"][3].get<float>()};
  if (!box || box->isEmpty()) return {picture + " shows nothing"};
  Rect r = mapped(best->toCanvas, *box);
  char span[96];
  std::snprintf(span, sizeof span, " (%d..%d x %d..%d)", int(r.left()), int(r.right()), int(r.top()),
                int(r.bottom()));
  if (std::max(r.width, r.height) < kMinSide)
    faults.push_back("too small: " + std::to_string(int(r.height)) + span);
  double inX = std::min<double>(r.right(), mid.bandRight) - std::max<double>(r.left(), mid.bandLeft);
  double inY = std::min<double>(r.bottom(), kCanvasHeight) - std::max<double>(r.top(), 0);
  if (inX < kShownFraction * std::min<double>(r.width, mid.bandRight - mid.bandLeft) ||
      inY < kShownFraction * std::min<double>(r.height, kCanvasHeight)) {
    faults.push_back(std::string("outside the band the screen shows") + span);
  }
  if (mid.subtitle && overlapArea(r, *mid.subtitle) > kCoveredFraction * r.width * r.height)
    faults.push_back(std::string("under the subtitle") + span);
  return faults;
}

bool fading(const Seen& s) {
  return s.alphaInGroup > kFaint && s.alphaInGroup < kWhole;
}

// Two pieces of one figure both part-way through a fade, overlapping, and not drawn whole
// together: each lets the other and the scene behind through.
std::optional<std::string> seeThrough(const std::string& book, const std::string& a, const std::string& b,
                                      const Frame& f) {
  auto ia = f.pictures.find(a), ib = f.pictures.find(b);
  if (ia == f.pictures.end() || ib == f.pictures.end()) return std::nullopt;
  const Seen &sa = ia->second, &sb = ib->second;
  if (!fading(sa) || !fading(sb) || (sa.group && sa.group == sb.group)) return std::nullopt;
  auto ba = opaqueBounds(book, a), bb = opaqueBounds(book, b);
  if (!ba || !bb || overlapArea(mapped(sa.toCanvas, *ba), mapped(sb.toCanvas, *bb)) <= 0) return std::nullopt;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s and %s see-through together (%.2f, %.2f)%s", a.c_str(), b.c_str(),
                sa.alphaInGroup, sb.alphaInGroup, at(f.t).c_str());
  return std::string(buf);
}

// The pieces that make one figure: a part and its body, and the pictures of one subject.
std::vector<std::pair<std::string, std::string>> piecesOf(const nlohmann::json& table,
                                                          const nlohmann::json& entry) {
  std::vector<std::pair<std::string, std::string>> pairs;
  auto names = shown(entry);
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t k = i + 1; k < names.size(); ++k) pairs.emplace_back(names[i], names[k]);
  for (const auto& p : table["parts"])
    for (const auto& n : names)
      if (p["part"] == n || p["body"] == n) pairs.emplace_back(p["part"], p["body"]);
  return pairs;
}

nlohmann::json stagingTable() {
  std::ifstream f(std::string(PB_SOURCE_DIR) + "/tools/art-books/staging.json");
  return nlohmann::json::parse(f, nullptr, false);
}

class BookSubjectsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BookSubjectsTest, EveryLineShowsItsSubjectsWholeInTheBandAndClearOfTheSubtitle) {
  const nlohmann::json table = stagingTable();
  ASSERT_FALSE(table.is_discarded());
  const std::string name = GetParam();
  const auto& b = table["books"][name];
  std::set<std::string> wanted;
  for (const auto& p : b["parts"])
    wanted.insert({p["part"].get<std::string>(), p["body"].get<std::string>()});
  for (const auto& l : b["lines"])
    for (const auto& n : shown(l)) wanted.insert(n);

  // The faults of each entry on each shape, then judged per entry.
  std::map<size_t, std::vector<std::string>> faults;
  for (const Shape& shape : kShapes) {
    std::vector<Frame> frames = play(name, wanted, shape);
    ASSERT_FALSE(frames.empty()) << name << " did not play on " << shape.name;
    for (size_t i = 0; i < b["lines"].size(); ++i) {
      const auto& entry = b["lines"][i];
      std::vector<const Frame*> during;
      for (const auto& f : frames)
        if (f.line == entry["line"].get<int>()) during.push_back(&f);
      auto& mine = faults[i];
      if (during.empty()) {
        mine.push_back(std::string(shape.name) + ": the line was never read");
        continue;
      }
      for (const auto& fault : subjectFaults(name, entry, *during[during.size() / 2]))
        mine.push_back(std::string(shape.name) + ": " + fault);
      for (const auto& [pa, pb] : piecesOf(b, entry)) {
        for (const Frame* f : during)
          if (auto fault = seeThrough(name, pa, pb, *f)) {
            mine.push_back(std::string(shape.name) + ": " + *fault);
            break;
          }
      }
    }
  }
  for (size_t i = 0; i < b["lines"].size(); ++i) {
    const auto& entry = b["lines"][i];
    std::string what = name + " line " + std::to_string(entry["line"].get<int>()) + " " +
                       entry["subject"].get<std::string>();
    const auto& mine = faults[i];
    if (entry.contains("subjectOpen")) {
      if (mine.empty()) ADD_FAILURE() << what << " is marked open but shows no fault: take the mark off";
      for (const auto& f : mine)
        std::printf("| open | %-32s | %s (%s)\n", what.c_str(), f.c_str(),
                    entry["subjectOpen"].get<std::string>().c_str());
      continue;
    }
    for (const auto& f : mine) {
      std::printf("| FAIL | %-32s | %s\n", what.c_str(), f.c_str());
      ADD_FAILURE() << what << ": " << f;
    }
  }
}

TEST(BookSubjectsTable, EveryEntryNamesItsSubject) {
  const nlohmann::json table = stagingTable();
  ASSERT_FALSE(table.is_discarded());
  for (const auto& [name, b] : table["books"].items())
    for (const auto& l : b["lines"])
      EXPECT_TRUE(l.contains("subject") && l["subject"].is_string() &&
                  !l["subject"].get<std::string>().empty())
          << name << " line " << l["line"] << " names no subject";
}

INSTANTIATE_TEST_SUITE_P(AllBooks, BookSubjectsTest,
                         ::testing::Values("book1", "book2", "book3", "book4", "book5", "book6", "book7"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace pb
