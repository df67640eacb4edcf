/*
 * Answer and Fail go through Finish, which moves a transfer from running_ to finished_, and Poll
 * then hands it to the callback. Cancel takes an id out of either list.
 */
#include "engine/net/FakeTransport.h"

#include <algorithm>

namespace Engine {

HttpTransport::TransferId FakeTransport::Start(const HttpRequest& request) {
    const TransferId id = nextId_++;
    started_.push_back({id, request});
    running_.emplace(id, request);
    return id;
}

void FakeTransport::Poll(const Finished& finished) {
    std::vector<std::pair<TransferId, HttpResult>> done;
    // Swapped out first, so a callback that starts, ends or cancels transfers does not change the
    // list being walked.
    done.swap(finished_);
    for (auto& [id, result] : done)
        finished(id, std::move(result));
}

void FakeTransport::Cancel(TransferId id) {
    running_.erase(id);
    std::erase_if(finished_, [id](const auto& f) { return f.first == id; });
}

void FakeTransport::CancelAll() {
    running_.clear();
    finished_.clear();
}

bool FakeTransport::Answer(TransferId id, long status, std::vector<uint8_t> body) {
    // Status 404 becomes a failure with the error "HTTP 404", and the given body is dropped.
    if (status >= 400)
        return Finish(id, HttpResult::Failure("HTTP " + std::to_string(status), status));
    return Finish(id, HttpResult::Answer(status, std::move(body)));
}

bool FakeTransport::Fail(TransferId id, std::string error) {
    return Finish(id, HttpResult::Failure(std::move(error)));
}

bool FakeTransport::Finish(TransferId id, HttpResult result) {
    // An id that was cancelled, already ended or never started erases nothing, so no second result
    // is queued.
    if (!running_.erase(id)) return false;
    finished_.emplace_back(id, std::move(result));
    return true;
}

}  // namespace Engine
