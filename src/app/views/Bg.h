// The background layer behind every view: one black rectangle the size of the stage.
#pragma once

#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace pb {

class Main;

class Bg : public engine::DisplayObjectContainer {
 public:
  explicit Bg(Main& main);
  // Resizes the rectangle to the current logical stage.
  void align();

  Main& m;

 private:
  std::shared_ptr<engine::Quad> quad_;
};

}  // namespace pb
