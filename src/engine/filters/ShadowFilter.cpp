// The shadow is drawn behind the unfiltered target, which is drawn live, so the text or
// picture on top stays sharp and only the soft part is resampled.
#include "engine/filters/ShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/filters/BoxBlur.h"
#include "engine/filters/Dilation.h"
#include "engine/render/CoveragePainter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"

namespace pb::engine {

// A resolution that is zero, negative or not a number becomes 1, while alpha is taken as given: a
// subclass may give values above 1 a meaning of their own, as the glow does.
ShadowFilter::ShadowFilter(std::uint32_t color, float alpha, float blur, float resolution)
    : color_(color),
      alpha_(alpha),
      blur_(std::max(0.0f, blur)),
      resolution_(resolution > 0 ? resolution : 1) {}

// Every setter that changes the pixels ends here. The target is known only once draw has run;
// before that, or after the target is gone, there is nothing to notify and marking the cache is
// enough.
void ShadowFilter::parameterChanged() {
  setCacheValid(false);
  if (auto t = target_.lock()) t->setRequiresRedraw();
}

void ShadowFilter::setColor(std::uint32_t rgb) {
  if (rgb == color_) return;
  color_ = rgb;
  parameterChanged();
}

void ShadowFilter::setAlpha(float value) {
  if (value == alpha_) return;
  alpha_ = value;
  parameterChanged();
}

void ShadowFilter::setBlur(float value) {
  // Clamped before the comparison, so setting -3 on a blur of 0 counts as no change and costs no
  // new shadow.
  value = std::max(0.0f, value);
  if (value == blur_) return;
  blur_ = value;
  parameterChanged();
}

void ShadowFilter::setResolution(float value) {
  // Written as a negated test so that NaN is refused too. A refused value leaves the old
  // resolution in place.
  if (!(value > 0) || value == resolution_) return;
  resolution_ = value;
  parameterChanged();
}

// The kept shadows stay, so a later draw of the same unchanged target can take its shadow back
// through reuse instead of computing it.
void ShadowFilter::release() {
  Filter::release();
  shadow_.reset();
}

// A kept shadow fits only if the target, its content version and the recipe's tag all agree. An
// expired target locks to null and so never matches.
bool ShadowFilter::reuse(const DisplayObject& target, const ShadeRecipe& recipe) {
  const std::uint64_t tag = recipe.tag();
  for (const Kept& k : kept_) {
    if (k.target.lock().get() != &target || k.version != target.contentVersion() || k.tag != tag) continue;
    shadow_ = k.shadow;
    shadowRect_ = k.rect;
    shadowScale_ = k.scale;
    return true;
  }
  return false;
}

void ShadowFilter::keep(DisplayObject& target, const ShadeRecipe& recipe) {
  // Dropping the target's former entry along with the dead ones leaves at most one entry per
  // target, so a label that changes often cannot push the others out.
  std::erase_if(kept_, [&](const Kept& k) {
    auto t = k.target.lock();
    return !t || t.get() == &target;
  });
  // The front entry is the one stored longest ago; reuse does not reorder the list, so this goes
  // by age and not by last use.
  if (kept_.size() >= kKeptTargets) kept_.erase(kept_.begin());
  kept_.push_back(
      {target.weak_from_this(), target.contentVersion(), recipe.tag(), shadow_, shadowRect_, shadowScale_});
}

namespace {

// Alpha of the unfiltered target with a transparent margin of `margin` pixels, and the
// rectangle (own coordinates) the buffer covers.
struct Coverage {
  std::vector<std::uint8_t> alpha;
  int width = 0, height = 0;
  Rect area;
};

// The text field the target shows, when it is one or holds exactly one and has it only
// translated (no scale, turn or transparency between them).
TextField* soleTextField(DisplayObject& target) {
  if (auto* text = dynamic_cast<TextField*>(&target)) return text;
  auto* box = dynamic_cast<DisplayObjectContainer*>(&target);
  if (!box || box->numChildren() != 1) return nullptr;
  auto* text = dynamic_cast<TextField*>(box->getChildAt(0).get());
  // Anything here would make the field's own pixels differ from what the target shows, and the
  // shadow would then be cast by the wrong outline.
  if (!text || !text->visible() || text->alpha() != 1 || text->filter() || text->mask()) return nullptr;
  Matrix m = text->getTransformationMatrix(&target);
  // A translation is allowed because the callers add m.tx and m.ty to the rectangle they get.
  return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 ? text : nullptr;
}

struct Placed {
  Bitmap pixels;
  Rect placed;  // where the pixels sit, own coordinates
};

// A text field already holds its pixels on the CPU: no need to draw it offscreen and read it
// back. A label that is a container around one text field, only moved within it, reads the
// field's pixels the same way.
std::optional<Placed> textPixels(DisplayObject& target, TextureFactory& factory, float scale) {
  auto* text = soleTextField(target);
  if (!text) return std::nullopt;
  auto tex = text->currentTexture(factory);
  // The recipe's scale is used to turn pixels into units, so pixels of another density would give
  // a shadow of the wrong size and place.
  if (!tex || tex->scale() != scale) return std::nullopt;
  auto pixels = factory.readPixels(*tex);
  if (!pixels) return std::nullopt;
  Matrix m = text->getTransformationMatrix(&target);
  return Placed{std::move(*pixels), {m.tx, m.ty, tex->width(), tex->height()}};
}

// `step` is the distance in bytes between samples: 4 for the alpha of RGBA pixels, 1 for a plain
// coverage buffer. A picture without ink gives nothing.
std::optional<Coverage> coverageOf(const std::uint8_t* alpha, int step, int width, int height, Rect placed,
                                   float scale, int margin) {
  if (!alpha || width <= 0 || height <= 0) return std::nullopt;
  auto at = [&](int x, int y) { return alpha[(static_cast<std::size_t>(y) * width + x) * step]; };
  // Only the part holding ink, plus the margin, is blurred and kept.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  // x1 is still -1 only when no sample was above zero.
  if (x1 < 0) return std::nullopt;
  Coverage c;
  // Ink in columns 10 to 19 with a margin of 7 gives 10 + 14 = 24 columns.
  c.width = x1 - x0 + 1 + 2 * margin;
  c.height = y1 - y0 + 1 + 2 * margin;
  c.alpha.assign(static_cast<std::size_t>(c.width) * c.height, 0);
  for (int y = y0; y <= y1; ++y) {
    std::uint8_t* d = c.alpha.data() + static_cast<std::size_t>(y - y0 + margin) * c.width + margin;
    for (int x = x0; x <= x1; ++x) d[x - x0] = at(x, y);
  }
  // With that ink, a scale of 2 and placed.x 0, the area starts at (10 - 7) / 2 = 1.5 and is 12
  // units wide. It may reach outside `placed` when the ink lies near the edge.
  c.area = {placed.x + (x0 - margin) / scale, placed.y + (y0 - margin) / scale, c.width / scale,
            c.height / scale};
  return c;
}

std::uint64_t mixBits(std::uint64_t h, std::uint32_t bits) {
  return (h ^ bits) * 1099511628211ull;
}

// Compares by exact bits: 0 and -0 give different tags, which costs at most a missed match.
std::uint32_t floatBits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

// Covers each setting shadeAlpha reads. A new one that alters the pixels must be mixed in here, or
// reuse and preparedFor would hand out shadows made with another value. The offset is left out
// since it only moves the finished shadow.
std::uint64_t ShadeRecipe::tag() const {
  std::uint64_t h = 14695981039346656037ull;
  h = mixBits(h, color);
  for (float f : {alpha, blur, spread, scale}) h = mixBits(h, floatBits(f));
  return h;
}

std::optional<PreparedShade> ShadeRecipe::shade(const Bitmap& pixels, Rect placed) const {
  if (pixels.isEmpty() || pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return std::nullopt;
  return shadeAlpha(pixels.rgba.data() + 3, 4, pixels.width, pixels.height, placed);
}

std::optional<PreparedShade> ShadeRecipe::shadeAlpha(const std::uint8_t* coverage, int step, int width,
                                                     int height, Rect placed) const {
  // Blur 1 at scale 1 gives lround(1.5) = 2 pixels. Three box passes then carry ink up to 6 pixels
  // outwards, so the margin is 3 * 2 + 1 = 7; a spread of 1.25 pixels adds 2 more. A smaller
  // margin would cut the soft edge off.
  int radiusPx = static_cast<int>(std::lround(blur * 1.5f * scale));
  const float spreadPx = std::max(0.0f, spread) * scale;
  auto c = coverageOf(coverage, step, width, height, placed, scale,
                      3 * radiusPx + 1 + static_cast<int>(std::ceil(spreadPx)));
  if (!c) return std::nullopt;
  // Growing comes before blurring: the ring is made solid first and then fades outwards. The other
  // way round, the growth would harden the edge the blur had softened.
  Dilation::grow(c->alpha, c->width, c->height, spreadPx);
  BoxBlur::blur(c->alpha, c->width, c->height, radiusPx);
  PreparedShade out;
  out.area = c->area;
  out.pixels.width = c->width;
  out.pixels.height = c->height;
  out.pixels.rgba.resize(c->alpha.size() * 4);
  const float strength = std::max(0.0f, alpha);
  const std::uint8_t rgb[3] = {static_cast<std::uint8_t>((color >> 16) & 255),
                               static_cast<std::uint8_t>((color >> 8) & 255),
                               static_cast<std::uint8_t>(color & 255)};
  std::uint8_t* o = out.pixels.rgba.data();
  for (std::size_t i = 0; i < c->alpha.size(); ++i, o += 4) {
    // The colour is written at full value even where the alpha is 0; only the alpha carries the
    // shape.
    o[0] = rgb[0];
    o[1] = rgb[1];
    o[2] = rgb[2];
    // Coverage 100 at strength 2 gives 200, and 200 gives 255. The cap must come before the cast,
    // as a float beyond the byte's range has no defined conversion.
    o[3] = static_cast<std::uint8_t>(std::min(255.0f, c->alpha[i] * strength + 0.5f));
  }
  return out;
}

ShadeRecipe ShadowFilter::recipe(float pixelsPerUnit) const {
  ShadeRecipe r;
  r.color = color_;
  r.alpha = alpha_;
  r.blur = blur_;
  r.spread = spread();
  // The lower bound keeps the scale above zero, since coverageOf divides by it. A stage scale of 2
  // at resolution 0.5 gives 1 pixel per unit.
  r.scale = std::max(0.05f, pixelsPerUnit * resolution_);
  return r;
}

std::optional<PreparedShade> ShadowFilter::preparedFor(DisplayObject& target, const ShadeRecipe& recipe) {
  TextField* text = soleTextField(target);
  if (!text) return std::nullopt;
  // The tag must match exactly, so a shade prepared for another colour, blur or scale is not
  // picked up.
  auto shade = text->fontRegistry().cache().takeShade(text->cacheKey(), recipe.tag());
  if (!shade) return std::nullopt;
  // Prepared in the field's own units; the label may hold the field moved within it.
  Matrix m = text->getTransformationMatrix(&target);
  shade->area.x += m.tx;
  shade->area.y += m.ty;
  return shade;
}

std::optional<PreparedShade> ShadowFilter::drawnShade(DisplayObject& target, RenderState& state,
                                                      TextureFactory& factory, const ShadeRecipe& r) {
  Rect b = target.getBounds(&target);
  if (b.isEmpty()) return std::nullopt;
  // Rounded outwards to whole units: bounds from 0.4 to 10.2 become 0 to 11, which at scale 0.5 is
  // 5.5 and so 6 pixels.
  Rect placed{std::floor(b.x), std::floor(b.y), 0, 0};
  placed.width = std::ceil(b.right()) - placed.x;
  placed.height = std::ceil(b.bottom()) - placed.y;
  // As many pixels as an offscreen surface of that size at that scale would have.
  const int w = static_cast<int>(std::ceil(placed.width * r.scale - 0.001f));
  // The small subtraction absorbs float error: a product of 20.0003 stays 20 pixels instead of
  // becoming 21.
  const int h = static_cast<int>(std::ceil(placed.height * r.scale - 0.001f));
  auto alpha =
      CoveragePainter::of(target, Matrix{1, 0, 0, 1, -placed.x, -placed.y}, w, h, r.scale, state.offscreen(),
                          [&factory](const TextureRoot& root) { return factory.coverage(root); });
  if (!alpha) return std::nullopt;
  return r.shadeAlpha(alpha->data(), 1, w, h, placed);
}

// Tries the sources in turn: a prepared shade, the text's own pixels, then a drawing of the
// target's coverage. The members holding the shadow's place and scale change only once the texture
// exists.
bool ShadowFilter::compute(DisplayObject& target, RenderState& state, float stageScale) {
  TextureFactory* factory = TextureFactory::from(state.offscreen());
  if (!factory) return false;
  const ShadeRecipe r = recipe(stageScale);
  std::optional<PreparedShade> shade = preparedFor(target, r);
  const bool prepared = shade.has_value();
  if (!shade) {
    if (auto pixels = textPixels(target, *factory, r.scale))
      shade = r.shade(pixels->pixels, pixels->placed);
    else
      shade = drawnShade(target, state, *factory, r);
  }
  if (!shade) return false;
  // A new texture each time: writing into the old one would wait for every queued frame that
  // drew it on a software GPU.
  shadow_ = factory->createTexture(std::move(shade->pixels), r.scale);
  if (!shadow_) return false;
  // Only the pixels were moved into the texture, so the area can still be read.
  shadowRect_ = shade->area;
  shadowScale_ = r.scale;
  ++computeCount_;
  if (prepared) ++preparedCount_;
  return true;
}

void ShadowFilter::draw(DisplayObject& target, RenderState& state) {
  target_ = target.weak_from_this();
  const Stage* stage = target.stage();
  const float stageScale = stage ? stage->contentScaleFactor() : 1.0f;
  // The scale is compared exactly, which works because the same inputs give the same float; moving
  // to a screen of another density makes a new shadow.
  if (!isCacheValid() || recipe(stageScale).scale != shadowScale_ || !shadow_) {
    const ShadeRecipe r = recipe(stageScale);
    bool ok = reuse(target, r);
    if (!ok) {
      ok = compute(target, state, stageScale);
      if (ok) keep(target, r);
    }
    // Without this an outdated shadow would be drawn. The cache stays invalid, so the next draw
    // tries again, and the target itself is still rendered below.
    if (!ok) shadow_.reset();
    setCacheValid(ok);
  }
  if (shadow_) {
    // The offset is applied only here, so a shadow can be moved without computing its pixels
    // again.
    Point o = offset();
    Rect r{shadowRect_.x + o.x, shadowRect_.y + o.y, shadowRect_.width, shadowRect_.height};
    Rect uv = shadow_->uvRect();
    Vertex v[4];
    v[0].x = r.x, v[0].y = r.y, v[0].u = uv.x, v[0].v = uv.y;
    v[1].x = r.right(), v[1].y = r.y, v[1].u = uv.right(), v[1].v = uv.y;
    v[2].x = r.x, v[2].y = r.bottom(), v[2].u = uv.x, v[2].v = uv.bottom();
    v[3].x = r.right(), v[3].y = r.bottom(), v[3].u = uv.right(), v[3].v = uv.bottom();
    static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
    state.drawTriangles(shadow_.get(), v, kQuad);
  }
  target.render(state);
}

}  // namespace pb::engine
