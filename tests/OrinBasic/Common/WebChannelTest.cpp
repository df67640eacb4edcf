/*
 * Checks an HTTP channel that sends through the world's NetService and hands results to callbacks
 * when OnUpdate polls. A fake transport records the started requests and lets a test answer or
 * fail them in any order. Requests with a callback are tracked in ssPool, while those without one
 * only count as in flight.
 */
#include "OrinBasic/Common/WebChannel.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"

namespace OrinBasic::Common {
namespace {

struct Fixture {
    Fixture() {
        auto owned = std::make_unique<Engine::FakeTransport>();
        // The raw pointer is taken before the move, because NetService then owns the transport. It
        // is valid only while the world lives.
        fake = owned.get();
        world.Service<Engine::NetService>().SetTransport(std::move(owned));
    }
    // A callback that writes what it got to `log`.
    WebChannel::Callback Note(const std::string& name) {
        // The lambda keeps a pointer to the fixture, so the fixture must stay in place and outlive
        // the request.
        return [this, name](const std::string& error, const MaybeBytes& data) {
            // A present but empty body still writes "body=", so an empty answer logs "first:body="
            // and differs from a request without data.
            log.push_back(name + ":" + (error.empty() ? "" : "error=" + error) +
                          (data ? "body=" + std::string(data->begin(), data->end()) : ""));
        };
    }
    Engine::World world;
    Engine::FakeTransport* fake = nullptr;
    std::vector<std::string> log;
};

TEST(WebChannel, RequestsTakeTheTimeOutsOfTheirKind) {
    Fixture f;
    // Three different values, so a request that picked the wrong kind of time-out would be
    // noticed.
    WebChannel channel({.trackedPost = 1, .untrackedPost = 2, .get = 3});
    channel.Send("http://x/a", {1, 2}, f.Note("a"));
    // Without a callback the post is untracked: it takes the time-out 2 and stays out of ssPool,
    // which gives 3 entries there against 4 in flight.
    channel.Send("http://x/b", {}, nullptr);
    channel.Get("http://x/c", f.Note("c"));
    // The explicit 10 wins over the channel's get value of 3.
    channel.Get("http://x/d", f.Note("d"), 10);
    const auto& s = f.fake->started();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].request.method, Engine::HttpRequest::Method::Post);
    EXPECT_EQ(s[0].request.body, (Bytes{1, 2}));
    EXPECT_EQ(s[0].request.timeoutSeconds, 1);
    EXPECT_EQ(s[1].request.timeoutSeconds, 2);
    EXPECT_EQ(s[2].request.method, Engine::HttpRequest::Method::Get);
    EXPECT_EQ(s[2].request.timeoutSeconds, 3);
    EXPECT_EQ(s[3].request.timeoutSeconds, 10);
    EXPECT_EQ(channel.ssPool.size(), 3u);
    EXPECT_EQ(channel.InFlight(), 4u);
    WebChannel defaults;
    EXPECT_EQ(defaults.timeouts().trackedPost, 15);
    EXPECT_EQ(defaults.timeouts().untrackedPost, 30);
    EXPECT_EQ(defaults.timeouts().get, 600);
}

TEST(WebChannel, ALaterRequestThatFinishesFirstIsDeliveredAndTheEarlierKeepsItsPlace) {
    Fixture f;
    WebChannel channel;
    channel.Send("http://x/1", {}, f.Note("first"));
    channel.Send("http://x/2", {}, f.Note("second"));
    channel.Send("http://x/3", {}, f.Note("third"));
    channel.Send("http://x/u", {}, nullptr);
    const auto first = f.fake->started()[0].id, second = f.fake->started()[1].id,
               third = f.fake->started()[2].id, untracked = f.fake->started()[3].id;
    // Answered in the order third, second, yet one OnUpdate delivers them in the order they were
    // sent.
    f.fake->Answer(third, "3");
    f.fake->Fail(second, "Timeout was reached");
    f.fake->Answer(untracked, "never seen");
    channel.OnUpdate();
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"second:error=Timeout was reached", "third:body=3"}));
    ASSERT_EQ(channel.ssPool.size(), 1u);
    EXPECT_EQ(channel.ssPool[0].request, first);
    EXPECT_EQ(channel.InFlight(), 1u) << "the untracked answer is reaped";
    f.fake->Answer(first, 200, {});
    channel.OnUpdate();
    EXPECT_EQ(f.log.back(), "first:body=");
    EXPECT_EQ(channel.InFlight(), 0u);
}

TEST(WebChannel, ClearDropsPendingRequestsWithoutCallingThem) {
    Fixture f;
    WebChannel channel;
    channel.Send("http://x/1", {}, f.Note("a"));
    channel.Get("http://x/2", f.Note("b"));
    const auto a = f.fake->started()[0].id;
    // The answer has arrived but only OnUpdate delivers, so Clear must discard finished results as
    // well as running ones.
    f.fake->Answer(a, "done before the clear");
    channel.Clear();
    EXPECT_FALSE(f.fake->Running(f.fake->started()[1].id));
    channel.OnUpdate();
    channel.OnUpdate();
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(channel.ssPool.empty());
    EXPECT_EQ(f.world.Service<Engine::NetService>().InFlight(), 0u);
}

TEST(WebChannel, ACallbackMaySendOrClearDuringThePoll) {
    Fixture f;
    WebChannel channel;
    channel.Send("http://x/1", {}, [&](const std::string&, const MaybeBytes&) {
        f.log.push_back("first sends again");
        channel.Send("http://x/again", {}, f.Note("again"));
    });
    channel.Send("http://x/2", {}, [&](const std::string&, const MaybeBytes&) {
        f.log.push_back("second clears");
        channel.Clear();
    });
    channel.Send("http://x/3", {}, f.Note("third"));
    for (int i = 0; i < 3; ++i)
        f.fake->Answer(f.fake->started()[i].id, "x");
    // The poll must bear ssPool growing and being emptied under it. The first callback appends a
    // request, the second clears all, and the third stays silent although its answer is ready.
    channel.OnUpdate();
    EXPECT_EQ(f.log, (std::vector<std::string>{"first sends again", "second clears"}));
    EXPECT_TRUE(channel.ssPool.empty());
    EXPECT_FALSE(f.fake->Running(f.fake->last().id)) << "the clear also dropped the new request";
    channel.OnUpdate();
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(WebChannel, DestroyingTheChannelStopsItsTransfers) {
    Fixture f;
    {
        WebChannel channel;
        channel.Send("http://x/1", {}, f.Note("a"));
        channel.Send("http://x/2", {}, nullptr);
    }
    // The destructor stops the untracked post too, which has no entry in ssPool.
    EXPECT_EQ(f.fake->InFlight(), 0u);
    EXPECT_TRUE(f.log.empty());
}

}  // namespace
}  // namespace OrinBasic::Common
