// The system share sheet with a text that recommends the application with its store links.
#pragma once

#include <string>

namespace pb {

class Main;

class ShareIt {
 public:
  explicit ShareIt(Main* m);

  Main* m;

  void shareApp();
  void send(const std::string& text, const std::string& url = "");
  // The recommendation: the application's name and the store lines that have a link.
  std::string shareText() const;
};

}  // namespace pb
