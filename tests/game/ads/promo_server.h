// A tiny HTTP server on 127.0.0.1 for the promotion tests: it answers every GET with the status
// and body the test sets, closes the connection, and remembers the paths it was asked for.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ads_test {

// A single thread serves one connection after another. The test thread sets the answer and reads
// the paths while that thread runs, so status_, body_ and paths_ are touched only under mutex_.
class PromoServer {
public:
    PromoServer() {
        // Keeps HTTP clients that honour these variables from sending loopback requests through a
        // proxy; both spellings are set because clients differ in which one they read.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is 0, so the system picks a free one and getsockname reads it back. If
        // a step fails, port_ stays 0, no thread starts and running() is false.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~PromoServer() {
        stop_ = true;
        // The thread has to end before the socket is closed, as it still polls and accepts on it.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    bool running() const { return port_ > 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Wakes every 20 ms even without a connection, so that stop_ is noticed soon.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            handle(c);
            ::close(c);
        }
    }
    void handle(int c) {
        std::string request;
        char buf[1024];
        // The request may arrive in pieces, so it is collected up to the blank line that ends the
        // headers. A client that closes early or stays silent for a second gets no answer, and its
        // path is not recorded.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) return;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        std::size_t a = request.find(' ');
        std::size_t b = request.find(' ', a + 1);
        std::string reply;
        {
            std::lock_guard lock(mutex_);
            // The path lies between the first two spaces: in "GET /a?b=1 HTTP/1.1" they are at 3
            // and 10, so 6 characters from 4 give "/a?b=1", query included.
            paths_.push_back(request.substr(a + 1, b - a - 1));
            reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: text/html\r\nContent-Length: " +
                    std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        }
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::vector<std::string> paths_;
};

}  // namespace ads_test
