// JSON-lines event log of one run, written by the runtime services and the application.
#include "runtime/core/EventLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pb::runtime {

// Turns each event into one JSON line, flushed to the file at once and, when asked, also kept in
// memory. Trace lines take the same path through write, which holds the mutex from reading the
// clock to storing the entry, so entries from several threads stay whole and in time order. The
// first line that fails closes the file; its reason stays readable until the next open.
EventLog::EventLog() = default;

EventLog::~EventLog() {
  if (file_) std::fclose(file_);
}

bool EventLog::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  path_ = file_ ? path : std::string();
  failure_.clear();
  return file_ != nullptr;
}

void EventLog::close() {
  std::lock_guard lock(mutex_);
  if (file_ && std::fclose(file_) != 0 && failure_.empty())
    failure_ = "cannot write the log " + path_ + ": " + std::strerror(errno);
  file_ = nullptr;
  path_.clear();
}

std::string EventLog::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::string EventLog::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

// Needs mutex_ held and file_ open. Clearing errno first keeps a stale code out of the message.
void EventLog::writeLine(const std::string& text) {
  errno = 0;
  bool ok = std::fputs(text.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (ok) return;
  failure_ = "cannot write the log " + path_ + ": " + (errno ? std::strerror(errno) : "the write failed");
  std::fclose(file_);
  file_ = nullptr;
}

void EventLog::setClock(std::function<double()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

void EventLog::setContentRoot(std::string folder) {
  std::lock_guard lock(mutex_);
  // The closing slash stops a sibling from matching: "/a/content" would also be a prefix of
  // "/a/content2/x.png".
  if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  contentRoot_ = std::move(folder);
}

void EventLog::setTraceToStderr(bool on) {
  traceToStderr_ = on;
}

void EventLog::setKeepInMemory(bool on) {
  std::lock_guard lock(mutex_);
  keep_ = on;
}

std::vector<nlohmann::json> EventLog::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void EventLog::clearEntries() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void EventLog::write(const std::string& kind, nlohmann::json fields) {
  std::lock_guard lock(mutex_);
  nlohmann::json entry = nlohmann::json::object();
  // The clock runs under the lock, so it must not call back into this log.
  entry["t"] = clock_ ? clock_() : 0.0;
  entry["kind"] = kind;
  if (fields.is_object()) {
    // A field named "t" or "kind" replaces the value set above.
    for (auto& [k, v] : fields.items()) entry[k] = v;
  }
  if (!contentRoot_.empty() && entry.contains("file") && entry["file"].is_string()) {
    const std::string& f = entry["file"].get_ref<const std::string&>();
    if (f.starts_with(contentRoot_)) entry["file"] = "content/" + f.substr(contentRoot_.size());
  }
  // Invalid UTF-8 is written as replacement characters; the default handler would throw.
  if (file_) writeLine(entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (keep_) entries_.push_back(std::move(entry));
}

void EventLog::trace(const std::string& line) {
  if (traceToStderr_) std::fprintf(stderr, "%s\n", line.c_str());
  write("trace", {{"line", line}});
}

}  // namespace pb::runtime
