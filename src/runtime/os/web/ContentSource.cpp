// The books' packages on the web: the page fetches one when its book opens (content.pre.js)
// and writes its files into the program's file system under /content, where the book reads
// them as files. The offline worker (sw.js) keeps each package once fetched.
#include "runtime/os/ContentSource.h"

#include <emscripten.h>

#include <map>
#include <set>

#include "runtime/core/EventLog.h"

namespace pb::runtime::os {
namespace {

// True when a fetch was started.
EM_JS(int, pb_content_request, (const char* name),
      { return Module.pbContent.request(UTF8ToString(name)) ? 1 : 0; });
// 0 on its way, 1 ready, 2 failed.
EM_JS(int, pb_content_state, (const char* name),
      { return Module.pbContent.status(UTF8ToString(name)).state; });
EM_JS(double, pb_content_fraction, (const char* name),
      { return Module.pbContent.status(UTF8ToString(name)).fraction; });
EM_JS(double, pb_content_bytes, (const char* name),
      { return Module.pbContent.status(UTF8ToString(name)).bytes; });
EM_JS(void, pb_content_why, (const char* name, char* text, int size),
      { stringToUTF8(Module.pbContent.status(UTF8ToString(name)).why, text, size); });

class FetchedContentPackages : public ContentPackages {
 public:
  explicit FetchedContentPackages(EventLog& log) : log_(log) {}

  void request(const std::string& name) override {
    if (!pb_content_request(name.c_str())) return;
    onTheWay_.insert(name);
    log_.write("content", {{"op", "fetch"}, {"package", name}});
    logged_.erase(name);
  }

  Status status(const std::string& name) const override {
    Status s;
    int state = pb_content_state(name.c_str());
    s.state = state == 1 ? State::Ready : state == 2 ? State::Failed : State::Loading;
    s.fraction = pb_content_fraction(name.c_str());
    if (s.state == State::Failed) {
      char why[256] = {};
      pb_content_why(name.c_str(), why, sizeof why);
      s.why = why;
    }
    if (s.state != State::Loading) logOnce(name, s);
    return s;
  }

  bool anyLoading() const override {
    std::erase_if(onTheWay_, [](const std::string& name) { return pb_content_state(name.c_str()) != 0; });
    return !onTheWay_.empty();
  }

 private:
  // The outcome of each fetch goes to the log once, when it is first seen.
  void logOnce(const std::string& name, const Status& s) const {
    auto [it, first] = logged_.emplace(name, s.state);
    if (!first) return;
    nlohmann::json fields = {{"op", s.state == State::Ready ? "ready" : "failed"}, {"package", name}};
    if (s.state == State::Ready) fields["bytes"] = static_cast<long long>(pb_content_bytes(name.c_str()));
    if (s.state == State::Failed) fields["why"] = s.why;
    log_.write("content", std::move(fields));
    if (s.state == State::Failed) log_.trace("content package " + name + ": " + s.why);
  }

  EventLog& log_;
  mutable std::map<std::string, State> logged_;
  mutable std::set<std::string> onTheWay_;
};

}  // namespace

std::unique_ptr<ContentPackages> systemContentPackages(EventLog& log) {
  return std::make_unique<FetchedContentPackages>(log);
}

}  // namespace pb::runtime::os
