#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pk::test {

// A tiny HTTP/1.1 server for tests, on 127.0.0.1 and a port the system picks, answering GET
// requests from a table of paths on threads of its own. Unknown paths get 404. Answers can
// be held back (a slow server) and their body sent in slices; every wait ends when the server
// is destroyed. Each answer closes its connection.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string type = "application/octet-stream";
        int delayMs = 0;       // before the status line
        int sliceBytes = 0;    // > 0: the body goes out in slices of this size...
        int sliceDelayMs = 0;  // ...this far apart
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(connections_);
        }
        for (auto& t : threads) t.join();
        if (listener_ >= 0) ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return listener_ >= 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Set(const std::string& path, Answer a) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(a);
    }
    // Clients that hung up while their answer was held back.
    int HangUps() const {
        std::lock_guard lock(mutex_);
        return hangUps_;
    }
    // Requests seen for a path so far.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    void Accept() {
        for (;;) {
            pollfd p{listener_, POLLIN, 0};
            int ready = ::poll(&p, 1, 20);
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            if (ready <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }
    // Waits ms unless the server stops first; false when it stopped.
    bool Wait(int ms) {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
    }
    // Holds the answer back for ms; false when the server stops or the client hangs up first.
    bool Hold(int fd, int ms) {
        for (int waited = 0; waited < ms; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            char c;
            if (::poll(&p, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_PEEK) <= 0) {
                std::lock_guard lock(mutex_);
                ++hangUps_;
                return false;
            }
            if (!Wait(std::min(20, ms - waited))) return false;
        }
        return true;
    }
    bool Send(int fd, const char* data, size_t n) {
        while (n > 0) {
            ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            data += sent;
            n -= static_cast<size_t>(sent);
        }
        return true;
    }
    void Serve(int fd) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) {
                if (!Wait(0)) break;
                continue;
            }
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        size_t start = request.find(' ') + 1, end = request.find(' ', start);
        std::string path = start > 0 && end != std::string::npos ? request.substr(start, end - start) : "";
        Answer a;
        a.status = 404;
        a.body = "not found";
        {
            std::lock_guard lock(mutex_);
            ++hits_[path];
            if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
        }
        if (a.delayMs > 0 && !Hold(fd, a.delayMs)) {
            ::close(fd);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(a.status) + (a.status < 300 ? " OK" : " Error") +
                           "\r\nContent-Type: " + a.type + "\r\nContent-Length: " + std::to_string(a.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        if (Send(fd, head.data(), head.size())) {
            size_t slice = a.sliceBytes > 0 ? static_cast<size_t>(a.sliceBytes) : a.body.size();
            for (size_t at = 0; at < a.body.size(); at += slice) {
                if (at > 0 && a.sliceDelayMs > 0 && !Wait(a.sliceDelayMs)) break;
                if (!Send(fd, a.body.data() + at, std::min(slice, a.body.size() - at))) break;
            }
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    int hangUps_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace pk::test
