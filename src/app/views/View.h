// The base of the full-screen views: keeps the main object, builds its display objects on the
// first show, and lays itself out for the stage unless told not to.
#pragma once

#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace pb {

class Main;

class View : public engine::DisplayObjectContainer {
 public:
  View(Main& main, std::string name);

  // Marks the view initialised; subclasses build their objects after calling it.
  virtual void init();
  // Builds the next slice of the view's objects ahead of its first show, so that a view too
  // large to build within one frame is spread over several; `init` builds whatever is left.
  // False once nothing is left (the base has nothing to build ahead).
  virtual bool buildSlice() { return false; }
  // Lays the view out for the current stage; subclasses call the base first and do nothing
  // unless the view is initialised and visible.
  virtual void align();
  // First call initialises; then visible; then, unless value is "dontalign", align.
  virtual void show(const std::string& value = "");
  virtual void hide();
  // Keys routed to the active view (Enter, arrows, and -1 for back on a book).
  virtual void keyHandler(int code) { (void)code; }
  // The back key on the home view: closes the topmost panel and answers true, or false when
  // no panel was open.
  virtual bool keyBackHandler() { return false; }

  // The registered name is the display object's name ("home", "book1" …).
  bool isInit() const { return initialised_; }

  Main& m;

 private:
  bool initialised_ = false;
};

}  // namespace pb
