// The shelf heroes on their own: their ten pictures (stand-ins of a size) on a bare shelf over
// the home fixture's main object; no home screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/home/HomeFixture.h"
#include "app/views/home/ShelfHeroes.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace pb {
namespace {

class ShelfHeroesOnAShelf : public test::HomeFixture {
 protected:
  void SetUp() override {
    for (const char* name :
         {"h1e1", "h1e2", "h2e1", "h2e2", "h3e1", "h4e1", "h4e2", "h5e1", "h5e2", "h6e1"}) {
      auto c = std::make_shared<engine::DisplayObjectContainer>();
      c->setName(name);
      c->addChild(std::make_shared<engine::Quad>(100.f, 80.f));
      main->createTexture(c);
    }
    heroes.create(*shelf);
  }
  std::vector<float> alphas() const {
    std::vector<float> out;
    for (const auto* p : heroes.pictures()) out.push_back(p->alpha());
    return out;
  }
  bool anyShown() const {
    for (float a : alphas())
      if (a > 0) return true;
    return false;
  }

  std::shared_ptr<engine::DisplayObjectContainer> shelf = std::make_shared<engine::DisplayObjectContainer>();
  double marginTop = 120;
  int owner = 0;
  ShelfHeroes heroes{*main, marginTop, &owner};
};

TEST_F(ShelfHeroesOnAShelf, TheTenPicturesLieHiddenOnTheShelf) {
  ASSERT_EQ(shelf->numChildren(), 10);
  for (const auto* p : heroes.pictures()) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), shelf.get());
    EXPECT_FLOAT_EQ(p->alpha(), 0);
  }
  heroes.reset();
  for (const auto* p : heroes.pictures()) EXPECT_EQ(p, nullptr);
}

// Every scene shows someone and ends with every hero hidden again, whatever the shelf's margin.
TEST_F(ShelfHeroesOnAShelf, EachSceneEndsWithItsHeroesHidden) {
  for (int hero = 1; hero <= 6; ++hero) {
    bool shown = false;
    heroes.playHero(hero);
    for (int frame = 0; frame < 12 * 60; ++frame) {
      run(1.0 / 60);
      shown = shown || anyShown();
    }
    EXPECT_TRUE(shown) << "scene " << hero;
    EXPECT_EQ(alphas(), std::vector<float>(10, 0)) << "scene " << hero;
  }
}

TEST_F(ShelfHeroesOnAShelf, ScenesFollowInTurnAtTheirOwnPace) {
  heroes.startTurn();
  // From scene 6 on, each scene leaving its own time to the next: 3, 5, 4, 3, 4 s.
  struct Step {
    double at;
    int scene;
  };
  const Step steps[] = {{3.9, 5}, {4.1, 6}, {7.1, 1}, {12.1, 2}, {16.1, 3}, {19.1, 4}, {23.1, 5}};
  double now = 0;
  for (const auto& step : steps) {
    run(step.at - now);
    now = step.at;
    EXPECT_EQ(heroes.animHero(), step.scene) << "at " << step.at << " s";
  }
  heroes.stopTurn();
  run(10);
  EXPECT_EQ(heroes.animHero(), 5);
}

TEST_F(ShelfHeroesOnAShelf, ScenesStandBelowTheShelfsMarginAsItIsThen) {
  heroes.playHero(6);
  EXPECT_FLOAT_EQ(heroes.h6e1->x(), 430);
  EXPECT_FLOAT_EQ(heroes.h6e1->y(), 1925 + 120);
  marginTop = 300;  // the shelf laid out again with a taller top
  heroes.playHero(6);
  EXPECT_FLOAT_EQ(heroes.h6e1->y(), 1925 + 300);
}

}  // namespace
}  // namespace pb
