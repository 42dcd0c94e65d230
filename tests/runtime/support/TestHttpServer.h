// A tiny HTTP server on 127.0.0.1 for the HTTP client tests. It serves one connection at a time
// on its own thread and stops (closing every socket) when destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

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
  };

  // Shorthands for the two kinds of server.
  static Config replying(std::string body, int status = 200, bool sendLength = true) {
    return Config{Mode::Reply, status, std::move(body), sendLength};
  }
  static Config hanging() { return Config{Mode::Hang, 200, {}, true}; }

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

  // A port on 127.0.0.1 where nothing listens (bound, then closed).
  static int closedPort();

 private:
  void serve();
  void handle(int fd);
  std::string readRequest(int fd);

  Config config_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::string last_;
  std::thread thread_;
};

}  // namespace pb::runtime::test
