// The event log of one test, kept in memory from the start: handed to the services or the host
// under test in place of a run's log, and read back by kind or by the text of its trace lines.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/EventLog.h"

namespace pb::runtime::test {

class LogCapture {
 public:
  LogCapture() { log_.setKeepInMemory(true); }

  EventLog& log() { return log_; }

  std::vector<nlohmann::json> entries() const { return log_.entries(); }
  // The entries of one kind ("http", "sound", "trace", ...), in order.
  std::vector<nlohmann::json> ofKind(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    for (auto& e : log_.entries()) {
      if (e.value("kind", "") == kind) out.push_back(std::move(e));
    }
    return out;
  }
  // The text of every trace line, in order.
  std::vector<std::string> traces() const {
    std::vector<std::string> out;
    for (const auto& e : ofKind("trace")) out.push_back(e.value("line", ""));
    return out;
  }
  // Whether a trace line holds `part`.
  bool traced(std::string_view part) const {
    for (const auto& line : traces()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void clear() { log_.clearEntries(); }

 private:
  EventLog log_;
};

}  // namespace pb::runtime::test
