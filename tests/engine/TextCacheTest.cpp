// The layout cache and texts prepared on a worker: a cached or prepared text must be exactly
// what laying it out and drawing it on the spot gives, and anything that changes the result
// must miss.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "TextTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/filters/GlowFilter.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextField.h"
#include "engine/text/TextPreparer.h"

namespace pb::engine {
namespace {

// Floats are compared exactly on purpose: both results come from the same layout code on equal
// input, so the slightest difference means a field of the key was lost or mixed up. Colour is not
// compared here.
void expectSameLayout(const TextLayoutResult& a, const TextLayoutResult& b) {
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.textWidth, b.textWidth);
  EXPECT_EQ(a.textHeight, b.textHeight);
  EXPECT_EQ(a.fontSize, b.fontSize);
  EXPECT_EQ(a.scale, b.scale);
  // A differing count leaves this helper at once, so the loop never indexes past the end of b. The
  // calling test carries on with the failure recorded.
  ASSERT_EQ(a.rows.size(), b.rows.size());
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const TextRow &x = a.rows[i], &y = b.rows[i];
    EXPECT_EQ(x.start, y.start);
    EXPECT_EQ(x.end, y.end);
    EXPECT_EQ(x.x, y.x);
    EXPECT_EQ(x.baseline, y.baseline);
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.rtl, y.rtl);
    EXPECT_EQ(x.glyphBegin, y.glyphBegin);
    EXPECT_EQ(x.glyphEnd, y.glyphEnd);
  }
  ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    const PlacedGlyph &x = a.glyphs[i], &y = b.glyphs[i];
    // Faces match by identity because freshLayout uses the same registry as the key.
    EXPECT_EQ(x.face, y.face);
    EXPECT_EQ(x.glyph, y.glyph);
    EXPECT_EQ(x.x, y.x);
    EXPECT_EQ(x.y, y.y);
    EXPECT_EQ(x.cluster, y.cluster);
    EXPECT_EQ(x.spanLeft, y.spanLeft);
    EXPECT_EQ(x.spanRight, y.spanRight);
  }
}

// The reference result: it calls the layout directly and never touches a cache. A field added to
// TextKey that affects layout has to be passed on here too. The key's fonts must not be null.
TextLayoutResult freshLayout(const TextKey& k) {
  return TextLayout::layout(*k.fonts, k.text, k.format, k.options, k.boxWidth, k.boxHeight, k.scale);
}

// The base that the cases and changes below modify. Wrapping is off, so rows come only from the
// line feed, and auto-scale shrinks text that is too large for the 300 by 90 box.
TextKey subtitleKey() {
  TextKey k;
  k.fonts = &testing::testFonts();
  k.text = "Once upon a time, in a forest\nfull of tall trees";
  k.format.font = "PoppinsSB";
  k.format.size = 24;
  k.format.hAlign = HAlign::Center;
  k.format.vAlign = VAlign::Bottom;
  k.options.autoScale = true;
  k.options.wordWrap = false;
  k.boxWidth = 300;
  k.boxHeight = 90;
  k.scale = 2;
  return k;
}

TEST(TextCache, AHitIsTheLayoutAFreshShapingGives) {
  struct Case {
    const char* name;
    std::function<void(TextKey&)> set;
  };
  const Case cases[] = {
      {"rows at line feeds, shrunk to fit", [](TextKey&) {}},
      {"wrapped at spaces",
       [](TextKey& k) {
         k.text = "A little fox found a shining star in the grass and carried it home to his mother.";
         k.options.wordWrap = true;
         // With auto-scale off the size stays 24, so the sentence has to wrap rather than shrink.
         k.options.autoScale = false;
       }},
      {"Arabic, right to left and joined",
       [](TextKey& k) {
         k.text = "كان يا ما كان في قديم الزمان\nثعلب صغير";
         k.format.font = "Arial";
         k.format.bold = true;
       }},
      {"Arabic with Latin inside, wrapped",
       [](TextKey& k) {
         k.text = "قال الثعلب Hello يا صديقي ثم ذهب إلى البيت مع النجمة";
         k.format.font = "Arial";
         k.options.wordWrap = true;
         k.boxWidth = 160;
       }},
      {"sized to its text", [](TextKey& k) { k.options.autoSize = AutoSize::BothDirections; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextKey key = subtitleKey();
    c.set(key);
    // A new cache for each case, so the count of one below belongs to this case alone.
    TextCache cache;
    TextCache::Layout first = cache.layout(key);
    TextCache::Layout again = cache.layout(key);
    EXPECT_EQ(first, again);  // the second is a hit, not a second shaping
    EXPECT_EQ(cache.shapedCount(), 1u);
    // Two empty layouts would compare equal, so glyphs are required before the comparison means
    // anything.
    ASSERT_FALSE(first->glyphs.empty());
    expectSameLayout(*again, freshLayout(key));
  }
}

TEST(TextCache, AChangeOfAnyPartOfTheKeyMisses) {
  // Uses the family name of the base key, so the lookup by name succeeds and only the registry
  // differs. It must outlive the changes, which capture it by reference and store its address in a
  // key.
  FontRegistry other;
  other.registerFamily("PoppinsSB", {testing::fontFile("poppins-latin-600-normal.woff")});
  struct Change {
    const char* name;
    std::function<void(TextKey&)> set;
  };
  const Change changes[] = {
      {"text", [](TextKey& k) { k.text += "!"; }},
      {"fonts", [&](TextKey& k) { k.fonts = &other; }},
      {"font", [](TextKey& k) { k.format.font = "Gluten"; }},
      {"size", [](TextKey& k) { k.format.size = 20; }},
      {"colour", [](TextKey& k) { k.format.color = 0xFF0000; }},
      {"bold", [](TextKey& k) { k.format.bold = true; }},
      {"letter spacing", [](TextKey& k) { k.format.letterSpacing = 2; }},
      {"leading", [](TextKey& k) { k.format.leading = 6; }},
      {"horizontal alignment", [](TextKey& k) { k.format.hAlign = HAlign::Left; }},
      {"vertical alignment", [](TextKey& k) { k.format.vAlign = VAlign::Top; }},
      {"auto-scale", [](TextKey& k) { k.options.autoScale = false; }},
      {"auto-size", [](TextKey& k) { k.options.autoSize = AutoSize::Vertical; }},
      {"word wrap", [](TextKey& k) { k.options.wordWrap = true; }},
      {"padding", [](TextKey& k) { k.options.padding = 4; }},
      {"border", [](TextKey& k) { k.options.border = true; }},
      {"box width", [](TextKey& k) { k.boxWidth = 200; }},
      {"box height", [](TextKey& k) { k.boxHeight = 60; }},
      {"resolution", [](TextKey& k) { k.scale = 3; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    TextCache cache;
    const TextKey base = subtitleKey();
    cache.layout(base);
    TextKey changed = base;
    c.set(changed);
    TextCache::Layout layout = cache.layout(changed);
    // The base key accounts for one shaping and the changed key for the second. A key comparison
    // that overlooked the field would leave the count at 1 and return the base layout. For colour,
    // which expectSameLayout does not look at, this count is the only check.
    EXPECT_EQ(cache.shapedCount(), 2u);
    expectSameLayout(*layout, freshLayout(changed));
    cache.layout(base);
    EXPECT_EQ(cache.shapedCount(), 2u);  // both kept
  }
}

TEST(TextCache, KeepsABoundedNumberAndForgetsWhenTheFontsChange) {
  // A registry of its own, because the cache hangs off the registry and the shared one holds
  // entries from other tests.
  FontRegistry fonts;
  fonts.registerFamily("PoppinsSB", {testing::fontFile("poppins-latin-600-normal.woff")});
  TextKey key = subtitleKey();
  key.fonts = &fonts;
  // Each text is different, so every pass adds a layout: ten more than the limit go in, and ten
  // must have been dropped by the end. Which ones are dropped is not checked.
  for (std::size_t i = 0; i < TextCache::kMaxLayouts + 10; ++i) {
    key.text = "line " + std::to_string(i);
    fonts.cache().layout(key);
  }
  EXPECT_EQ(fonts.cache().layoutCount(), TextCache::kMaxLayouts);
  // A family added may change every layout: nothing cached survives it.
  fonts.registerFamily("PoppinsSB", {testing::fontFile("poppins-latin-ext-600-normal.woff")});
  // The family name was already known, so this covers registering a name again, not just a new
  // one.
  EXPECT_EQ(fonts.cache().layoutCount(), 0u);
}

// A subtitle as the story player shows it: a label around one text field, moved inside it,
// with a strong black glow, on a stage drawn at two pixels per unit.
struct SubtitleScene {
  // Declared first, so it is destroyed last, after the stage and the objects drawn with it. It is
  // null when no renderer could be made, and tests must check it before using the scene.
  std::unique_ptr<SdlRenderer> r = testing::makeRenderer(400, 240);
  Stage stage{200, 120, 0x4080C0};
  std::shared_ptr<DisplayObjectContainer> label = std::make_shared<DisplayObjectContainer>();
  std::shared_ptr<TextField> field;
  std::shared_ptr<GlowFilter> glow = std::make_shared<GlowFilter>(0x000000, 3, 1, 1);

  SubtitleScene() {
    // A constructor cannot fail a test, so it stops here and leaves field null.
    if (!r) return;
    r->setStageSize(200, 120);
    r->setViewport({0, 0, 400, 240});
    // Matches the viewport: 400 / 200 and 240 / 120 are both 2. Texts prepared off the stage are
    // given the same resolution.
    stage.setContentScaleFactor(2);
    field = makeField();
    field->setPosition(3, 2);
    label->addChild(field);
    label->setFilter(glow);
    label->setPosition(5, 20);
    stage.addChild(label);
  }
  // Makes both the shown field and the one prepared ahead, so that box, format, options and fonts
  // agree. Only format and options come from the key; the box is 180 by 90, not 300 by 90.
  static std::shared_ptr<TextField> makeField() {
    const TextKey k = subtitleKey();
    auto f = std::make_shared<TextField>(180, 90, "...", k.format, k.options);
    f->setFontRegistry(&testing::testFonts());
    return f;
  }
  // Draws before capturing, and returns nothing if drawStage reports false, so callers check the
  // result before reading pixels.
  std::optional<Bitmap> show(const std::string& text) {
    field->setText(text);
    if (!r->drawStage(stage)) return std::nullopt;
    return r->captureFrame();
  }
};

TEST(TextPreparer, APreparedSubtitleDrawsExactlyAsOneMadeOnTheSpot) {
  struct Case {
    const char* name;
    std::string text;
    std::string font;
  };
  const Case cases[] = {
      {"Latin, two rows", "Once upon a time,\nin a forest", "PoppinsSB"},
      {"Arabic", "كان يا ما كان\nثعلب صغير", "Arial"},
  };
  TextPreparer preparer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drawn before anything is prepared for this text. Both scenes share one font registry, whose
    // cache holds prepared texts, so in the other order this one could pick up the preparation.
    SubtitleScene spot;
    ASSERT_TRUE(spot.r);
    spot.field->setFont(c.font);
    auto onTheSpot = spot.show(c.text);
    ASSERT_TRUE(onTheSpot);
    EXPECT_EQ(spot.field->preparedCount(), 0);

    SubtitleScene ahead;
    ASSERT_TRUE(ahead.r);
    ahead.field->setFont(c.font);
    // Set up off the stage, as the next line is, at the resolution the shown one has.
    auto next = SubtitleScene::makeField();
    next->setFont(c.font);
    next->setDetachedResolution(2);
    next->setText(c.text);
    preparer.prepare(*next, ahead.glow.get());
    // Without the wait the draw could come before the worker is done, and the field would
    // rasterise for itself.
    ASSERT_TRUE(preparer.waitIdle(10000));
    auto prepared = ahead.show(c.text);
    ASSERT_TRUE(prepared);
    // These two counts give the pixel comparison its meaning: a scene that ignored the preparation
    // and drew afresh would look identical too.
    EXPECT_EQ(ahead.field->preparedCount(), 1);
    EXPECT_EQ(ahead.glow->preparedCount(), 1);

    int differing = 0, dark = 0;
    for (int y = 0; y < onTheSpot->height; ++y)
      for (int x = 0; x < onTheSpot->width; ++x) {
        const std::uint8_t *a = onTheSpot->pixel(x, y), *b = prepared->pixel(x, y);
        // Counts channels, not pixels: a pixel wrong in all four adds 4.
        for (int ch = 0; ch < 4; ++ch) differing += a[ch] != b[ch];
        // The background 0x4080C0 is 64, 128, 192, so it never counts as dark.
        dark += a[0] < 30 && a[1] < 30 && a[2] < 30;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(dark, 200);  // the glow is there to compare
  }
}

TEST(TextPreparer, APreparationForOtherSettingsOrDiscardedIsNotUsed) {
  TextPreparer preparer;
  SubtitleScene s;
  ASSERT_TRUE(s.r);
  auto next = SubtitleScene::makeField();
  next->setDetachedResolution(2);
  next->setText("Once upon a time");
  next->setBoxWidth(150);  // the shown label keeps 180
  preparer.prepare(*next, s.glow.get());
  ASSERT_TRUE(preparer.waitIdle(10000));
  auto frame = s.show("Once upon a time");
  ASSERT_TRUE(frame);
  EXPECT_EQ(s.field->preparedCount(), 0);
  EXPECT_EQ(s.glow->preparedCount(), 0);
  // The field missed the preparation and made its own raster.
  EXPECT_EQ(s.field->rasterCount(), 1);
  // A glow of other parameters does not take the prepared one either.
  next->setBoxWidth(180);
  next->setText("in a forest");
  preparer.prepare(*next, s.glow.get());
  ASSERT_TRUE(preparer.waitIdle(10000));
  // Changed after preparing, so the prepared glow no longer fits. The text raster does not depend
  // on the filter and is still taken, which brings the field's count to 1.
  s.glow->setBlur(2);
  ASSERT_TRUE(s.show("in a forest"));
  EXPECT_EQ(s.field->preparedCount(), 1);
  EXPECT_EQ(s.glow->preparedCount(), 0);
  // Nor one discarded because the view that asked for it left; nothing of it stays behind.
  next->setText("all the way home");
  preparer.prepare(*next, s.glow.get());
  // Called straight after prepare, so the worker may not have finished. The cache must end up
  // empty either way.
  preparer.discard(testing::testFonts());
  ASSERT_TRUE(preparer.waitIdle(10000));
  EXPECT_EQ(testing::testFonts().cache().preparedCount(), 0u);
  // Restores the blur the preparation was made with, so a mismatch of parameters cannot be what
  // keeps it from being used.
  s.glow->setBlur(1);
  ASSERT_TRUE(s.show("all the way home"));
  // The count adds up over the scene's life: still 1 from the second text, so the third was not
  // taken from a preparation.
  EXPECT_EQ(s.field->preparedCount(), 1);
}

}  // namespace
}  // namespace pb::engine
