// Checks the generated interface atlases and loading pictures against what the application asks
// for: every texture name it requests exists, lies inside its atlas picture and has the size its
// screen needs; the pictures decode.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

const std::string kDir = PB_EMBED_DIR;

// A named region in atlas pixels. The atlas key, "samples" or "home", tells which picture the
// coordinates belong to.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  std::string atlas;
};

// The result of one decode. The other fields mean something only when ok is true, and rgba is
// filled only for PNGs; a JPEG yields just its size.
struct Decoded {
  bool ok = false;
  int w = 0, h = 0;
  bool alpha = false;
  std::vector<unsigned char> rgba;
};

// Decodes a whole PNG to RGBA, four bytes a pixel, and returns a result with ok false when the
// file cannot be opened or read.
Decoded decodePng(const std::string& path) {
  Decoded d;
  png_image img{};
  // libpng's simplified API wants a zeroed structure with the version filled in before the first
  // call.
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return d;
  // Taken before the format is overwritten on the next line; afterwards every PNG would seem to
  // have alpha.
  d.alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  // The buffer size depends on the output format, so it is computed after RGBA has been chosen.
  d.rgba.resize(PNG_IMAGE_SIZE(img));
  d.ok = png_image_finish_read(&img, nullptr, d.rgba.data(), 0, nullptr) != 0;
  d.w = static_cast<int>(img.width);
  d.h = static_cast<int>(img.height);
  png_image_free(&img);
  return d;
}

// Reads every row to show that the picture data decodes, but keeps only the dimensions.
Decoded decodeJpeg(const std::string& path) {
  Decoded d;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return d;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
    // The output dimensions are set by this call, so they are read after it.
    jpeg_start_decompress(&cinfo);
    d.w = static_cast<int>(cinfo.output_width);
    d.h = static_cast<int>(cinfo.output_height);
    // One row is enough, since each scanline overwrites the one before.
    std::vector<unsigned char> row(static_cast<size_t>(d.w) * cinfo.output_components);
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 1);
    // libjpeg expects all scanlines to have been read before the decompression is finished.
    jpeg_finish_decompress(&cinfo);
    d.ok = d.w > 0 && d.h > 0;
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return d;
}

// Decodes both atlas pictures and parses their XML once for the suite, as every test only reads
// them. The results are held in static pointers that live from the suite's set-up to its
// tear-down.
class AtlasContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    samples_ = new Decoded(decodePng(kDir + "/samples.png"));
    home_ = new Decoded(decodeJpeg(kDir + "/home.jpg"));
    rects_ = new std::map<std::string, Rect>();
    duplicates_ = new std::vector<std::string>();
    // Both atlases fill one map, so a name used in both counts as a duplicate.
    for (const char* atlas : {"samples", "home"}) {
      pugi::xml_document doc;
      // An unreadable XML file is passed over here; its names then turn up as missing in the
      // tests.
      if (!doc.load_file((kDir + "/" + atlas + ".xml").c_str())) continue;
      auto root = doc.child("TextureAtlas");
      std::string image = root.attribute("imagePath").as_string();
      imagePaths_[atlas] = image;
      for (auto sub : root.children("SubTexture")) {
        Rect r{sub.attribute("x").as_int(), sub.attribute("y").as_int(), sub.attribute("width").as_int(),
               sub.attribute("height").as_int(), atlas};
        std::string name = sub.attribute("name").as_string();
        // emplace keeps the first region under a name and refuses the second, which is noted for
        // the duplicate check.
        if (!rects_->emplace(name, r).second) duplicates_->push_back(name);
      }
    }
  }
  static void TearDownTestSuite() {
    delete samples_;
    delete home_;
    delete rects_;
    delete duplicates_;
  }
  // Returns null for an unknown name. The pointer leads into the map and stays valid because
  // nothing is inserted after set-up.
  static const Rect* find(const std::string& name) {
    auto it = rects_->find(name);
    return it == rects_->end() ? nullptr : &it->second;
  }
  static const Decoded& image(const std::string& atlas) { return atlas == "home" ? *home_ : *samples_; }

  static Decoded* samples_;
  static Decoded* home_;
  static std::map<std::string, Rect>* rects_;
  static std::vector<std::string>* duplicates_;
  static std::map<std::string, std::string> imagePaths_;
};

Decoded* AtlasContent::samples_ = nullptr;
Decoded* AtlasContent::home_ = nullptr;
std::map<std::string, Rect>* AtlasContent::rects_ = nullptr;
std::vector<std::string>* AtlasContent::duplicates_ = nullptr;
std::map<std::string, std::string> AtlasContent::imagePaths_;

// Every texture name the application asks the registry for.
const char* const kRequested[] = {
    // button strips and pause buttons
    "btn3L", "btn3C", "btn3R", "btn4L", "btn4C", "btn4R", "btnHome", "btnResume", "squareOver",
    // home shelf, its three buttons, heroes and covers
    "bgHome", "bgHomeTop", "btnSettings", "btnInfo", "qr", "book1", "book2", "book3", "book4", "book5",
    "book6", "book7", "h1e1", "h1e2", "h2e1", "h2e2", "h3e1", "h4e1", "h4e2", "h5e1", "h5e2", "h6e1",
    // language picker
    "lng1", "lng2", "lng3", "lng4", "lng5", "lng6", "lng7", "lng8", "lngNameOver",
    // gate, settings, about, message overlay
    "btnBack", "btnAsk", "osBgOff", "osBgOn", "osFgOff", "osFgOn", "iconShare", "empty80", "iconNext",
    "star_off", "star_on", "alignLeft", "alignCenter", "alignRight",
    // lamps, lights, particles
    "lamp1", "lamp2", "lamp3", "lamp0on", "lamp1on", "lamp3on", "lamp4on", "lamp5on", "lamp6on", "skylight1",
    "skylight2"};

TEST_F(AtlasContent, AtlasPicturesDecodeWithinTheTextureLimit) {
  ASSERT_TRUE(samples_->ok) << "samples.png";
  // These come first because a failed decode can report a size of 0x0, which would pass the limit
  // below.
  ASSERT_TRUE(home_->ok) << "home.jpg";
  EXPECT_TRUE(samples_->alpha) << "samples.png must keep transparency";
  for (const Decoded* d : {samples_, home_}) {
    EXPECT_LE(d->w, 4096);
    EXPECT_LE(d->h, 4096);
  }
  // An atlas whose XML did not load gives an empty string here, so the comparison fails as it
  // should.
  EXPECT_EQ(imagePaths_["samples"], "samples.png");
  EXPECT_EQ(imagePaths_["home"], "home.jpg");
}

TEST_F(AtlasContent, EveryRequestedNameExistsInsideItsAtlas) {
  EXPECT_TRUE(duplicates_->empty()) << "first duplicate: "
                                    << (duplicates_->empty() ? "" : duplicates_->front());
  for (const char* name : kRequested) {
    const Rect* r = find(name);
    // Fatal, because the region is dereferenced next: the first missing name ends the test.
    ASSERT_NE(r, nullptr) << name;
    const Decoded& img = image(r->atlas);
    EXPECT_GT(r->w, 0) << name;
    EXPECT_GT(r->h, 0) << name;
    EXPECT_GE(r->x, 0) << name;
    EXPECT_GE(r->y, 0) << name;
    // A region may touch the border: x 4000 with width 96 fits a picture 4096 wide.
    EXPECT_LE(r->x + r->w, img.w) << name;
    EXPECT_LE(r->y + r->h, img.h) << name;
  }
}

TEST_F(AtlasContent, SubTexturesDoNotOverlap) {
  // Copied into a vector so that each pair can be visited once by index.
  std::vector<std::pair<std::string, Rect>> all(rects_->begin(), rects_->end());
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Rect &a = all[i].second, &b = all[j].second;
      // Coordinates in different pictures have nothing to do with each other.
      if (a.atlas != b.atlas) continue;
      // Two regions are apart when one ends at or before the start of the other on either axis.
      // Sharing an edge is allowed: x 0 with width 10 does not overlap x 10.
      bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << all[i].first << " overlaps " << all[j].first;
    }
}

TEST_F(AtlasContent, PicturesHaveTheSizesTheirScreensNeed) {
  // The two numbers are a size in the first table, but the x and y of a corner in the table of
  // slots.
  struct Case {
    const char* name;
    int w, h;
  };
  // Frames that outline fixed boxes, and the shelf whose units the home view positions in.
  const Case exact[] = {{"squareOver", 500, 500}, {"lngNameOver", 300, 68}, {"bgHome", 1080, 3100}};
  for (auto& c : exact) {
    const Rect* r = find(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->w, c.w) << c.name;
    EXPECT_EQ(r->h, c.h) << c.name;
  }
  const Rect* top = find("bgHomeTop");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->w, 1080) << "the top strip continues the shelf";
  // No null check is needed here, as the loop above has already asserted that bgHome exists.
  EXPECT_EQ(find("bgHome")->atlas, "home");
  EXPECT_EQ(top->atlas, "home");

  // Each cover sits at its slot's corner and must stay on the shelf picture.
  const Case slots[] = {{"book5", 210, 20}, {"book6", 580, 488},  {"book4", 125, 890}, {"book2", 600, 1197},
                        {"book1", 0, 1552}, {"book3", 644, 2240}, {"book7", 29, 2436}};
  for (auto& s : slots) {
    const Rect* r = find(s.name);
    ASSERT_NE(r, nullptr) << s.name;
    // The slot's corner plus the cover's size must stay within 1080x3100: book5 at x 210 may be at
    // most 870 wide.
    EXPECT_LE(s.w + r->w, 1080) << s.name;
    EXPECT_LE(s.h + r->h, 3100) << s.name;
  }
  // The language button is the info picture at half scale, 128 left of the settings button.
  EXPECT_LE(find("btnInfo")->w / 2, 128);
  EXPECT_LE(find("btnSettings")->w / 2, 128);
}

TEST_F(AtlasContent, StripSlicesShareOneHeight) {
  // The slices are placed side by side to form one strip, so a different height would show as a
  // step at the join.
  for (const char* base : {"btn3", "btn4"}) {
    const Rect* l = find(std::string(base) + "L");
    const Rect* c = find(std::string(base) + "C");
    const Rect* r = find(std::string(base) + "R");
    ASSERT_TRUE(l && c && r) << base;
    EXPECT_EQ(l->h, c->h) << base;
    EXPECT_EQ(r->h, c->h) << base;
  }
}

TEST_F(AtlasContent, EmptyPlaceholderIsTransparentAndIconsAreNot) {
  // The scan below indexes the decoded pixels directly, so it must not run on a failed decode.
  ASSERT_TRUE(samples_->ok);
  // Returns the highest alpha found in a region: 0 means that every pixel is clear, while one
  // solid pixel is enough to pass 200. It reads samples.png whatever atlas the region names, so
  // only names from that atlas belong in this test.
  auto maxAlpha = [&](const Rect& r) {
    int m = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        m = std::max(m, static_cast<int>(samples_->rgba[(static_cast<size_t>(y) * samples_->w + x) * 4 + 3]));
    return m;
  };
  EXPECT_EQ(maxAlpha(*find("empty80")), 0);
  for (const char* name : {"btnHome", "lng8", "qr", "star_on", "book1"})
    EXPECT_GT(maxAlpha(*find(name)), 200) << name;
}

TEST(LoadingPictures, DecodeAtUsableSizes) {
  Decoded circle = decodeJpeg(kDir + "/loading/circle.jpg");
  ASSERT_TRUE(circle.ok);
  // The ring reveals the circle out to 300 units from its centre.
  EXPECT_GE(circle.w, 600);
  // A radius of 300 needs 600 pixels in each direction.
  EXPECT_GE(circle.h, 600);
  for (const char* name : {"dot_black", "dot_red", "logo"}) {
    Decoded d = decodePng(kDir + "/loading/" + name + ".png");
    // Fatal, since the corner check reads the pixel buffer.
    ASSERT_TRUE(d.ok) << name;
    EXPECT_TRUE(d.alpha) << name;
    EXPECT_GT(d.w, 0) << name;
    // Corners are see-through: the pictures float over the black loading screen.
    EXPECT_EQ(d.rgba[3], 0) << name;
  }
}

}  // namespace
