// The views of the application, in the order they are stacked.
#include "app/views/ViewFactory.h"

#include <string>

#include "app/views/View.h"

namespace pb {

std::vector<std::shared_ptr<View>> createViews(Main& m) {
  std::vector<std::shared_ptr<View>> views;
  views.push_back(std::make_shared<View>(m, "home"));
  for (int i = 1; i <= 7; ++i) views.push_back(std::make_shared<View>(m, "book" + std::to_string(i)));
  return views;
}

}  // namespace pb
