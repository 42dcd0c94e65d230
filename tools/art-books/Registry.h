// Which drawing makes which picture: every book and the shelf parts register one painter per
// picture name ("book1/2_h1", "parts/cover_book1").
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace pb::artbooks {

// Draws a picture into a surface of w x h pixels that starts fully transparent.
using PaintFn = std::function<void(cairo_t* cr, double w, double h)>;

class Registry {
 public:
  void add(const std::string& key, PaintFn fn) { fns_[key] = std::move(fn); }
  const PaintFn* find(const std::string& key) const {
    auto it = fns_.find(key);
    return it == fns_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, PaintFn> fns_;
};

void addBook1(Registry& r);
void addBook2(Registry& r);
void addBook3(Registry& r);
void addBook4(Registry& r);
void addBook5(Registry& r);
void addBook6(Registry& r);
void addBook7(Registry& r);
void addShelfParts(Registry& r);

}  // namespace pb::artbooks
