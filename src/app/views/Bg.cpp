// Background layer.
#include "app/views/Bg.h"

#include "app/Main.h"

namespace pb {

Bg::Bg(Main& main) : m(main) {
  quad_ = std::make_shared<engine::Quad>(static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight()),
                                         0x000000);
  addChild(quad_);
}

// The rectangle does not follow the stage by itself: it keeps its last size until this is called,
// as Content::resized does.
void Bg::align() {
  quad_->setSize(static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight()));
}

}  // namespace pb
