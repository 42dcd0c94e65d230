// The view contract shared by the home view and the story views.
#include "app/views/View.h"

namespace pb {

View::View(Main& main, std::string name) : m(main) {
  setName(std::move(name));
  setVisible(false);
}

void View::init() {
  initialised_ = true;
}

void View::align() {}

void View::show(const std::string& value) {
  if (!initialised_) init();
  setVisible(true);
  if (value != "dontalign") align();
}

void View::hide() {
  setVisible(false);
}

}  // namespace pb
