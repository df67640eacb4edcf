#pragma once
// The world's HTTP transport and the answers it has reaped, shared by every client of the world:
// each client polls the transport and takes the answers of its
// own transfers by id. The transport is libcurl's unless a test installs another first; its
// answer cap is the setting `net.max_body_bytes` (default 1 MiB).
//
// The service goes away with the world, after the scene, and stops what is still running: a run
// that ends (also by SIGTERM) never waits for a transfer.
#include <map>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/net/HttpTransport.h"

namespace Engine {

class NetService final : public WorldService {
public:
    static constexpr const char* kMaxBodySetting = "net.max_body_bytes";
    static constexpr int kDefaultMaxBodyBytes = 1 << 20;

    explicit NetService(World& world) : world_(world) {}

    // Replaces the transport (tests install a FakeTransport); what the old one ran is dropped.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport& transport();

    HttpTransport::TransferId Start(const HttpRequest& request);
    void Cancel(HttpTransport::TransferId id);
    // Moves the transfers on and keeps what finished until its client takes it. Every client
    // polls before it looks; the poll is cheap (well under a microsecond when idle).
    void Poll();
    // The result of a finished transfer, handed out once.
    std::optional<HttpResult> Take(HttpTransport::TransferId id);
    // Blocks until a transfer has news or `seconds` of wall time pass; at once when none runs.
    void Wait(double seconds);
    // Transfers started and not yet taken or cancelled.
    size_t InFlight() const;

private:
    World& world_;
    std::unique_ptr<HttpTransport> transport_;
    std::map<HttpTransport::TransferId, HttpResult> done_;
};

}  // namespace Engine
