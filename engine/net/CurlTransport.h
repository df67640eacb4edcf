#pragma once
// HTTP transfers on libcurl's multi interface, all on the calling thread: Start adds an easy
// handle, Poll runs curl_multi_perform and reaps what finished. Name resolution is libcurl's own
// asynchronous resolver, so nothing here waits.
//
// Every transfer speaks http or https only, also when it follows a redirect (libcurl would speak
// FILE, SCP, SMB and more unless told not to); certificates and host names are verified; an
// answer longer than `maxBodyBytes` fails instead of growing without bound. Loopback addresses
// never go through a proxy. Destroying the transport stops every transfer at once.
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpTransport.h"

typedef void CURLM;

namespace Engine {

class CurlTransport final : public HttpTransport {
public:
    struct Options {
        size_t maxBodyBytes = 1 << 20;
        // Parallel connections to one host; the rest wait in libcurl's queue.
        long maxHostConnections = 4;
    };

    explicit CurlTransport(Options options);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    TransferId Start(const HttpRequest& request) override;
    void Poll(const Finished& finished) override;
    void Cancel(TransferId id) override;
    void CancelAll() override;
    void Wait(double seconds) override;
    size_t InFlight() const override { return transfers_.size(); }

private:
    struct Transfer;
    void Remove(std::map<TransferId, std::unique_ptr<Transfer>>::iterator it);

    Options options_;
    CURLM* multi_ = nullptr;
    TransferId nextId_ = 1;
    std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace Engine
