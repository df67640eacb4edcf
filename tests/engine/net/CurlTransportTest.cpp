/*
 * Runs CurlTransport against a real HTTP server on the loopback address and checks bodies,
 * failures, the size cap, timeouts and cancelling. Tests start transfers through Client, which
 * polls the transport and keeps each result under its transfer id along with the order of arrival.
 * Results come only from polling, so a test must await an id, or poll, before it looks at the
 * outcome. Server handlers run on other threads, and some are held back to keep a transfer
 * unfinished.
 */
#include "engine/net/CurlTransport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/net/NetService.h"
#include "tests/support/LoopbackServer.h"

namespace Engine {
namespace {

using test::LoopbackServer;

// A transport over libcurl with the results of its transfers by id.
struct Client {
    explicit Client(CurlTransport::Options options = {}) : transport(options) {}

    HttpTransport::TransferId Get(const std::string& url, double timeout = 5) {
        HttpRequest r;
        r.url = url;
        r.timeoutSeconds = timeout;
        return transport.Start(r);
    }
    HttpTransport::TransferId Post(const std::string& url, std::vector<uint8_t> body) {
        HttpRequest r;
        r.method = HttpRequest::Method::Post;
        r.url = url;
        r.body = std::move(body);
        r.timeoutSeconds = 5;
        return transport.Start(r);
    }
    // One poll may report several transfers, including ones nobody is awaiting yet; they are kept,
    // so a later Await finds them.
    void PollOnce() {
        transport.Poll([this](HttpTransport::TransferId id, HttpResult result) {
            order.push_back(id);
            results.insert_or_assign(id, std::move(result));
        });
    }
    // Polls until `id` is reported; the result, or none after five seconds.
    std::optional<HttpResult> Await(HttpTransport::TransferId id) {
        // The steady clock keeps the deadline right even if the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            PollOnce();
            // The result is copied out and stays in the map, so awaiting the same id again returns
            // at once.
            if (auto it = results.find(id); it != results.end()) return it->second;
            // Waiting between polls keeps the loop from spinning.
            transport.Wait(0.02);
        }
        return std::nullopt;
    }

    CurlTransport transport;
    std::map<HttpTransport::TransferId, HttpResult> results;
    // Ids are appended as they are reported, so a transfer reported twice would show up here
    // though the map would hide it.
    std::vector<HttpTransport::TransferId> order;
};

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(CurlTransport, PostsRawBytesAndReadsTheWholeAnswer) {
    LoopbackServer server;
    std::string seenType, seenBody;
    // The handler writes the seen values on a server thread while the test reads them on its own,
    // so both sides take this lock.
    std::mutex m;
    server.server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(m);
            seenType = req.get_header_value("Content-Type");
            seenBody = req.body;
        }
        // The explicit length of 3 is needed because the first byte is zero and would otherwise
        // end the literal at once.
        res.set_content(std::string("\0\x01\xff", 3) + req.body, "application/octet-stream");
    });
    Client client;
    // Zero, 0xff and 0x80 are not plain text, so a body cut at a zero byte or converted as text
    // would not match.
    const std::vector<uint8_t> body = {0, 0x7b, 0xff, 0x80, 10};
    auto result = client.Await(client.Post(server.Url("/echo"), body));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(Text(result->body), std::string("\0\x01\xff", 3) + Text(body));
    std::lock_guard lock(m);
    EXPECT_EQ(seenBody, Text(body));
    EXPECT_EQ(seenType, "application/octet-stream");
    // A transfer that has been reported no longer counts as in flight.
    EXPECT_EQ(client.transport.InFlight(), 0u);
}

TEST(CurlTransport, AnEmptyPostAndAnEmptyAnswerAreFine) {
    LoopbackServer server;
    server.server.Post("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "text/plain");
    });
    Client client;
    auto result = client.Await(client.Post(server.Url("/"), {}));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok()) << result->error;
    EXPECT_TRUE(result->body.empty());
}

TEST(CurlTransport, ErrorStatusesAndRefusedAddressesAreFailuresWithoutABody) {
    LoopbackServer server;
    server.server.Get("/500", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("boom", "text/plain");
    });
    server.server.Get("/404",
                      [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The two redirects differ in their target: one to an http address is followed, one to a file
    // address must fail, just as asking for that file directly does.
    server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    server.server.Get("/to-ok", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.Url("/ok"));
    });
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fine", "text/plain");
    });
    struct Case {
        std::string url;
        bool ok;
        std::string error;  // part of the error text
    };
    const std::vector<Case> cases = {
        {server.Url("/500"), false, "HTTP 500"}, {server.Url("/404"), false, "HTTP 404"},
        {server.Url("/to-file"), false, ""},     {server.Url("/to-ok"), true, ""},
        {"file:///etc/hostname", false, ""},     {"ftp://127.0.0.1/x", false, ""},
        {"http://127.0.0.1:1/", false, ""},  // nothing listens on port 1
    };
    Client client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // All cases share one client, one after another, so a failed transfer must leave the
        // transport fit for the next.
        auto result = client.Await(client.Get(c.url));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ok(), c.ok) << result->error;
        if (c.ok) {
            EXPECT_EQ(Text(result->body), "fine");
        } else {
            // The 500 answer did carry "boom", but a failure must not hand the server's body on.
            EXPECT_TRUE(result->body.empty());
            EXPECT_NE(result->error.find(c.error), std::string::npos) << result->error;
        }
    }
}

TEST(CurlTransport, AnAnswerOverTheCapFails) {
    LoopbackServer server;
    // The digits in the path set the answer's size, so /1001 returns 1001 bytes.
    server.server.Get(R"(/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    Client client({.maxBodyBytes = 1000});
    // The cap is inclusive: 1000 bytes pass and 1001 fail. The 200000-byte answer goes far past
    // it.
    for (auto [size, ok] :
         std::vector<std::pair<int, bool>>{{1000, true}, {1001, false}, {200000, false}}) {
        SCOPED_TRACE(size);
        auto result = client.Await(client.Get(server.Url("/" + std::to_string(size))));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ok(), ok) << result->error;
        if (ok) {
            EXPECT_EQ(result->body.size(), 1000u);
        } else {
            EXPECT_NE(result->error.find("larger than 1000 bytes"), std::string::npos);
        }
    }
}

TEST(CurlTransport, ASlowAnswerTimesOutWhileAQuickerLaterOneIsReportedFirst) {
    LoopbackServer server;
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Holding the handler keeps the answer back, so the client's own timeout has to end the
        // transfer.
        server.Hold();
        res.set_content("late", "text/plain");
    });
    server.server.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("quick", "text/plain");
    });
    Client client;
    // The slow transfer starts first but has just 0.05 seconds, against the default of 5 for the
    // quick one.
    const auto slow = client.Get(server.Url("/slow"), 0.05);
    const auto quick = client.Get(server.Url("/quick"));
    auto quickResult = client.Await(quick);
    ASSERT_TRUE(quickResult);
    EXPECT_EQ(Text(quickResult->body), "quick");
    auto slowResult = client.Await(slow);
    ASSERT_TRUE(slowResult);
    EXPECT_FALSE(slowResult->ok());
    // Leaving off the first letter lets the check match both "Timed out" and "timed out".
    EXPECT_NE(slowResult->error.find("imed out"), std::string::npos) << slowResult->error;
    // Reports follow completion, not the order of starting, and each id appears once.
    EXPECT_EQ(client.order, (std::vector{quick, slow}));
}

TEST(CurlTransport, CancelledTransfersAreNeverReportedAndDestructionDoesNotWait) {
    LoopbackServer server;
    server.server.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fine", "text/plain");
    });
    {
        Client client;
        const auto cancelled = client.Get(server.Url("/ok"));
        // Cancelled before the first poll, so it can't have been reported already. Awaiting a
        // later transfer to the same address then gives a wrongly surviving one time to show up.
        client.transport.Cancel(cancelled);
        const auto other = client.Get(server.Url("/ok"));
        ASSERT_TRUE(client.Await(other));
        EXPECT_EQ(client.results.count(cancelled), 0u);
        // With 600 seconds allowed, a destructor that waited for this transfer would stall the
        // test.
        client.Get(server.Url("/held"), 600);
        client.PollOnce();
        // The cancelled and the finished transfer no longer count, which leaves only the held one.
        EXPECT_EQ(client.transport.InFlight(), 1u);
    }  // the held transfer is dropped here; the server is released only afterwards
    // Getting here is the result: the client was destroyed while its transfer was still open. The
    // server is declared outside the block so that it outlives the client.
    SUCCEED();
}

}  // namespace
}  // namespace Engine
