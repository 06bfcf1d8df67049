/*
 * Listens on a loopback port that the system picks, and hands each accepted connection to a thread
 * of its own, which reads one request, logs its path, answers as the matching route says and
 * closes. A test sets answers with `route`, fetches from `url`, and then checks `hits` or
 * `requests`. One mutex guards the routes, the request log and the stop flag, since the test's
 * thread and the connection threads share them. The destructor raises the flag, which ends the
 * accept loop and cuts delayed answers short, and then joins the threads.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for tests of web fetches: each path answers as its route says,
// late, long, broken or redirected, and every request is counted.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRoute {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    /// Extra header lines, "Location: ..." for a redirect.
    std::vector<std::string> headers;
    /// Waits this long before answering (cut short when the server stops).
    int delayMs = 0;
    /// Sends this many bytes of 'x' after `body`, with no length announced.
    std::size_t endlessBytes = 0;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer()
    {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero here, so bind takes a free one and servers in parallel tests don't
        // collide; getsockname below reads back which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(_listener, 16) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size))
            throw std::runtime_error("cannot listen on the loopback interface");
        _port = ntohs(address.sin_port);
        // Started last, when the listener is ready and the members that the loop uses are
        // constructed.
        _acceptor = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackHttpServer()
    {
        {
            // The flag changes under the mutex so that a thread about to wait on `_stopped` cannot
            // miss the notification.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _stopped.notify_all();
        // The acceptor is joined first because it is the one that appends to `_connections`; after
        // that the list can be walked without a lock.
        _acceptor.join();
        for (std::thread& t : _connections)
            t.join();
        ::close(_listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // A second call for the same path replaces the answer for later requests; one already being
    // served keeps the copy it took.
    void route(const std::string& path, HttpRoute r)
    {
        std::lock_guard lock(_mutex);
        _routes[path] = std::move(r);
    }
    // Compares the whole request target, so "/a?x=1" does not count as a hit on "/a".
    [[nodiscard]] int hits(const std::string& path) const
    {
        std::lock_guard lock(_mutex);
        return int(std::count(_requests.begin(), _requests.end(), path));
    }
    [[nodiscard]] std::vector<std::string> requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    void acceptLoop()
    {
        for (;;) {
            {
                std::lock_guard lock(_mutex);
                if (_stopping)
                    return;
            }
            // Polls for at most 20 ms at a time instead of blocking in accept, so that the loop
            // gets back to the stop flag soon after it is raised.
            pollfd p{_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int client = ::accept(_listener, nullptr, nullptr);
            if (client >= 0)
                _connections.emplace_back([this, client] { serve(client); });
        }
    }

    static void sendAll(int fd, const std::string& data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // MSG_NOSIGNAL turns a client that hung up into an error return; without it SIGPIPE
            // could end the test process. A short send continues from `sent`.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += std::size_t(n);
        }
    }

    void serve(int fd)
    {
        std::string request;
        char buffer[2048];
        // Reads up to the blank line that ends the headers, however the bytes are split over
        // packets.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, std::size_t(n));
        }
        auto start = request.find(' ');
        // Takes what lies between the first two spaces: in "GET /a?x=1 HTTP/1.1" they are at 3 and
        // 10, which gives the 6 characters "/a?x=1".
        std::string path =
            start == std::string::npos ? "" : request.substr(start + 1, request.find(' ', start + 1) - start - 1);
        HttpRoute r;
        {
            std::unique_lock lock(_mutex);
            // Logged before the route lookup and the delay, so unknown paths count too, and a test
            // can see a request whose answer is still pending.
            _requests.push_back(path);
            auto found = _routes.find(path);
            if (found == _routes.end()) {
                r.status = 404;
                r.body = "no such route";
            } else {
                r = found->second;
            }
            // The wait releases the mutex, so other requests are served meanwhile.
            if (r.delayMs > 0)
                _stopped.wait_for(lock, std::chrono::milliseconds(r.delayMs), [this] { return _stopping; });
            if (_stopping && r.delayMs > 0) {
                ::close(fd);
                return;
            }
        }
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Answer\r\nContent-Type: " + r.contentType +
                           "\r\nConnection: close\r\n";
        for (const std::string& h : r.headers)
            head += h + "\r\n";
        // With `endlessBytes` set the length is left out, and the client learns where the body
        // ends from the connection closing.
        if (r.endlessBytes == 0)
            head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        sendAll(fd, head + "\r\n" + r.body);
        std::string chunk(64 * 1024, 'x');
        // Goes out in pieces of at most 64 KiB, so 100000 bytes take 65536 and then 34464; a
        // client that gives up early ends the loop.
        for (std::size_t left = r.endlessBytes; left > 0;) {
            std::size_t n = std::min(left, chunk.size());
            if (::send(fd, chunk.data(), n, MSG_NOSIGNAL) <= 0)
                break;
            left -= n;
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    int _listener = -1;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::map<std::string, HttpRoute> _routes;
    std::vector<std::string> _requests;
    std::thread _acceptor;
    std::vector<std::thread> _connections;
};

} // namespace testsupport
