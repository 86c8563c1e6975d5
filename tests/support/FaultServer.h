#pragma once
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// A bare TCP server on 127.0.0.1 for the faults an http library will not make: it accepts and
// never answers, answers one byte at a time, or resets the connection in the middle of the body.
// Stopped, every connection closed and every thread joined, at scope end.
class FaultServer {
public:
    enum class Fault {
        Silent,       // accepts, reads nothing, writes nothing
        Trickle,      // a whole answer carrying `body`, one byte per `interval`
        ResetMidBody, // headers promising twice the body, the body, then a reset
    };

    explicit FaultServer(Fault fault, std::string body = {},
                         std::chrono::milliseconds interval = std::chrono::milliseconds(1000))
        : fault_(fault), body_(std::move(body)), interval_(interval) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        socklen_t length = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~FaultServer() {
        stopping_ = true;
        acceptor_.join();
        std::lock_guard lock(mutex_);
        for (std::thread& t : connections_) t.join();
        close(listener_);
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Connections accepted so far.
    int accepted() const { return accepted_; }

private:
    // Waits up to `ms` for the socket to be readable; false once the server stops.
    bool Wait(int fd, int ms) const {
        for (int waited = 0; waited < ms && !stopping_; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void Accept() {
        while (!stopping_) {
            if (!Wait(listener_, 20)) continue;
            const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted_;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] {
                Serve(fd);
                close(fd);
            });
        }
    }
    bool Send(int fd, const std::string& bytes) const {
        return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    void ReadRequest(int fd) const {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && Wait(fd, 5000)) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
    }
    void Serve(int fd) {
        if (fault_ == Fault::Silent) {
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        ReadRequest(fd);
        if (fault_ == Fault::ResetMidBody) {
            Send(fd, Headers(body_.size() * 2) + body_);
            linger reset{1, 0}; // closing now sends a reset instead of the end of the stream
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            return;
        }
        const std::string answer = Headers(body_.size()) + body_;
        for (char c : answer) {
            if (!Send(fd, std::string(1, c))) return;
            for (auto slept = std::chrono::milliseconds(0); slept < interval_ && !stopping_;
                 slept += std::chrono::milliseconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (stopping_) return;
        }
    }
    static std::string Headers(size_t length) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
    }

    Fault fault_;
    std::string body_;
    std::chrono::milliseconds interval_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

} // namespace testsupport
