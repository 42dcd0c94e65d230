// The staging table (staging.json) as the drawings see it: where each attached part is hinged
// on its body, and what every line must show. The books' views stage the pictures; a content
// test plays them and holds them to this same table, so a head drawn here with its neck at the
// hinge sits on the neck painted at the anchor wherever the scene moves it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pb::artbooks {

struct Hinge {
  std::string book, part, body;
  double hx = 0, hy = 0;  // in the part's pixels
  double ax = 0, ay = 0;  // in the body's pixels
};

class Staging {
 public:
  // Reads the table; false (and `error`) when it cannot be read or is malformed.
  bool load(const std::string& path, std::string& error);
  // Checks the table against the picture sizes ("book5/4_e3" to width and height): every part,
  // body and subject is a listed picture and every point and box lies inside its picture.
  std::vector<std::string> check(const std::map<std::string, std::pair<int, int>>& sizes) const;
  // The hinge of `part` in `book` (its first entry when a part has several bodies); aborts the
  // drawing with a message when the table has none, so a drawing never guesses.
  const Hinge& hinge(const std::string& book, const std::string& part) const;
  // Every hinge of a book as text, for the hashes that tell which pictures to redraw.
  std::string hingesOf(const std::string& book) const;

 private:
  struct Subject {
    std::string book, picture;
    int line = 0;
    bool boxed = false;
    double x = 0, y = 0, w = 0, h = 0;
  };
  std::vector<Hinge> hinges_;
  std::vector<Subject> subjects_;
};

// The table the generator was started with.
const Staging& staging();
void useStaging(Staging table);

}  // namespace pb::artbooks
