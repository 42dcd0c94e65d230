// The heroes of the home shelf: ten pictures that play six little scenes in turn (the owl flies
// in, heroes peek out from behind their covers and go back, one climbs up from below the shelf),
// each scene ending with its heroes hidden again.
#pragma once

#include <memory>
#include <vector>

namespace pb::engine {
class DisplayObject;
class DisplayObjectContainer;
class Image;
}  // namespace pb::engine

namespace pb {

class Main;

class ShelfHeroes {
 public:
  // `marginTop` is how far below the shelf's top its picture starts, read at each scene. The
  // turn of scenes is a delayed call keyed on `owner`, so cancelling the owner's calls ends it.
  ShelfHeroes(Main& main, const double& marginTop, const void* owner);
  ShelfHeroes(const ShelfHeroes&) = delete;
  ShelfHeroes& operator=(const ShelfHeroes&) = delete;

  // Makes the ten pictures, hidden, on `shelf`.
  void create(engine::DisplayObjectContainer& shelf);
  // Lets go of the pictures (the shelf is built anew).
  void reset();
  // The scenes in turn, from scene 6, the first 4 s from now.
  void startTurn();
  void stopTurn();
  // Plays scene `hero` (1 to 6) once.
  void playHero(int hero);
  // The scene played last.
  int animHero() const { return _animHero; }
  // The ten pictures, in the order they lie on the shelf.
  std::vector<const engine::DisplayObject*> pictures() const;

  std::shared_ptr<engine::Image> h1e1, h1e2, h2e1, h2e2, h3e1, h4e1, h4e2, h5e1, h5e2, h6e1;

 private:
  void showHeroes();
  float shelfY(float y) const { return static_cast<float>(y + marginTop_); }

  Main& m;
  const double& marginTop_;
  const void* owner_;
  int _animHero = 5;
};

}  // namespace pb
