// The rate row of the settings panel in every language and on the shapes where its caption is
// tallest against the row: the stars stand clear of the caption's ink, marks above Arabic
// letters included, and on the row.
#include <gtest/gtest.h>

#include <string>

#include "app/support/AppRunner.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/views/home/Settings.h"
#include "app/views/home/Stars.h"
#include "engine/text/TextField.h"

namespace pb {
namespace {

using test::AppRunner;

TEST(RateRow, TheStarsStandClearOfTheCaptionsInk) {
  struct Shape {
    int w, h;
  };
  for (Shape shape : {Shape{1366, 768}, Shape{1280, 800}, Shape{2400, 1080}, Shape{1080, 2400}}) {
    for (const char* lang : {"ar", "en", "pl", "de"}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
      AppRunner r(shape.w, shape.h, lang);
      ASSERT_TRUE(r.ok);
      r.until(9);
      Settings& s = *r.home().settings;
      s.show();
      r.pass(0.1);
      const auto& caption = s.so6->label();
      ASSERT_TRUE(caption && caption->field());
      engine::Rect ink =
          caption->field()->getTransformationMatrix(&s).transformRect(caption->field()->inkBounds());
      ASSERT_GT(ink.height, 0);
      // The grey stars stay; the gold ones over them are drawn at the same place and size.
      engine::Rect stars = s.stars->getBounds(&s);
      double scale = s.stars->scaleX();
      engine::Rect row = s.so6->touchArea()->getBounds(&s);
      EXPECT_LE(stars.bottom() + 4 * scale, ink.y);
      EXPECT_GE(stars.y, row.y);
      EXPECT_LE(ink.bottom(), row.bottom());
    }
  }
}

}  // namespace
}  // namespace pb
