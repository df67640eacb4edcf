#pragma once
// A polled HTTP client over the world's transport (Engine::NetService). Send POSTs raw bytes;
// Get fetches. A request with a callback waits in `ssPool` until the poll that sees it finished,
// which calls the callback with the error text and no body, or with no error and the whole answer
// body. Callbacks therefore run only inside OnUpdate, in list order. A request sent without a
// callback is started and reaped, and its outcome is never reported.
//
// A callback may send, clear or poll the channel again: the walk goes on with what the list
// holds then, and stops after a Clear. Destroying the channel stops its transfers.
#include <functional>
#include <string>
#include <vector>

#include "OrinBasic/Common/IMessage.h"
#include "engine/net/HttpTransport.h"

namespace Engine {
class NetService;
}

namespace OrinBasic::Common {

class WebChannel {
public:
    using Callback = std::function<void(const std::string& error, const MaybeBytes& data)>;

    // Wall-clock seconds each kind of request may take; tests shorten them.
    struct Timeouts {
        double trackedPost = 15;
        double untrackedPost = 30;
        double get = 600;
    };

    struct SendStruct {
        Engine::HttpTransport::TransferId request = 0;
        Callback callback;
        // Stops the transfer and drops the callback.
        void Dispose(Engine::NetService* net);
    };

    // Uses the transport of the world current now; without a world nothing is sent (one log
    // line per request).
    explicit WebChannel(Timeouts timeouts);
    WebChannel() : WebChannel(Timeouts{}) {}
    ~WebChannel();
    WebChannel(const WebChannel&) = delete;
    WebChannel& operator=(const WebChannel&) = delete;

    void Send(const std::string& url, const Bytes& data, Callback callback);
    // `timeoutSeconds` above 0 replaces the channel's GET time-out for this request.
    void Get(const std::string& url, Callback callback, double timeoutSeconds = 0);
    void OnUpdate();
    void Clear();

    // Transfers of this channel not yet reaped, tracked or not.
    size_t InFlight() const { return ssPool.size() + untracked_.size(); }
    const Timeouts& timeouts() const { return timeouts_; }

    std::vector<SendStruct> ssPool;

private:
    Engine::HttpTransport::TransferId Start(const Engine::HttpRequest& request);

    Timeouts timeouts_;
    Engine::NetService* net_ = nullptr;
    std::vector<Engine::HttpTransport::TransferId> untracked_;
    uint64_t clears_ = 0;
};

}  // namespace OrinBasic::Common
