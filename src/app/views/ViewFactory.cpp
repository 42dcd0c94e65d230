// The views of the application, in the order they are stacked.
#include "app/views/ViewFactory.h"

#include <string>

#include "app/views/View.h"
#include "app/views/ViewBook1.h"
#include "app/views/ViewBook2.h"
#include "app/views/ViewBook3.h"
#include "app/views/ViewBook4.h"
#include "app/views/ViewBook5.h"
#include "app/views/ViewBook6.h"
#include "app/views/ViewBook7.h"
#if __has_include("app/views/ViewHome.h")
#include "app/views/ViewHome.h"
// Defined when the home header is present at compile time; otherwise a plain View named "home"
// takes its place.
#define PB_HAS_HOME 1
#endif

namespace pb {

// Creates the application's views in one list whose order is the stacking order, with the home
// view first and the seven books after it, so code that relies on positions in the list sees the
// same order with either kind of home view.
std::vector<std::shared_ptr<View>> createViews(Main& m) {
  std::vector<std::shared_ptr<View>> views;
#ifdef PB_HAS_HOME
  views.push_back(std::make_shared<ViewHome>(m, "home"));
#else
  views.push_back(std::make_shared<View>(m, "home"));
#endif
  views.push_back(std::make_shared<ViewBook1>(m));
  views.push_back(std::make_shared<ViewBook2>(m));
  views.push_back(std::make_shared<ViewBook3>(m));
  views.push_back(std::make_shared<ViewBook4>(m));
  views.push_back(std::make_shared<ViewBook5>(m));
  views.push_back(std::make_shared<ViewBook6>(m));
  views.push_back(std::make_shared<ViewBook7>(m));
  return views;
}

}  // namespace pb
