#pragma once
// A transport for unit tests: it records what was started and ends transfers when the test says
// so. A finished transfer is reported at the next Poll, like a real one.
#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace Engine {

class FakeTransport final : public HttpTransport {
public:
    struct Started {
        TransferId id = 0;
        HttpRequest request;
    };

    TransferId Start(const HttpRequest& request) override;
    void Poll(const Finished& finished) override;
    void Cancel(TransferId id) override;
    void CancelAll() override;
    void Wait(double) override {}
    size_t InFlight() const override { return running_.size() + finished_.size(); }

    // Every transfer ever started, in order (also the cancelled and finished ones).
    const std::vector<Started>& started() const { return started_; }
    // The last one started; the test must have started one.
    const Started& last() const { return started_.back(); }
    bool Running(TransferId id) const { return running_.count(id) > 0; }

    // Ends a running transfer with an answer or a failure; false if it is not running.
    bool Answer(TransferId id, long status, std::vector<uint8_t> body);
    bool Answer(TransferId id, const std::string& body) {
        return Answer(id, 200, std::vector<uint8_t>(body.begin(), body.end()));
    }
    bool Fail(TransferId id, std::string error);

private:
    bool Finish(TransferId id, HttpResult result);

    TransferId nextId_ = 1;
    std::vector<Started> started_;
    std::map<TransferId, HttpRequest> running_;
    std::vector<std::pair<TransferId, HttpResult>> finished_;
};

}  // namespace Engine
