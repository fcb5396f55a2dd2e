#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the house-ads targets: the list request ("/ads/...")
// gets the current input as its body, any other path the picture given at the start. One
// connection at a time, "Connection: close"; the engine's own libcurl client talks to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

class LoopbackServer {
 public:
  explicit LoopbackServer(std::string picture) : picture_(std::move(picture)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      std::fprintf(stderr, "fuzz: the loopback server cannot listen\n");
      std::abort();
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
    thread_.detach();  // serves until the process ends
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void SetReply(std::string body) {
    std::lock_guard lock(mu_);
    reply_ = std::move(body);
  }

 private:
  void Serve() {
    for (;;) {
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string request;
      char buf[4096];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      const size_t sp = request.find(' ');
      const std::string path = sp == std::string::npos ? "" : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
      std::string body;
      if (path.rfind("/ads/", 0) == 0) {
        std::lock_guard lock(mu_);
        body = reply_;
      } else {
        body = picture_;
      }
      std::string out = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
      for (size_t at = 0; at < out.size();) {
        ssize_t n = ::send(c, out.data() + at, out.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(c);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::string picture_;
  std::mutex mu_;
  std::string reply_;
  std::thread thread_;
};

}  // namespace fuzz
