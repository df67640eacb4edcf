/*
 * Drives the HTTP service of a World through starting, polling and taking requests. The first test
 * swaps in a fake transport, so an answer arrives exactly when the test supplies it; the second
 * sends real requests to a loopback server to check the limit on body size. In both, the id
 * returned by Start is the only key to an answer, and polling has to come before taking.
 */
#include "engine/net/NetService.h"

#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/net/FakeTransport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace Engine {
namespace {

TEST(NetService, EachClientTakesItsOwnAnswersOnceWhoeverPolls) {
    World world;
    auto fake = std::make_unique<FakeTransport>();
    // Bound before the move below: the unique_ptr is empty afterwards, but the test still has to
    // feed the fake.
    FakeTransport& transport = *fake;
    NetService& net = world.Service<NetService>();
    net.SetTransport(std::move(fake));
    const auto a = net.Start({});
    const auto b = net.Start({});
    transport.Answer(b, "for b");
    net.Poll();
    net.Poll();  // a second poll in the frame loses nothing
    EXPECT_FALSE(net.Take(a));
    auto answer = net.Take(b);
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), "for b");
    EXPECT_FALSE(net.Take(b));
    EXPECT_EQ(net.InFlight(), 1u);
    net.Cancel(a);
    EXPECT_EQ(net.InFlight(), 0u);
}

TEST(NetService, TheAnswerCapIsASettingAndABadValueKeepsTheDefault) {
    test::LoopbackServer server;
    server.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300, 'x'), "text/plain");
    });
    struct Case {
        const char* value;
        bool ok;
    };
    // The body has 300 bytes, so a cap of 299 refuses it and 300 lets it through: the limit is
    // inclusive. With -5 the default applies and the log names the setting.
    for (const Case& c : {Case{"299", false}, Case{"300", true}, Case{"-5", true}}) {
        SCOPED_TRACE(c.value);
        test::LogCapture log;
        World world;
        world.Service<Settings>().Override(NetService::kMaxBodySetting, c.value);
        NetService& net = world.Service<NetService>();
        HttpRequest request;
        request.url = server.Url("/");
        const auto id = net.Start(request);
        std::optional<HttpResult> result;
        ASSERT_TRUE(test::PollUntil(
            net, [&] { net.Poll(); }, [&] { return (result = net.Take(id)).has_value(); }));
        EXPECT_EQ(result->ok(), c.ok) << result->error;
        EXPECT_EQ(log.Contains(NetService::kMaxBodySetting), std::string(c.value) == "-5");
    }
}

}  // namespace
}  // namespace Engine
