// The field makes a texture for each new rasterisation; the old one goes when nothing draws it.
#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextHighlight.h"

namespace pb::engine {

// Shows a text by way of two lazily built results, a layout and a texture. Setters that change
// something drop the layout and mark the texture stale; the next layout() call gets a layout from
// the registry's cache, and currentTexture() takes prepared pixels or rasterises. Rendering draws
// one quad, or tinted pieces while a highlight is set. Layout rows are in pixels and are divided
// by the layout's scale to give the field's own units.
TextField::TextField(float width, float height, std::string text, TextFormat format, TextOptions options)
    : text_(std::move(text)),
      format_(std::move(format)),
      options_(options),
      boxWidth_(width),
      boxHeight_(height) {}

TextField::~TextField() = default;

// Only marks the texture: the old one stays in texture_ until currentTexture() replaces it.
void TextField::changed() {
  layout_.reset();
  textureStale_ = true;
  setRequiresRedraw();
}

void TextField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // A range of the old text means nothing in the new one.
  highlightStart_ = highlightCount_ = 0;
  changed();
}

void TextField::setFormat(const TextFormat& format) {
  if (format == format_) return;
  format_ = format;
  changed();
}

void TextField::setOptions(const TextOptions& options) {
  if (options == options_) return;
  options_ = options;
  changed();
}

// Each setter returns early on an equal value, so setting the same property every frame costs no
// new layout or texture.
#define PB_TEXT_SETTER(name, type, member, field) \
  void TextField::name(type value) {              \
    if (member.field == value) return;            \
    member.field = std::move(value);              \
    changed();                                    \
  }

PB_TEXT_SETTER(setFont, std::string, format_, font)
PB_TEXT_SETTER(setFontSize, float, format_, size)
PB_TEXT_SETTER(setColor, std::uint32_t, format_, color)
PB_TEXT_SETTER(setBold, bool, format_, bold)
PB_TEXT_SETTER(setLetterSpacing, float, format_, letterSpacing)
PB_TEXT_SETTER(setLeading, float, format_, leading)
PB_TEXT_SETTER(setHAlign, HAlign, format_, hAlign)
PB_TEXT_SETTER(setVAlign, VAlign, format_, vAlign)
PB_TEXT_SETTER(setAutoScale, bool, options_, autoScale)
PB_TEXT_SETTER(setAutoSize, AutoSize, options_, autoSize)
PB_TEXT_SETTER(setWordWrap, bool, options_, wordWrap)
PB_TEXT_SETTER(setPadding, float, options_, padding)
PB_TEXT_SETTER(setBorder, bool, options_, border)
#undef PB_TEXT_SETTER

void TextField::setBoxWidth(float width) {
  if (width == boxWidth_) return;
  boxWidth_ = width;
  changed();
}

void TextField::setBoxHeight(float height) {
  if (height == boxHeight_) return;
  boxHeight_ = height;
  changed();
}

// The registry is not owned and must outlive its use here; null goes back to the shared one.
void TextField::setFontRegistry(const FontRegistry* fonts) {
  if (fonts == fonts_) return;
  fonts_ = fonts;
  changed();
}

const FontRegistry& TextField::fontRegistry() const {
  if (fonts_) return *fonts_;
  if (const Stage* s = stage(); s && s->fontRegistry()) return *s->fontRegistry();
  return FontRegistry::shared();
}

void TextField::setDetachedResolution(float pixelsPerUnit) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(pixelsPerUnit > 0) || pixelsPerUnit == detachedResolution_) return;
  detachedResolution_ = pixelsPerUnit;
  // On a stage this value is not read, so nothing is stale; once the field leaves it, layout()
  // notices the different scale by itself.
  if (!stage()) changed();
}

float TextField::resolution() const {
  const Stage* s = stage();
  return s ? s->contentScaleFactor() : detachedResolution_;
}

TextKey TextField::cacheKey() const {
  // The key holds its own copies of the text and format, so it stays usable after the field
  // changes; the registry is only pointed at.
  return {&fontRegistry(), text_, format_, options_, boxWidth_, boxHeight_, resolution()};
}

const TextLayoutResult& TextField::layout() const {
  float scale = resolution();
  // The layout scale is the one asked for (a bad one is laid out at 1).
  // A field laid out apart from its stage is laid out again with the stage's fonts once on it.
  const FontRegistry& fonts = fontRegistry();
  if (!layout_ || layout_->scale != (scale > 0 ? scale : 1) || layoutFonts_ != &fonts) {
    layout_ = fonts.cache().layout(cacheKey());
    layoutFonts_ = &fonts;
  }
  return *layout_;
}

Rect TextField::box() const {
  const auto& l = layout();
  return {0, 0, l.width, l.height};
}

Rect TextField::textBounds() const {
  const auto& l = layout();
  if (l.rows.empty()) return {};
  float left = l.rows[0].x, right = left + l.rows[0].width;
  // Rows can start at different x, so the sides are the extremes over all rows, while top and
  // bottom come from the first and last row. At scale 2, a single row at x 20 and 100 wide gives
  // left 10 and width 50.
  for (auto& r : l.rows) left = std::min(left, r.x), right = std::max(right, r.x + r.width);
  float top = l.rows.front().baseline - l.rows.front().ascent;
  float bottom = l.rows.back().baseline + l.rows.back().descent;
  return {left / l.scale, top / l.scale, (right - left) / l.scale, (bottom - top) / l.scale};
}

Rect TextField::inkBounds() const {
  return TextLayout::inkBounds(layout());
}

Rect TextField::getBounds(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return box();
  return getTransformationMatrix(targetSpace).transformRect(box());
}

bool TextField::containsPoint(Point p) const {
  return box().contains(p);
}

std::shared_ptr<Texture> TextField::currentTexture(TextureFactory& factory) {
  const TextLayoutResult& l = layout();
  // A null texture_ that is not stale is also a result, such as that of an empty bitmap, and is
  // returned rather than rasterised again every frame.
  if (!textureStale_ && !(texture_ && texture_->scale() != l.scale)) return texture_;
  // Pixels a worker prepared for exactly this text, box and scale are already premultiplied.
  std::optional<Bitmap> prepared = fontRegistry().cache().takePixels(cacheKey());
  Bitmap bmp = prepared ? std::move(*prepared) : TextLayout::rasterize(l, format_, options_);
  ++rasterCount_;
  // Moving the bitmap out leaves the optional itself engaged, so this test still tells where the
  // pixels came from.
  if (prepared) ++preparedCount_;
  textureStale_ = false;
  // Always a new texture: writing into the old one would make a software GPU finish every frame
  // still queued that drew it before the write, a stall of many frames when it lags behind.
  texture_ = bmp.isEmpty() ? nullptr : factory.createTexture(std::move(bmp), l.scale);
  return texture_;
}

void TextField::setHighlight(int start, int count, std::uint32_t rgb) {
  start = std::max(0, start);
  count = std::max(0, count);
  // All cleared states share start 0 and the colour is ignored for them, so clearing twice asks
  // for no repaint. The range is not limited to the text's length here.
  if (count == 0) start = 0;
  if (start == highlightStart_ && count == highlightCount_ && (count == 0 || rgb == highlightColor_)) return;
  highlightStart_ = start;
  highlightCount_ = count;
  highlightColor_ = rgb;
  // Not changed(): the layout and the texture stay valid, as only vertex colours differ.
  setRequiresRepaint();
}

int TextField::codePointAt(Point p) const {
  const TextLayoutResult& l = layout();
  // Own units to layout pixels: at scale 2, the point (10, 5) is looked up at (20, 10).
  return TextHighlight::codePointAt(l, {p.x * l.scale, p.y * l.scale});
}

namespace {

// A rectangle of the texture (pixels) as two triangles in own units, tinted with `rgb`.
void addPiece(std::vector<Vertex>& v, std::vector<int>& idx, const Rect& px, float scale, const Rect& uv,
              float texW, float texH, std::uint32_t rgb) {
  // Indices count from the vertices already present: the second piece has base 4 and uses 4, 5, 6,
  // 5, 7, 6.
  const int base = static_cast<int>(v.size());
  const float x0 = px.x / scale, y0 = px.y / scale, x1 = px.right() / scale, y1 = px.bottom() / scale;
  for (int corner = 0; corner < 4; ++corner) {
    Vertex c;
    // Bit 0 of the corner picks the right side and bit 1 the bottom, giving top left, top right,
    // bottom left, bottom right.
    c.x = corner & 1 ? x1 : x0;
    c.y = corner & 2 ? y1 : y0;
    // The position as a fraction of the texture, mapped into its uv rectangle, which need not
    // start at 0: with uv.x 0.5 and uv.width 0.25, the middle lands at 0.625.
    c.u = uv.x + uv.width * (c.x / texW);
    c.v = uv.y + uv.height * (c.y / texH);
    c.r = static_cast<std::uint8_t>((rgb >> 16) & 255);
    c.g = static_cast<std::uint8_t>((rgb >> 8) & 255);
    c.b = static_cast<std::uint8_t>(rgb & 255);
    v.push_back(c);
  }
  for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(base + k);
}

}  // namespace

void TextField::render(RenderState& state) {
  TextureFactory* factory = TextureFactory::from(state.offscreen());
  // This call also brings texture_ up to date, which everything below reads; a null result draws
  // nothing.
  if (!factory || !currentTexture(*factory)) return;
  float w = texture_->width(), h = texture_->height();
  Rect uv = texture_->uvRect();
  if (highlightCount_ > 0) {
    const TextLayoutResult& l = layout();
    const float s = texture_->scale();
    // Size times scale can fall just under a whole number in floating point, and a plain cast
    // would then lose a pixel, so it is rounded.
    auto pieces =
        TextHighlight::pieces(l, highlightStart_, highlightCount_, static_cast<int>(std::lround(w * s)),
                              static_cast<int>(std::lround(h * s)));
    if (!pieces.empty()) {
      // The glyphs are rasterised in the format's colour; the tint multiplies it, so a white
      // text takes the highlight colour exactly.
      std::vector<Vertex> v;
      std::vector<int> idx;
      // Pieces outside the range are tinted white, which leaves the format's colour as it is.
      for (const HighlightPiece& p : pieces)
        addPiece(v, idx, p.pixels, s, uv, w, h, p.inside ? highlightColor_ : 0xFFFFFF);
      state.drawTriangles(texture_.get(), v, idx);
      return;
    }
  }
  // Without pieces to tint, the whole texture is one quad, its corners in the same order as in
  // addPiece.
  Vertex v[4];
  v[0].x = 0, v[0].y = 0, v[0].u = uv.x, v[0].v = uv.y;
  v[1].x = w, v[1].y = 0, v[1].u = uv.right(), v[1].v = uv.y;
  v[2].x = 0, v[2].y = h, v[2].u = uv.x, v[2].v = uv.bottom();
  v[3].x = w, v[3].y = h, v[3].u = uv.right(), v[3].v = uv.bottom();
  static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
  state.drawTriangles(texture_.get(), v, kQuad);
}

// Gives up only the field's own references: the layout may live on in the registry's cache, and
// the texture with anyone still holding it.
void TextField::dispose() {
  texture_.reset();
  layout_.reset();
  DisplayObject::dispose();
}

}  // namespace pb::engine
