#pragma once
// One HTTP transfer to start: a GET, or a POST of raw bytes. The transport copies what it needs,
// so the request may go away once it has started.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<uint8_t> body;  // POST only
    // Wall-clock seconds from the start to the end of the answer; the transfer fails after that.
    double timeoutSeconds = 30;
};

}  // namespace Engine
