#pragma once
// An HTTP server on 127.0.0.1 in the test process, on a port of its own, for the tests of the
// network clients. Handlers run on the server's threads: keep what they share with the test
// behind a lock. A handler that must not answer yet waits on Hold(), which the test (or the
// destructor) releases, so a time-out case needs no sleeping.
//
// Test targets that include it link PkgConfig::HTTPLIB (it sets the library's feature macros).
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/NetService.h"

namespace Engine::test {

class LoopbackServer {
public:
    LoopbackServer() {
        server.set_tcp_nodelay(true);
        // One request per connection: a kept-alive connection would hold the stop for seconds.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        Release();
        server.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // For a handler: waits until Release.
    void Hold() {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return open_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// Polls the world's transfers (through `poll`) until `done` holds, waiting on the sockets in
// between; false when five seconds of wall time pass first (a broken test, not a time-out case).
inline bool PollUntil(NetService& net, const std::function<void()>& poll,
                      const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        poll();
        if (done()) return true;
        net.Wait(0.02);
    }
    return false;
}

}  // namespace Engine::test
