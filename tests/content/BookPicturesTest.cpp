// Checks the generated story pictures against the picture table the generator draws from: every
// picture of every book is a decodable WebP at the size its staging needs, with transparency
// exactly where its list entry ends in ".png"; and the shelf parts are transparent PNGs.
#include <gtest/gtest.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCanvasW = 2376, kCanvasH = 1080;

nlohmann::json table() {
  std::ifstream f(std::string(PB_SOURCE_DIR) + "/tools/art-books/pictures.json");
  return nlohmann::json::parse(f, nullptr, false);
}

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool isBackground(const std::string& name) {
  return std::regex_search(name, std::regex("^[0-9]+_bg[23]?\\."));
}

TEST(BookPictures, TableHoldsEveryBooksListInSceneOrder) {
  nlohmann::json t = table();
  ASSERT_FALSE(t.is_discarded());
  const std::map<std::string, size_t> counts = {{"book1", 22}, {"book2", 45}, {"book3", 38}, {"book4", 41},
                                                {"book5", 41}, {"book6", 43}, {"book7", 47}};
  ASSERT_EQ(t["books"].size(), counts.size());
  const std::regex form("^([0-9]{1,2})_(bg|bg2|bg3|[hoer][1-4])\\.(png|jpg)$");
  for (auto& [book, n] : counts) {
    SCOPED_TRACE(book);
    const auto& rows = t["books"][book];
    ASSERT_EQ(rows.size(), n);
    std::set<std::string> seen;
    int lastScene = 0;
    for (const auto& r : rows) {
      std::string name = r["name"];
      std::smatch m;
      ASSERT_TRUE(std::regex_match(name, m, form)) << name;
      int scene = std::stoi(m[1]);
      EXPECT_GE(scene, lastScene) << name << " breaks the rising scene order";
      lastScene = scene;
      EXPECT_TRUE(seen.insert(name.substr(0, name.find('.'))).second) << name << " listed twice";
    }
    EXPECT_EQ(rows[0]["name"], "1_bg.jpg");
  }
}

TEST(BookPictures, EveryPictureDecodesAtItsStagedSizeWithTheRightAlpha) {
  nlohmann::json t = table();
  ASSERT_FALSE(t.is_discarded());
  std::vector<std::string> faults;
  int checked = 0;
  for (auto& [book, rows] : t["books"].items()) {
    for (const auto& r : rows) {
      std::string name = r["name"];
      std::string stem = name.substr(0, name.rfind('.'));
      std::string path = std::string(PB_CONTENT_DIR) + "/" + book + "/" + stem + ".webp";
      std::string id = book + "/" + name;
      std::vector<uint8_t> bytes = readAll(path);
      WebPBitstreamFeatures f;
      if (bytes.empty() || WebPGetFeatures(bytes.data(), bytes.size(), &f) != VP8_STATUS_OK) {
        faults.push_back(id + ": missing or not a WebP");
        continue;
      }
      int w = 0, h = 0;
      if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) faults.push_back(id + ": header unreadable");
      int needW = r["size"][0], needH = r["size"][1];
      if (isBackground(name)) {
        needW = std::max(needW, kCanvasW);
        needH = std::max(needH, kCanvasH);
      }
      if (w < needW || h < needH)
        faults.push_back(id + ": " + std::to_string(w) + "x" + std::to_string(h) + " smaller than " +
                         std::to_string(needW) + "x" + std::to_string(needH));
      if (r.contains("pivot") && (r["pivot"][0] >= w || r["pivot"][1] >= h))
        faults.push_back(id + ": its hinge lies outside the picture");
      bool wantAlpha = name.substr(name.size() - 4) == ".png";
      if ((f.has_alpha != 0) != wantAlpha) faults.push_back(id + (wantAlpha ? ": no alpha" : ": has alpha"));
      checked++;
    }
  }
  EXPECT_EQ(checked, 277);
  for (auto& s : faults) ADD_FAILURE() << s;
}

TEST(BookPictures, CoversAndHeroesAreTransparentPngs) {
  nlohmann::json t = table();
  ASSERT_FALSE(t.is_discarded());
  std::set<std::string> names;
  for (const auto& p : t["parts"]) names.insert(p["name"].get<std::string>());
  for (int i = 1; i <= 7; i++) EXPECT_TRUE(names.count("cover_book" + std::to_string(i)));
  for (const char* hero : {"h1e1", "h1e2", "h2e1", "h2e2", "h3e1", "h4e1", "h4e2", "h5e1", "h5e2", "h6e1"})
    EXPECT_TRUE(names.count(hero)) << hero;
  for (const auto& p : t["parts"]) {
    std::string name = p["name"];
    SCOPED_TRACE(name);
    std::string path = std::string(PB_EMBED_DIR) + "/parts/" + name + ".png";
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str())) << path;
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    EXPECT_EQ(static_cast<int>(img.width), p["size"][0].get<int>());
    EXPECT_EQ(static_cast<int>(img.height), p["size"][1].get<int>());
    // A cover is framed with rounded corners, and a hero stands on a clear ground: the top-left
    // pixel is see-through in both.
    EXPECT_EQ(px[3], 0);
  }
}

// A glow or a soft edge cut by the picture's border shows as a hard square on the scene (a halo
// that stops at a straight line). Pictures meant to run off the canvas are opaque at their
// border, not faint, so only faint border pixels count.
TEST(BookPictures, SoftEdgesFadeOutInsideTheirPicture) {
  nlohmann::json t = table();
  ASSERT_FALSE(t.is_discarded());
  for (auto& [book, rows] : t["books"].items()) {
    for (const auto& r : rows) {
      std::string name = r["name"];
      // An overlay over the whole canvas (rain, a storm's darkening) is faint up to its border,
      // which is the canvas's own.
      if (name.substr(name.size() - 4) != ".png" || r.value("covers", false)) continue;
      std::string stem = name.substr(0, name.rfind('.'));
      std::vector<uint8_t> bytes = readAll(std::string(PB_CONTENT_DIR) + "/" + book + "/" + stem + ".webp");
      int w = 0, h = 0;
      uint8_t* px = bytes.empty() ? nullptr : WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
      if (!px) continue;  // reported by the decoding check
      int faint = 0, border = 0;
      auto look = [&](int x, int y) {
        uint8_t a = px[(y * w + x) * 4 + 3];
        ++border;
        if (a > 12 && a < 140) ++faint;
      };
      for (int x = 0; x < w; ++x) look(x, 0), look(x, h - 1);
      for (int y = 1; y + 1 < h; ++y) look(0, y), look(w - 1, y);
      WebPFree(px);
      EXPECT_LT(faint, border / 10 + 4) << book << "/" << name << ": " << faint << " of " << border
                                        << " border pixels are faint, a glow or soft edge is cut";
    }
  }
}

// The pieces of a picture that show something: groups of opaque pixels touching each other,
// largest first, by their pixel counts.
std::vector<int> opaquePieces(const uint8_t* px, int w, int h) {
  std::vector<int> label(static_cast<size_t>(w) * h, -1), sizes, stack;
  for (int start = 0; start < w * h; ++start) {
    if (label[start] >= 0 || px[start * 4 + 3] <= 96) continue;
    int id = static_cast<int>(sizes.size()), count = 0;
    stack.push_back(start);
    label[start] = id;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      ++count;
      int x = i % w, y = i / w;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int nx = x + dx, ny = y + dy, n = ny * w + nx;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || label[n] >= 0 || px[n * 4 + 3] <= 96) continue;
        label[n] = id;
        stack.push_back(n);
      }
    }
    sizes.push_back(count);
  }
  std::sort(sizes.rbegin(), sizes.rend());
  return sizes;
}

// A character is drawn in one piece: a tail tip, an ear or a paw apart from the body floats beside
// it. The pictures the staging table shows as a line's subject are held to it, but for those
// that show several things (a flock, the toys), marked "pieces" in the picture table with why.
TEST(BookPictures, EverySubjectIsDrawnInOnePiece) {
  nlohmann::json t = table();
  std::ifstream sf(std::string(PB_SOURCE_DIR) + "/tools/art-books/staging.json");
  nlohmann::json staging = nlohmann::json::parse(sf, nullptr, false);
  ASSERT_FALSE(t.is_discarded());
  ASSERT_FALSE(staging.is_discarded());
  for (auto& [book, rows] : t["books"].items()) {
    std::set<std::string> subjects;
    for (const auto& l : staging["books"][book]["lines"]) {
      if (l["show"].is_string())
        subjects.insert(l["show"].get<std::string>());
      else
        for (const auto& n : l["show"]) subjects.insert(n.get<std::string>());
    }
    for (const auto& r : rows) {
      std::string name = r["name"];
      std::string stem = name.substr(0, name.rfind('.'));
      if (name.substr(name.size() - 4) != ".png" || !subjects.count(stem) || r.contains("pieces")) continue;
      std::vector<uint8_t> bytes = readAll(std::string(PB_CONTENT_DIR) + "/" + book + "/" + stem + ".webp");
      int w = 0, h = 0;
      uint8_t* px = bytes.empty() ? nullptr : WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
      if (!px) continue;  // reported by the decoding check
      std::vector<int> pieces = opaquePieces(px, w, h);
      WebPFree(px);
      // Specks (a sparkle, a raindrop) are not pieces of the figure.
      int apart = 0;
      for (size_t i = 1; i < pieces.size(); ++i) apart += pieces[i] * 50 >= pieces[0];
      EXPECT_EQ(apart, 0) << book << "/" << name << ": " << apart << " pieces apart from the figure";
    }
  }
}

}  // namespace
