// Reading and checking the staging table.
#include "Staging.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace pb::artbooks {

namespace {
// Loads the staging table from JSON, checks it against the picture sizes and answers hinge lookups
// for the drawings. A caller fills its own table with load, passes it through check and hands it
// to useStaging, which moves it into one table shared by the whole process. Drawings then read
// that table through staging(). Nothing locks it, so it has to be in place before threads start
// drawing.
Staging& current() {
  static Staging table;
  return table;
}

// Both far edges count as inside, so a box that ends exactly at the picture's width or height
// passes.
bool inside(double x, double y, const std::pair<int, int>& size) {
  return x >= 0 && y >= 0 && x <= size.first && y <= size.second;
}
}  // namespace

// Until useStaging has run this is an empty table: hinge aborts and hingesOf returns an empty
// string.
const Staging& staging() {
  return current();
}

// Replacing the table invalidates references that hinge has handed out.
void useStaging(Staging table) {
  current() = std::move(table);
}

// Entries are appended as they are read, so after a false return the object may hold part of the
// table and should be dropped.
bool Staging::load(const std::string& path, std::string& error) {
  std::ifstream f(path);
  // With exceptions off, bad JSON gives a discarded value; a file that cannot be opened ends the
  // same way, as empty input.
  nlohmann::json t = nlohmann::json::parse(f, nullptr, false);
  if (t.is_discarded() || !t.contains("books") || !t["books"].is_object()) {
    error = "cannot read " + path;
    return false;
  }
  // at() throws on a missing key and the conversions throw on a wrong type; both become the error
  // text.
  try {
    for (auto& [book, b] : t["books"].items()) {
      for (const auto& p : b.at("parts")) {
        hinges_.push_back({book, p.at("part"), p.at("body"), p.at("hinge").at(0), p.at("hinge").at(1),
                           p.at("anchor").at(0), p.at("anchor").at(1)});
      }
      for (const auto& l : b.at("lines")) {
        // One picture, or several of which any shows the subject.
        std::vector<std::string> names;
        if (l.at("show").is_array())
          names = l["show"].get<std::vector<std::string>>();
        else
          names.push_back(l["show"]);
        // A line showing several pictures gives one subject for each, sharing line number and box.
        for (const auto& name : names) {
          Subject s{book, name, l.at("line")};
          if (l.contains("box")) {
            const auto& box = l["box"];
            s.boxed = true;
            s.x = box.at(0), s.y = box.at(1), s.w = box.at(2), s.h = box.at(3);
          }
          subjects_.push_back(s);
        }
      }
    }
  } catch (const nlohmann::json::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

std::vector<std::string> Staging::check(const std::map<std::string, std::pair<int, int>>& sizes) const {
  std::vector<std::string> faults;
  // Reports a missing picture itself and returns null, so the callers just skip their point tests.
  auto size = [&](const std::string& book, const std::string& name) -> const std::pair<int, int>* {
    auto it = sizes.find(book + "/" + name);
    if (it == sizes.end()) faults.push_back(book + "/" + name + ": no such picture");
    return it == sizes.end() ? nullptr : &it->second;
  };
  for (const auto& h : hinges_) {
    const auto* part = size(h.book, h.part);
    const auto* body = size(h.book, h.body);
    if (part && !inside(h.hx, h.hy, *part))
      faults.push_back(h.book + "/" + h.part + ": hinge outside the part");
    if (body && !inside(h.ax, h.ay, *body))
      faults.push_back(h.book + "/" + h.part + ": anchor outside " + h.body);
  }
  for (const auto& s : subjects_) {
    const auto* pic = size(s.book, s.picture);
    // Two opposite corners are enough: x 10 with w 50 ends at 60 and fits a picture 60 wide.
    if (pic && s.boxed && (!inside(s.x, s.y, *pic) || !inside(s.x + s.w, s.y + s.h, *pic)))
      faults.push_back(s.book + " line " + std::to_string(s.line) + ": subject box outside " + s.picture);
  }
  return faults;
}

const Hinge& Staging::hinge(const std::string& book, const std::string& part) const {
  for (const auto& h : hinges_)
    if (h.book == book && h.part == part) return h;
  std::fprintf(stderr, "pb-art-books: the staging table has no hinge for %s/%s\n", book.c_str(),
               part.c_str());
  std::abort();
}

// main hashes this text, so the order of the entries counts as well as their values.
std::string Staging::hingesOf(const std::string& book) const {
  std::string out;
  for (const auto& h : hinges_)
    if (h.book == book)
      out += h.part + ' ' + h.body + ' ' + std::to_string(h.hx) + ' ' + std::to_string(h.hy) + ' ' +
             std::to_string(h.ax) + ' ' + std::to_string(h.ay) + '\n';
  return out;
}

}  // namespace pb::artbooks
