/*
 * Runs HTTP transfers through one libcurl multi handle, driven by the caller. Start files a
 * Transfer under a fresh id and adds its easy handle; Poll moves the data, turns ended transfers
 * into results and calls back last. A Transfer whose easy handle is null could not start, and the
 * next Poll reports it as failed. Wait can sleep between polls, and a cancelled transfer is
 * dropped without a result.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// libcurl wants its global set-up once per process before the first handle.
void GlobalInit() {
    // A local static runs its initializer once, even if two threads arrive together.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

}  // namespace

// Holds the buffers libcurl points into during one transfer, so it must not move; the map
// therefore owns it by unique_ptr.
struct CurlTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;  // the POST body, which libcurl reads while the transfer runs
    std::vector<uint8_t> answer;
    size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle refers to the header list, so it goes first.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The answer never exceeds the cap, so this subtraction cannot wrap. With a cap of 10 and
        // 8 bytes held, 2 more fit and 3 are refused.
        if (n > self->cap - self->answer.size()) {
            self->overCap = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        self->answer.insert(self->answer.end(), data, data + n);
        return n;
    }
};

CurlTransport::CurlTransport(Options options) : options_(options) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::Error("CurlTransport: libcurl could not make a multi handle; no HTTP transfer runs");
        return;
    }
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, options_.maxHostConnections);
}

CurlTransport::~CurlTransport() {
    // Easy handles must leave the multi handle before it is cleaned up, and transfers_ itself is
    // destroyed only after this body.
    CancelAll();
    if (multi_) curl_multi_cleanup(multi_);
}

HttpTransport::TransferId CurlTransport::Start(const HttpRequest& request) {
    const TransferId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.cap = options_.maxBodyBytes;
    // Without a multi handle the easy handle stays null, which leads into the same failure path.
    t.easy = multi_ ? curl_easy_init() : nullptr;
    if (!t.easy) {
        // Reported at the next poll like any failed transfer, so callers see one path.
        std::snprintf(t.errorText, sizeof t.errorText, "%s", "libcurl could not start a transfer");
        transfers_.emplace(id, std::move(transfer));
        return id;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // libcurl reads 0 as no time limit, so zero or negative timeouts become 1 ms; 2.5 seconds
    // gives 2500.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max(1.0, request.timeoutSeconds * 1000)));
    // Ends a transfer early when the server announces too large a size; Write catches answers that
    // announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Carries the id, not a pointer, so that Poll can find the entry in transfers_.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (request.method == HttpRequest::Method::Post) {
        // Copied because CURLOPT_POSTFIELDS stores only the pointer, and the request need not
        // outlive this call.
        t.body = request.body;
        // Raw bytes, not a form; and no "Expect: 100-continue" round trip for small bodies.
        t.headers = curl_slist_append(t.headers, "Content-Type: application/octet-stream");
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        static const char kEmpty[] = "";
        // data() of an empty vector may be null, and with null here libcurl would ask its read
        // callback for the body.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                         t.body.empty() ? kEmpty : reinterpret_cast<const char*>(t.body.data()));
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        curl_easy_cleanup(t.easy);
        // Null marks the transfer as not started for Poll and keeps the destructor from cleaning
        // the handle up twice.
        t.easy = nullptr;
        std::snprintf(t.errorText, sizeof t.errorText, "%s", "libcurl could not start a transfer");
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void CurlTransport::Poll(const Finished& finished) {
    // Transfers that could not start are reported first, then what libcurl finished.
    std::vector<std::pair<TransferId, HttpResult>> done;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->easy) {
            ++it;
            continue;
        }
        done.emplace_back(it->first, HttpResult::Failure(it->second->errorText));
        it = transfers_.erase(it);
    }
    if (multi_ && !transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto id = static_cast<TransferId>(reinterpret_cast<uintptr_t>(priv));
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            Transfer& t = *it->second;
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            const CURLcode code = msg->data.result;
            HttpResult result;
            // Tested before the general error case, since a refused Write reaches here as a plain
            // write error that would hide the reason.
            if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
                result = HttpResult::Failure(
                    "the answer is larger than " + std::to_string(t.cap) + " bytes", status);
            } else if (code != CURLE_OK) {
                result = HttpResult::Failure(
                    t.errorText[0] ? t.errorText : curl_easy_strerror(code), status);
            } else if (status >= 400) {
                // libcurl counts a 404 as a completed transfer unless told otherwise, so the
                // status decides here.
                result = HttpResult::Failure("HTTP " + std::to_string(status), status);
            } else {
                result = HttpResult::Answer(status, std::move(t.answer));
            }
            done.emplace_back(id, std::move(result));
            // Must come last: it destroys `t` and invalidates `msg`.
            Remove(it);
        }
    }
    // Callbacks run once no iterator into transfers_ is in use, so they may call Start or Cancel.
    // Cancelling an id already in `done` does not hold back its result.
    for (auto& [id, result] : done)
        finished(id, std::move(result));
}

void CurlTransport::Remove(std::map<TransferId, std::unique_ptr<Transfer>>::iterator it) {
    // libcurl wants the handle out of the multi handle before its cleanup, which the erase below
    // sets off.
    if (it->second->easy && multi_) curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
}

void CurlTransport::Cancel(TransferId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) Remove(it);
}

void CurlTransport::Wait(double seconds) {
    if (!multi_ || transfers_.empty() || seconds <= 0) return;
    // Returns early on network activity. 0.016 seconds gives 16 ms, and less than 1 ms truncates
    // to 0, which does not wait.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
}

void CurlTransport::CancelAll() {
    while (!transfers_.empty())
        Remove(transfers_.begin());
}

}  // namespace Engine
