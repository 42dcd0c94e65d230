// Loopback HTTP server for tests.
#include "runtime/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace pb::runtime::test {
namespace {

int listenOnLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

bool waitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

void sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up (as it should for an oversized reply)
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

TestHttpServer::TestHttpServer(Config config) : config_(std::move(config)) {
  listenFd_ = listenOnLoopback(port_);
  if (listenFd_ >= 0) thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TestHttpServer::lastRequest() const {
  std::lock_guard lock(mutex_);
  return last_;
}

int TestHttpServer::closedPort() {
  int port = 0;
  int fd = listenOnLoopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

void TestHttpServer::serve() {
  while (!stop_) {
    if (!waitReadable(listenFd_, 20)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    handle(fd);
    ::close(fd);
  }
}

// Reads the head and as much body as Content-Length announces (bounded in time).
std::string TestHttpServer::readRequest(int fd) {
  std::string data;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  char buf[4096];
  while (!stop_ && std::chrono::steady_clock::now() < deadline) {
    std::size_t head = data.find("\r\n\r\n");
    if (head != std::string::npos) {
      std::size_t at = data.find("Content-Length: ");
      std::size_t want = at == std::string::npos ? 0 : std::strtoul(data.c_str() + at + 16, nullptr, 10);
      if (data.size() >= head + 4 + want) break;
    }
    if (!waitReadable(fd, 20)) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return data;
}

void TestHttpServer::handle(int fd) {
  std::string request = readRequest(fd);
  {
    std::lock_guard lock(mutex_);
    last_ = request;
  }
  ++requests_;
  if (config_.mode == Mode::Hang) {
    while (!stop_) waitReadable(fd, 20);  // keep the connection open, say nothing
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(config_.status) + " Status\r\nConnection: close\r\n";
  if (config_.sendLength) head += "Content-Length: " + std::to_string(config_.body.size()) + "\r\n";
  sendAll(fd, head + "\r\n" + config_.body);
}

}  // namespace pb::runtime::test
