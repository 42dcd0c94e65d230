// The record of everything that leaves the application (posts, links, shares, analytics,
// sounds, view changes, trace lines), written as JSON lines when the command line asks for it.
// Every line carries `t`, seconds on the application's clock, and `kind`.
#pragma once

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pb::runtime {

// One per application run: the host creates it (or is handed the one the command line opened)
// and passes it to every service it builds and, through the services, to the application.
class EventLog {
 public:
  EventLog();
  // Closes the file if it is still open.
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Starts writing JSON lines to the file (truncated); false when it cannot be opened.
  bool open(const std::string& path);
  void close();
  // The file being written; empty when none.
  std::string path() const;
  // Why the log stopped: the first line that could not be written (a full disk, a device that
  // takes nothing) closes it, as everything after would be lost too. Empty while all is well.
  std::string failure() const;
  // The application's clock, in seconds; without one `t` is 0.
  void setClock(std::function<double()> clock);
  // Files below this folder are logged as "content/…", wherever the content folder lies.
  void setContentRoot(std::string folder);
  // Trace lines also go to standard error when on.
  void setTraceToStderr(bool on);
  // Keeps the last entries in memory for tests (off by default).
  void setKeepInMemory(bool on);
  std::vector<nlohmann::json> entries() const;
  void clearEntries();

  // Writes one entry: the fields plus `t` and `kind`.
  void write(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
  // A development trace line (kind "trace").
  void trace(const std::string& line);

 private:
  void writeLine(const std::string& text);
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string failure_;
  std::function<double()> clock_;
  bool traceToStderr_ = false;
  bool keep_ = false;
  std::string contentRoot_;
  std::vector<nlohmann::json> entries_;
};

}  // namespace pb::runtime
