// Creates the eight views in their stacking order: "home", then "book1" … "book7".
#pragma once

#include <memory>
#include <vector>

namespace pb {

class Main;
class View;

std::vector<std::shared_ptr<View>> createViews(Main& m);

}  // namespace pb
