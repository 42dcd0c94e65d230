// Atlas maps are read with pugixml; values are checked because the map is outside input.
#include "engine/render/TextureAtlas.h"

#include <cmath>
#include <pugixml.hpp>
#include <string>

namespace pb::engine {

namespace {

// Turns an XML map into named textures in two steps. parseMap checks the text and yields regions
// in picture pixels; the constructor then divides them by the texture's scale, cuts them to the
// picture and stores one sub-texture per name. A bad region costs only itself, while an oversized
// text, broken XML or too many regions yields nothing at all. Numbers go through a helper that
// treats a missing, non-finite or overlarge attribute alike, as absent.
std::optional<float> number(const pugi::xml_node& n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return std::nullopt;
  float v = a.as_float(NAN);
  if (!std::isfinite(v) || std::fabs(v) > TextureAtlas::kMaxCoordinate) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::vector<AtlasRegion>> TextureAtlas::parseMap(std::string_view xml, std::string* imagePath,
                                                               std::string* error, int* skipped) {
  if (xml.size() > kMaxMapBytes) {
    if (error) *error = "atlas map: larger than " + std::to_string(kMaxMapBytes) + " bytes";
    return std::nullopt;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    if (error) *error = std::string("atlas map: ") + res.description();
    return std::nullopt;
  }
  pugi::xml_node root = doc.child("TextureAtlas");
  if (!root) {
    if (error) *error = "atlas map: no TextureAtlas element";
    return std::nullopt;
  }
  if (imagePath) *imagePath = root.attribute("imagePath").as_string();
  int bad = 0;
  std::vector<AtlasRegion> out;
  for (pugi::xml_node n : root.children("SubTexture")) {
    // Skipped regions count towards the limit too, so a map full of bad entries also stops here.
    // Exactly 65536 entries pass; one more fails the whole map.
    if (out.size() + static_cast<std::size_t>(bad) >= static_cast<std::size_t>(kMaxRegions)) {
      if (error) *error = "atlas map: more than " + std::to_string(kMaxRegions) + " regions";
      return std::nullopt;
    }
    AtlasRegion r;
    r.name = n.attribute("name").as_string();
    auto x = number(n, "x"), y = number(n, "y"), w = number(n, "width"), h = number(n, "height");
    if (r.name.empty() || r.name.size() > kMaxNameBytes || !x || !y || !w || !h || *w < 0 || *h < 0) {
      ++bad;
      continue;
    }
    r.region = {*x, *y, *w, *h};
    auto fx = number(n, "frameX"), fy = number(n, "frameY"), fw = number(n, "frameWidth"),
         fh = number(n, "frameHeight");
    // A frame needs both sizes above zero, or its offsets are ignored; a missing offset alone
    // counts as 0.
    if (fw && fh && *fw > 0 && *fh > 0) r.frame = Rect{fx.value_or(0), fy.value_or(0), *fw, *fh};
    r.rotated = n.attribute("rotated").as_bool(false);
    out.push_back(std::move(r));
  }
  if (skipped) *skipped = bad;
  return out;
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::vector<AtlasRegion> regions)
    : texture_(std::move(texture)) {
  if (!texture_) return;
  // Maps count in pixels of the picture; textures count in logical units.
  float s = texture_->scale();
  // At scale 2, a region at pixel 100 that is 64 pixels wide starts at unit 50 and is 32 units
  // wide.
  auto logical = [s](Rect r) { return Rect{r.x / s, r.y / s, r.width / s, r.height / s}; };
  const Rect picture{0, 0, texture_->width(), texture_->height()};
  for (auto& r : regions) {
    std::optional<Rect> frame;
    if (r.frame) frame = logical(*r.frame);
    // A region reaching past the picture is cut to it; one wholly outside is left out.
    Rect region = logical(r.region);
    Rect inside = region.intersection(picture);
    // A region that was empty to begin with is kept uncut, so its name can still be looked up.
    if (inside.isEmpty() && !region.isEmpty()) continue;
    if (!region.isEmpty()) region = inside;
    auto sub = Texture::sub(texture_, region, frame);
    sub->name = r.name;
    // A repeated name replaces the earlier texture, so the last such region wins.
    subs_[r.name] = std::move(sub);
  }
}

std::shared_ptr<Texture> TextureAtlas::texture(const std::string& name) const {
  auto it = subs_.find(name);
  return it == subs_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
  std::vector<std::string> out;
  // Keys are sorted, so names sharing a prefix sit together: the walk starts at the first key not
  // below it and ends at the first mismatch.
  for (auto it = subs_.lower_bound(prefix); it != subs_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

}  // namespace pb::engine
