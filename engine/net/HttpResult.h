#pragma once
// How one HTTP transfer ended. `error` is empty for an answer with a success status (below 400);
// otherwise it says what went wrong (a network failure, a time-out, an error status, an answer
// over the size cap) and `body` is empty.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct HttpResult {
    long status = 0;  // 0 when no answer came
    std::vector<uint8_t> body;
    std::string error;

    bool ok() const { return error.empty(); }

    static HttpResult Answer(long status, std::vector<uint8_t> body) {
        HttpResult r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static HttpResult Failure(std::string error, long status = 0) {
        HttpResult r;
        r.status = status;
        r.error = std::move(error);
        return r;
    }
};

}  // namespace Engine
