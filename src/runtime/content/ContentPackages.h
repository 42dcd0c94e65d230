// Where the content folder's files come from. On the desktops every file ships with the program
// and is there from the start; a page in the browser cannot wait for all seven books before it
// starts, so it fetches a book's pictures and sounds, one package per book, when the book opens.
// Whoever reads a book's files asks for its package first and reads them once it is ready.
#pragma once

#include <string>

namespace pb::runtime {

class ContentPackages {
 public:
  enum class State { Ready, Loading, Failed };
  struct Status {
    State state = State::Ready;
    double fraction = 1;  // how much of the package has arrived, 0 to 1
    std::string why;      // what went wrong, when Failed
  };

  virtual ~ContentPackages() = default;
  // Starts bringing package `name` (a book's view name, "book1") into the content folder,
  // unless it is there or on its way; a failed package is asked for again.
  virtual void request(const std::string& name) = 0;
  // Where package `name` stands now.
  virtual Status status(const std::string& name) const = 0;
  // Whether a package asked for is still on its way, so that a run on the virtual clock waits
  // for it (the page's fetches); false where packages arrive as the clock runs, as a test's.
  virtual bool anyLoading() const { return false; }
};

// The content folder as the desktops ship it: every package is there already.
class ShippedContentPackages : public ContentPackages {
 public:
  void request(const std::string&) override {}
  Status status(const std::string&) const override { return {}; }
};

}  // namespace pb::runtime
