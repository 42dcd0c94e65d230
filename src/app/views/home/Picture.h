// Pictures of the home screen taken from the texture registry: untouchable, with their pivot
// at a fraction of their size. A name the atlases lack gives an empty picture, so the screen
// still builds (the registry has already written the trace line).
#pragma once

#include <memory>
#include <string>

#include "app/Main.h"
#include "engine/display/Image.h"

namespace pb::home {

inline std::shared_ptr<engine::Image> picture(Main& m, const std::string& name, float pivotX = 0,
                                              float pivotY = 0) {
  auto image = std::make_shared<engine::Image>(m.tx(name));
  image->setName(name);
  image->setTouchable(false);
  image->alignPivot(pivotX, pivotY);
  return image;
}

}  // namespace pb::home
