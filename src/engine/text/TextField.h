// A display object showing a text in a box: the format and options of TextLayout as
// properties, laid out and rasterised lazily at the stage's physical resolution, and rebuilt
// only when the text, format, options, box or resolution change.
#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

namespace pb::engine {

class FontRegistry;
class Texture;
class TextureFactory;

class TextField : public DisplayObject {
 public:
  // Box of width x height stage units (sides that auto-size follows are ignored).
  TextField(float width, float height, std::string text, TextFormat format = {}, TextOptions options = {});
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& format);
  const TextOptions& options() const { return options_; }
  void setOptions(const TextOptions& options);

  // Single properties of the format and options, same meanings.
  void setFont(std::string family);
  void setFontSize(float size);
  void setColor(std::uint32_t rgb);
  void setBold(bool bold);
  void setLetterSpacing(float pixels);
  void setLeading(float pixels);
  void setHAlign(HAlign align);
  void setVAlign(VAlign align);
  void setAutoScale(bool on);
  void setAutoSize(AutoSize mode);
  void setWordWrap(bool on);
  void setPadding(float units);
  void setBorder(bool on);

  // The box as given (before auto-size), stage units.
  float boxWidth() const { return boxWidth_; }
  void setBoxWidth(float width);
  float boxHeight() const { return boxHeight_; }
  void setBoxHeight(float height);
  // The box after auto-size and the text block inside it, own coordinates.
  Rect box() const;
  Rect textBounds() const;
  // Where the glyphs leave ink, own coordinates (TextLayout::inkBounds).
  Rect inkBounds() const;
  // The font size after auto-scale.
  float effectiveFontSize() const { return layout().fontSize; }
  // The current layout (computed on demand).
  const TextLayoutResult& layout() const;

  // Tints the glyphs of the code points [start, start + count) of the text with `rgb` (the
  // rest keep the format's colour): only vertex colours change, nothing is laid out or
  // rasterised again, and coverage-only filters (a glow) keep their cache. A count of 0 clears.
  void setHighlight(int start, int count, std::uint32_t rgb);
  void clearHighlight() { setHighlight(0, 0, highlightColor_); }
  int highlightStart() const { return highlightStart_; }
  int highlightCount() const { return highlightCount_; }
  std::uint32_t highlightColor() const { return highlightColor_; }
  // The code point whose glyph lies under a point in own coordinates, or -1.
  int codePointAt(Point localPoint) const;

  // Fonts used: these when set, else the stage's, else the process's default registry.
  void setFontRegistry(const FontRegistry* fonts);
  const FontRegistry& fontRegistry() const;
  // Pixels per stage unit to lay out at while the field is on no stage (on a stage its content
  // scale rules); a field set up only to prepare a text gives the scale it will be shown at.
  void setDetachedResolution(float pixelsPerUnit);
  // Everything the layout depends on, at the current resolution: the key of the layout cache
  // and of texts prepared ahead of time.
  TextKey cacheKey() const;

  Rect getBounds(const DisplayObject* targetSpace) const override;
  bool containsPoint(Point localPoint) const override;
  void render(RenderState& state) override;
  void dispose() override;

  // The texture of the current text, rasterised now if it is stale; null when the text is
  // empty or no texture could be made. Filters use it to skip drawing the field offscreen.
  std::shared_ptr<Texture> currentTexture(TextureFactory& factory);

  // How many times the glyphs were rasterised, for checking that unchanged text is reused; a
  // text prepared ahead of time counts once when it is taken.
  int rasterCount() const { return rasterCount_; }
  // How many of those were prepared ahead of time rather than rasterised on the spot.
  int preparedCount() const { return preparedCount_; }

 private:
  void changed();
  float resolution() const;

  std::string text_;
  TextFormat format_;
  TextOptions options_;
  float boxWidth_, boxHeight_;
  const FontRegistry* fonts_ = nullptr;
  float detachedResolution_ = 1;
  mutable TextCache::Layout layout_;
  mutable const FontRegistry* layoutFonts_ = nullptr;  // the registry layout_ was made with
  std::shared_ptr<Texture> texture_;
  bool textureStale_ = true;
  int rasterCount_ = 0;
  int preparedCount_ = 0;
  int highlightStart_ = 0, highlightCount_ = 0;
  std::uint32_t highlightColor_ = 0xFFFFFF;
};

}  // namespace pb::engine
