#pragma once
// What carries HTTP transfers: started on the main thread, progressed and reaped by Poll once per
// frame, never blocking. CurlTransport is the real one; FakeTransport answers from the test.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

namespace Engine {

class HttpTransport {
public:
    using TransferId = uint64_t;  // never 0
    using Finished = std::function<void(TransferId, HttpResult)>;

    virtual ~HttpTransport() = default;

    virtual TransferId Start(const HttpRequest& request) = 0;
    // Moves the transfers on and calls `finished` once for every transfer that ended since the
    // last poll. A cancelled transfer is never reported.
    virtual void Poll(const Finished& finished) = 0;
    // Stops a transfer at once (nothing if it already ended or is unknown).
    virtual void Cancel(TransferId id) = 0;
    virtual void CancelAll() = 0;
    // Blocks until a transfer has news or `seconds` of wall time pass (a headless run paces its
    // frames with it while transfers run). Returns at once when nothing runs.
    virtual void Wait(double seconds) = 0;
    // Transfers started and neither reported nor cancelled.
    virtual size_t InFlight() const = 0;
};

}  // namespace Engine
