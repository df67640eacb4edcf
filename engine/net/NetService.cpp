/*
 * Keeps one transport, made on first use, and files its finished transfers in done_ by id. A
 * client starts a transfer, then polls until Take hands it the result, or cancels it by id before
 * that.
 */
#include "engine/net/NetService.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlTransport.h"

namespace Engine {

void NetService::SetTransport(std::unique_ptr<HttpTransport> transport) {
    // Ids belong to the transport that gave them and a new one may count from the same start, so
    // an old result kept here could be taken for a new transfer's.
    done_.clear();
    transport_ = std::move(transport);
}

HttpTransport& NetService::transport() {
    if (!transport_) {
        CurlTransport::Options options;
        int cap = world_.Service<Settings>().GetInt(kMaxBodySetting, kDefaultMaxBodyBytes);
        if (cap <= 0) {
            Log::Error(std::string("NetService: setting ") + kMaxBodySetting + " is " +
                       std::to_string(cap) +
                       "; it must be a positive number of bytes. The default " +
                       std::to_string(kDefaultMaxBodyBytes) + " applies");
            // Replaced before the cast below: -1 as a size_t would be the largest value there is.
            cap = kDefaultMaxBodyBytes;
        }
        options.maxBodyBytes = static_cast<size_t>(cap);
        transport_ = std::make_unique<CurlTransport>(options);
    }
    return *transport_;
}

HttpTransport::TransferId NetService::Start(const HttpRequest& request) {
    return transport().Start(request);
}

void NetService::Cancel(HttpTransport::TransferId id) {
    // The transfer may still be in the transport or already wait in done_, so both places are
    // cleared.
    done_.erase(id);
    if (transport_) transport_->Cancel(id);
}

void NetService::Poll() {
    if (!transport_ || transport_->InFlight() == 0) return;
    transport_->Poll([this](HttpTransport::TransferId id, HttpResult result) {
        done_.insert_or_assign(id, std::move(result));
    });
}

std::optional<HttpResult> NetService::Take(HttpTransport::TransferId id) {
    auto it = done_.find(id);
    if (it == done_.end()) return std::nullopt;
    HttpResult result = std::move(it->second);
    done_.erase(it);
    return result;
}

void NetService::Wait(double seconds) {
    // An untaken result counts as news, so nothing blocks while done_ holds one.
    if (transport_ && done_.empty()) transport_->Wait(seconds);
}

size_t NetService::InFlight() const {
    return (transport_ ? transport_->InFlight() : 0) + done_.size();
}

}  // namespace Engine
