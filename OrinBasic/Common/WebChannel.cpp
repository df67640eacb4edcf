/*
 * Starts HTTP transfers through the current world's NetService and hands out their results when
 * polled. Send and Get file a started transfer under its id, in ssPool when it has a callback and
 * in untracked_ when it has none. OnUpdate polls the service, then takes finished results for both
 * lists and runs the callbacks. Clear cancels the tracked transfers only; untracked ones run on
 * until they finish or the channel is destroyed.
 */
#include "OrinBasic/Common/WebChannel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetService.h"

namespace OrinBasic::Common {

void WebChannel::SendStruct::Dispose(Engine::NetService* net) {
    if (net && request) net->Cancel(request);
    request = 0;
    callback = nullptr;
}

WebChannel::WebChannel(Timeouts timeouts) : timeouts_(timeouts) {
    if (Engine::World* world = Engine::World::Current())
        net_ = &world->Service<Engine::NetService>();
}

WebChannel::~WebChannel() {
    Clear();
    if (net_)
        for (auto id : untracked_)
            net_->Cancel(id);
}

Engine::HttpTransport::TransferId WebChannel::Start(const Engine::HttpRequest& request) {
    if (!net_) {
        Engine::Log::Error("WebChannel: there is no world to send " + request.url +
                           " through; make the channel while a world is current");
        return 0;
    }
    return net_->Start(request);
}

void WebChannel::Send(const std::string& url, const Bytes& data, Callback callback) {
    Engine::HttpRequest request;
    request.method = Engine::HttpRequest::Method::Post;
    request.url = url;
    request.body = data;
    request.timeoutSeconds = callback ? timeouts_.trackedPost : timeouts_.untrackedPost;
    const auto id = Start(request);
    // An id of 0 means nothing was started, so the callback is dropped without being called.
    if (!id) return;
    if (callback)
        ssPool.push_back({id, std::move(callback)});
    else
        untracked_.push_back(id);
}

void WebChannel::Get(const std::string& url, Callback callback, double timeoutSeconds) {
    if (!callback) {
        Engine::Log::Error("WebChannel.Get: " + url + " has no callback; nothing is fetched");
        return;
    }
    Engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : timeouts_.get;
    const auto id = Start(request);
    if (id) ssPool.push_back({id, std::move(callback)});
}

void WebChannel::OnUpdate() {
    if (!net_) return;
    net_->Poll();
    std::erase_if(untracked_, [this](auto id) { return net_->Take(id).has_value(); });
    const uint64_t clears = clears_;
    // The index moves only past unfinished requests: after an erase the next entry has slid into
    // position i.
    for (size_t i = 0; i < ssPool.size();) {
        std::optional<Engine::HttpResult> result = net_->Take(ssPool[i].request);
        if (!result) {
            ++i;
            continue;
        }
        // Out of the list before the callback runs, which may change the list.
        Callback callback = std::move(ssPool[i].callback);
        ssPool.erase(ssPool.begin() + static_cast<std::ptrdiff_t>(i));
        if (result->ok())
            callback({}, std::move(result->body));
        else
            callback(result->error, std::nullopt);
        // A Clear inside the callback is noticed by its count, because the emptied list may
        // already hold new requests.
        if (clears_ != clears) return;
    }
}

void WebChannel::Clear() {
    ++clears_;
    // Swapped out first, so ssPool is already empty while the transfers are cancelled.
    std::vector<SendStruct> pending;
    pending.swap(ssPool);
    for (SendStruct& s : pending)
        s.Dispose(net_);
}

}  // namespace OrinBasic::Common
