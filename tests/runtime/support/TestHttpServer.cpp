// Loopback HTTP server for tests.
#include "runtime/support/TestHttpServer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>

namespace pb::runtime::test {
namespace {

// The few socket calls that differ between POSIX and Winsock. A Winsock handle fits in an int
// (Windows keeps handles within 32 bits), so the server keeps one type for both.
#ifdef _WIN32
struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};
int openStreamSocket() {
  // A function-local static runs WSAStartup once, before the first socket is made, even when
  // several threads get here together.
  static Winsock started;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}
void closeSocket(int fd) {
  ::closesocket(static_cast<SOCKET>(fd));
}
int acceptSocket(int fd) {
  SOCKET s = ::accept(static_cast<SOCKET>(fd), nullptr, nullptr);
  return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}
// A timeout and a failed poll both come back as false. True can also mean that the peer hung up,
// which the recv that follows then reports.
bool waitReadable(int fd, int ms) {
  WSAPOLLFD p{static_cast<SOCKET>(fd), POLLRDNORM, 0};
  return ::WSAPoll(&p, 1, ms) > 0;
}
constexpr int kNoSignal = 0;
using socklen_t = int;
using ssize_t = int;
#else
int openStreamSocket() {
  return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
void closeSocket(int fd) {
  ::close(fd);
}
int acceptSocket(int fd) {
  return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
}
bool waitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}
// Sending to a client that has already closed then returns an error instead of raising SIGPIPE,
// which would end the whole test program.
constexpr int kNoSignal = MSG_NOSIGNAL;
#endif

// Binds with port 0, so the system picks a free port and getsockname reads it back; `port` is left
// unchanged on failure.
int listenOnLoopback(int& port) {
  int fd = openStreamSocket();
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&one), sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    closeSocket(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// send may take only part of the data, so the loop goes on from the first unsent byte.
void sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, static_cast<int>(data.size() - sent), kNoSignal);
    if (n <= 0) return;  // the client gave up (as it should for an oversized reply)
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

// The thread starts last, once the listening socket and port are set, and not at all when
// listening failed.
TestHttpServer::TestHttpServer(Config config) : config_(std::move(config)) {
  listenFd_ = listenOnLoopback(port_);
  if (listenFd_ >= 0) thread_ = std::thread([this] { serve(); });
}

// The order matters: serve() sees stop_, joins the connection threads and ends, and only then is
// the listening socket it polls closed.
TestHttpServer::~TestHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) closeSocket(listenFd_);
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
  if (fd >= 0) closeSocket(fd);
  return port;
}

void TestHttpServer::serve() {
  while (!stop_) {
    // The short wait bounds how long a stop goes unnoticed while no client connects.
    if (!waitReadable(listenFd_, 20)) continue;
    int fd = acceptSocket(listenFd_);
    if (fd < 0) continue;
    int now = ++open_;
    // Raises the maximum without a lock: with 2 stored, a third open connection stores 3, while a
    // later count of 2 changes nothing. A failed exchange reloads `most` before the next
    // comparison.
    for (int most = mostAtOnce_; now > most && !mostAtOnce_.compare_exchange_weak(most, now);) {
    }
    connections_.emplace_back([this, fd] {
      handle(fd);
      closeSocket(fd);
      --open_;
    });
  }
  // These threads use the server's members, so they must end before the destructor goes on.
  for (auto& connection : connections_) connection.join();
}

bool TestHttpServer::pause(int ms) const {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stop_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !stop_;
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
      // 16 is the length of "Content-Length: ". With the blank line found at 40 and a length of 5,
      // the request is complete at 40 + 4 + 5 = 49 bytes; without the header it ends at the blank
      // line.
      std::size_t want = at == std::string::npos ? 0 : std::strtoul(data.c_str() + at + 16, nullptr, 10);
      if (data.size() >= head + 4 + want) break;
    }
    if (!waitReadable(fd, 20)) continue;
    ssize_t n = ::recv(fd, buf, static_cast<int>(sizeof buf), 0);
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return data;
}

void TestHttpServer::handle(int fd) {
  std::string request = readRequest(fd);
  {
    // Connection threads may finish reading together, so the lock guards last_. It is stored
    // before the count rises and before any reply, so a client holding its answer finds its
    // request recorded.
    std::lock_guard lock(mutex_);
    last_ = request;
  }
  ++requests_;
  if (config_.mode == Mode::Hang) {
    // Keep the connection open and say nothing, until the client gives up.
    char byte;
    while (!stop_) {
      // Further bytes are read and dropped; a result of 0 or less means the client closed or the
      // connection failed.
      if (waitReadable(fd, 20) && ::recv(fd, &byte, 1, 0) <= 0) return;
    }
    return;
  }
  // A stop during the delay ends the connection without a reply, so the destructor need not wait
  // out a long delayMs.
  if (config_.delayMs > 0 && !pause(config_.delayMs)) return;
  std::string head = "HTTP/1.1 " + std::to_string(config_.status) + " Status\r\nConnection: close\r\n";
  if (config_.sendLength) head += "Content-Length: " + std::to_string(config_.body.size()) + "\r\n";
  // Without a length header, the client learns where the body ends when serve()'s lambda closes
  // the socket after this returns.
  sendAll(fd, head + "\r\n" + config_.body);
}

}  // namespace pb::runtime::test
