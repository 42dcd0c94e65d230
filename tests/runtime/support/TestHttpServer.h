// A tiny HTTP server on 127.0.0.1 for the HTTP client tests. Each connection is served on a
// thread of its own, so a slow answer does not hold back the next request; everything stops
// (every socket closed) when the server is destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pb::runtime::test {

class TestHttpServer {
 public:
  enum class Mode {
    Reply,  // answers every request with the configured status and body
    Hang,   // accepts and reads, never answers
  };
  struct Config {
    Mode mode = Mode::Reply;
    int status = 200;
    std::string body;
    bool sendLength = true;  // Content-Length header, else the body ends with the connection
    int delayMs = 0;         // Reply: how long each request waits for its answer
  };

  // Shorthands for the two kinds of server.
  static Config replying(std::string body, int status = 200, bool sendLength = true) {
    return Config{Mode::Reply, status, std::move(body), sendLength};
  }
  static Config hanging() { return Config{Mode::Hang, 200, {}, true}; }
  // Answers every request with `body`, each `delayMs` after it arrived.
  static Config slow(std::string body, int delayMs) {
    return Config{Mode::Reply, 200, std::move(body), true, delayMs};
  }

  explicit TestHttpServer(Config config);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // The listening port; 0 when the server could not start.
  int port() const { return port_; }
  std::string url(const std::string& path = "/") const;
  // The last request received, head and body as sent.
  std::string lastRequest() const;
  int requests() const { return requests_; }
  // The most connections that were open at the same moment.
  int mostAtOnce() const { return mostAtOnce_; }

  // A port on 127.0.0.1 where nothing listens (bound, then closed).
  static int closedPort();

 private:
  void serve();
  void handle(int fd);
  std::string readRequest(int fd);
  // Waits up to `ms`, returning early (false) when the server stops.
  bool pause(int ms) const;

  Config config_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> open_{0};
  std::atomic<int> mostAtOnce_{0};
  mutable std::mutex mutex_;
  std::string last_;
  std::thread thread_;
  std::vector<std::thread> connections_;  // touched by the accepting thread only
};

}  // namespace pb::runtime::test
