/*
 * Tests an ad list client and its rotating players in two settings: real HTTP against a loopback
 * server, and a fake transport on the world's virtual clock. Constructing OrinAD already sends the
 * list request, and the tests run OnUpdate, through PollUntil or by hand, before they read any
 * items. Pictures are fetched afterwards, when a position or URL is asked for or when a unit comes
 * to an item. The last test uses neither setting and checks which link forms an item opens.
 */
#include "OrinBasic/AD/OrinAD/OrinAD.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <atomic>
#include <map>
#include <mutex>

#include "OrinBasic/AD/OrinAD/PlayUnit_Random.h"
#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace OrinBasic::AD::OrinAD {
namespace {

// A w x h picture file of one colour, as PNG or JPEG.
std::string PictureFile(int w, int h, uint8_t red, bool jpeg = false) {
    std::vector<uint8_t> rgba;
    // The pixels are RGBA with full alpha, four bytes each, so a 4 x 3 picture starts from 48
    // bytes and a PNG row is w * 4 bytes long.
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {red, 20, 30, 255});
    std::string bytes;
    // stb may hand over the file in several chunks, so each is appended. It takes a plain function
    // pointer, so the lambda captures nothing and reaches the string through the context pointer.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (jpeg)
        stbi_write_jpg_to_func(append, &bytes, w, h, 4, rgba.data(), 90);
    else
        stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4);
    return bytes;
}

// The list service and the pictures on 127.0.0.1, counting the downloads of each picture.
struct AdServer {
    AdServer() {
        server.server.Post("/list", [this](const httplib::Request& req, httplib::Response& res) {
            // httplib runs handlers on its own threads, so the body log, the list and the failure
            // switch are used here under the lock.
            std::lock_guard lock(mutex);
            listBodies.push_back(req.body);
            if (listFails) {
                res.status = 500;
                return;
            }
            res.set_content(list, "application/json");
        });
        server.server.Get(R"(/img/(\w+)\.(png|jpg|txt))", [this](const httplib::Request& req,
                                                                 httplib::Response& res) {
            {
                // Counted before the answer is chosen, so a 404 or an unusable body counts as a
                // download too. The key is the name without its extension: "/img/one.png" counts
                // under "one".
                std::lock_guard lock(mutex);
                ++downloads[req.matches[1]];
            }
            const std::string name = req.matches[1];
            const std::string kind = req.matches[2];
            if (name == "missing") {
                res.status = 404;
            } else if (kind == "txt") {
                res.set_content("GIF89a not a picture", "text/plain");
            } else {
                // A JPEG also goes out labelled image/png, so a client that picked its decoder by
                // this header would fail on two.jpg.
                res.set_content(PictureFile(4, 3, 200, kind == "jpg"), "image/png");
            }
        });
    }
    std::string Img(const std::string& file) const { return server.Url("/img/" + file); }
    int Downloads(const std::string& name) {
        std::lock_guard lock(mutex);
        // The subscript adds a zero entry for a name nobody has asked for, so an unknown picture
        // reads as 0 downloads.
        return downloads[name];
    }

    Engine::test::LoopbackServer server;
    std::mutex mutex;
    std::string list;
    bool listFails = false;
    std::vector<std::string> listBodies;
    std::map<std::string, int> downloads;
};

struct LoopbackFixture {
    bool PollUntil(OrinAD& ad, const std::function<bool()>& done) {
        return Engine::test::PollUntil(
            world.Service<Engine::NetService>(), [&] { ad.OnUpdate(); }, done);
    }
    // Waits until the ad's channel has no request in flight. Tests call it after construction,
    // QuestInfo and DownAD alike, so it relies on list and picture requests sharing that channel.
    bool Settle(OrinAD& ad) {
        return PollUntil(ad, [&] { return ad.channle.InFlight() == 0; });
    }
    // Members are destroyed in reverse order, so the server goes before the world; a test's
    // OrinAD, made after the fixture, goes before both.
    Engine::World world;
    AdServer service;
};

TEST(OrinAD, TheListIsAskedForAtOnceAndItsItemsServeThePositions) {
    LoopbackFixture f;
    // Items a and c share a position and a link, so both lookups must return two items in list
    // order, "ac". The third item's additional field must not spoil the parse.
    f.service.list = R"({"list":[{"ClientType":1,"ImgUrl":"a","LinkUrl":"https://a"},)"
                     R"({"ClientType":2,"ImgUrl":"b","LinkUrl":"https://b"},)"
                     R"({"ClientType":1,"ImgUrl":"c","LinkUrl":"https://a","Extra":0}]})";
    Engine::test::LogCapture log;
    OrinAD ad(f.service.server.Url("/list"), "com.orin.chat");
    // No update has run yet, so the list is still out: the lookups are empty and DownAD can only
    // log.
    EXPECT_FALSE(ad.HaveInfo());
    EXPECT_TRUE(ad.GetADByPos(1).empty());
    ad.DownAD(1);
    EXPECT_EQ(log.Count("DownAD No Info"), 1);
    ASSERT_TRUE(f.Settle(ad));
    ASSERT_TRUE(ad.HaveInfo());
    EXPECT_EQ(f.service.listBodies, std::vector<std::string>{R"({"PackageName":"com.orin.chat"})"});
    auto names = [](const OrinAD::Items& items) {
        std::string s;
        for (const auto& i : items)
            s += i->ImgUrl();
        return s;
    };
    EXPECT_EQ(names(ad.GetADByPos(1)), "ac");
    EXPECT_EQ(names(ad.GetADByPos(2)), "b");
    EXPECT_EQ(names(ad.GetADByPos(3)), "");
    EXPECT_EQ(names(ad.GetADByLinkUrl("https://a")), "ac");
    EXPECT_EQ(names(ad.GetADByImgUrl("b")), "b");
    EXPECT_EQ(ad.GetADByPos(2)[0]->Pos(), 2);
}

TEST(OrinAD, AListErrorIsLoggedAndKeepsTheOldList) {
    LoopbackFixture f;
    f.service.list = R"({"list":[{"ClientType":1,"ImgUrl":"a"}]})";
    OrinAD ad(f.service.server.Url("/list"), "app");
    ASSERT_TRUE(f.Settle(ad));
    ASSERT_EQ(ad.GetADByPos(1).size(), 1u);
    // The first pass fails by status, HTTP 500; the second succeeds by status but carries a body
    // that is not JSON. Each must log once and leave the one old item in place.
    for (const bool fails : {true, false}) {
        f.service.listFails = fails;
        f.service.list = "not json";
        Engine::test::LogCapture log;
        ad.QuestInfo();
        ASSERT_TRUE(f.Settle(ad));
        EXPECT_EQ(log.Count(fails ? "OrinAD MainInfo Error:HTTP 500" : "OrinAD MainInfo Error:"), 1)
            << log.Joined();
        EXPECT_EQ(ad.GetADByPos(1).size(), 1u);
    }
}

TEST(OrinAD, ThePicturesOfAPositionAreDownloadedOnceAndSharedByItsItems) {
    LoopbackFixture f;
    // Picture a belongs to positions 1 and 2, picture b to position 1 only; the later counts rest
    // on this difference.
    const std::string a = f.service.Img("one.png"), b = f.service.Img("two.jpg");
    f.service.list = R"({"list":[{"ClientType":1,"ImgUrl":")" + a + R"("},)" +
                     R"({"ClientType":2,"ImgUrl":")" + a + R"("},)" +
                     R"({"ClientType":1,"ImgUrl":")" + b + R"("}]})";
    OrinAD ad(f.service.server.Url("/list"), "app");
    ASSERT_TRUE(f.Settle(ad));
    ad.DownAD(1);
    ad.DownAD(2);  // the same picture while its download is on its way
    ad.DownImg(a);
    // The flag is true while a download is on its way, which is what holds back the two repeated
    // requests for a. It must fall again once the download ends.
    EXPECT_TRUE(ad.imgstate[a]);
    ASSERT_TRUE(f.Settle(ad));
    EXPECT_EQ(f.service.Downloads("one"), 1);
    EXPECT_EQ(f.service.Downloads("two"), 1);
    EXPECT_FALSE(ad.imgstate[a]);
    const auto first = ad.GetADByPos(1), second = ad.GetADByPos(2);
    ASSERT_TRUE(first[0]->texture && first[1]->texture && second[0]->texture);
    EXPECT_EQ(first[0]->texture, second[0]->texture);
    EXPECT_EQ(first[0]->texture->width, 4);
    EXPECT_EQ(first[1]->texture->height, 3) << "JPEG is read too";
    // Position 2 still holds picture a, but nothing holds b any more. The next DownAD(1) therefore
    // leaves "one" at 1 download and raises "two" to 2.
    ad.ClearRes(1);
    EXPECT_FALSE(first[0]->texture);
    ASSERT_TRUE(second[0]->texture) << "clearing one position leaves the other's picture";
    // 4 wide x 3 high x 4 bytes per pixel is 48 bytes.
    EXPECT_EQ(second[0]->texture->rgba.size(), 4u * 3 * 4);
    // A picture still shown elsewhere is at hand: asking again fetches nothing.
    ad.DownAD(1);
    ASSERT_TRUE(f.Settle(ad));
    EXPECT_EQ(f.service.Downloads("one"), 1);
    EXPECT_EQ(f.service.Downloads("two"), 2);
    EXPECT_TRUE(first[0]->texture);
    ad.ClearAllRes();
    EXPECT_FALSE(second[0]->texture);
}

TEST(OrinAD, AFailedOrUnusablePictureIsNotPendingAndIsTriedAgain) {
    LoopbackFixture f;
    // One file fails with a 404, the other arrives with success but cannot be decoded. Both must
    // end the same way: no texture, one log line and no pending flag.
    for (const std::string file : {"missing.png", "fake.txt"}) {
        SCOPED_TRACE(file);
        const std::string url = f.service.Img(file);
        f.service.list = R"({"list":[{"ClientType":5,"ImgUrl":")" + url + R"("}]})";
        OrinAD ad(f.service.server.Url("/list"), "app");
        ASSERT_TRUE(f.Settle(ad));
        Engine::test::LogCapture log;
        ad.DownAD(5);
        ASSERT_TRUE(f.Settle(ad));
        EXPECT_FALSE(ad.imgstate[url]);
        EXPECT_FALSE(ad.GetADByPos(5)[0]->texture);
        EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
        const std::string name = file.substr(0, file.find('.'));
        // If the pending flag stayed set after the failure, the second DownAD would send nothing
        // and this count would not rise.
        const int before = f.service.Downloads(name);
        ad.DownAD(5);
        ASSERT_TRUE(f.Settle(ad));
        EXPECT_EQ(f.service.Downloads(name), before + 1);
    }
}

// Rotation on the virtual clock; the list and the pictures come from a fake transport.
struct RotationFixture {
    RotationFixture() {
        auto owned = std::make_unique<Engine::FakeTransport>();
        fake = owned.get();
        // The transport must be in place before OrinAD is made, because its constructor sends the
        // list request at once. Ownership moves to the service, and the fixture keeps only a raw
        // pointer.
        world.Service<Engine::NetService>().SetTransport(std::move(owned));
        ad = std::make_unique<OrinAD>("http://ads/list", "app");
        // The list request is the latest one started here, so last() names it; the update below
        // takes the answer in.
        fake->Answer(fake->last().id, R"({"list":[{"ClientType":1,"ImgUrl":"http://p/a"},)"
                                      R"({"ClientType":1,"ImgUrl":"http://p/b"},)"
                                      R"({"ClientType":1,"ImgUrl":"http://p/c"},)"
                                      R"({"ClientType":2,"ImgUrl":"http://p/d"}]})");
        ad->OnUpdate();
    }
    // Answers every running picture download with a picture.
    void DeliverPictures() {
        for (const auto& s : fake->started())
            if (fake->Running(s.id)) fake->Answer(s.id, PictureFile(2, 2, 9));
    }
    PlayUnit* Unit(int pos, PlayMode mode) {
        PlayUnit* unit = ad->CreatPlayer(pos, mode, 2);
        unit->OnPlay = [this](OrinADItemStruct* item) { shown += item->ImgUrl().back(); };
        unit->Play();
        return unit;
    }
    // One change: past the unit's timer, the pictures delivered, the next frame.
    void Change() {
        // 2.1 s is just past the 2 s given to CreatPlayer, so one call makes one change. The first
        // update moves the unit on and may ask for a picture; the second lets it see the answer.
        world.Advance(2.1);
        ad->OnUpdate();
        DeliverPictures();
        ad->OnUpdate();
    }
    Engine::World world;
    Engine::FakeTransport* fake = nullptr;
    std::unique_ptr<OrinAD> ad;
    std::string shown;
};

TEST(OrinAD, AnOrderUnitGoesRoundItsPositionAndAnEmptyOneShowsNothing) {
    RotationFixture f;
    f.Unit(1, PlayMode::Order);
    int emptyCalls = 0;
    // Position 9 has no items in the list, so this unit plays through the same five changes
    // without a single OnPlay.
    PlayUnit* empty = f.ad->CreatPlayer(9, PlayMode::Order, 1);
    empty->OnPlay = [&](OrinADItemStruct*) { ++emptyCalls; };
    empty->Play();
    for (int i = 0; i < 5; ++i)
        f.Change();
    // Three items over five changes: a, b, c, then round again to a and b.
    EXPECT_EQ(f.shown, "abcab");
    EXPECT_EQ(emptyCalls, 0);
}

TEST(OrinAD, ARandomUnitShowsEachItemOnceInEveryCycle) {
    RotationFixture f;
    f.Unit(1, PlayMode::Random);
    for (int i = 0; i < 12; ++i)
        f.Change();
    ASSERT_EQ(f.shown.size(), 12u);
    // Twelve changes make four cycles of three. The order inside a cycle is free, so "bca" passes
    // once sorted, while "aab" would show a repeat and a missing item.
    for (size_t cycle = 0; cycle < 12; cycle += 3) {
        std::string part = f.shown.substr(cycle, 3);
        std::sort(part.begin(), part.end());
        EXPECT_EQ(part, "abc") << f.shown;
    }
}

TEST(OrinAD, APictureThatArrivesAfterTheNextChangeIsSkippedAndClosedUnitsGo) {
    RotationFixture f;
    PlayUnit* unit = f.Unit(1, PlayMode::Order);
    f.world.Advance(2.1);
    f.ad->OnUpdate();  // item a asked for, not delivered
    f.world.Advance(2.1);
    f.ad->OnUpdate();  // on to b before a came
    // Both a and b are answered now, but the unit has moved on to b, so the late a must not be
    // shown.
    f.DeliverPictures();
    f.ad->OnUpdate();
    EXPECT_EQ(f.shown, "b");
    f.Change();
    EXPECT_EQ(f.shown, "bc");
    // The closed unit is looked for in the list only after the next update.
    unit->Close();
    f.ad->OnUpdate();
    EXPECT_TRUE(f.ad->playunitlist.empty());
    Engine::test::LogCapture log;
    EXPECT_EQ(f.ad->CreatPlayer(1, static_cast<PlayMode>(7), 1), nullptr);
    EXPECT_EQ(log.Count("play mode 7"), 1);
}

TEST(OrinADItemStruct, OnlyWebLinksAreOpened) {
    struct Case {
        const char* link;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://example.org/app", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"https:///x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent", false},
        {"", false},
    };
    for (const Case& c : cases) {
        GameAdvertInfo info;
        info.LinkUrl = c.link;
        OrinADItemStruct item(info);
        std::string opened;
        Engine::test::LogCapture log;
        EXPECT_EQ(item.OpenLink([&](const std::string& url) { opened = url; }), c.opened) << c.link;
        // The opener must get the link unchanged, capitals included, and must not be called for a
        // refused one, which leaves one log line instead.
        EXPECT_EQ(opened, c.opened ? c.link : "");
        EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u);
    }
}

}  // namespace
}  // namespace OrinBasic::AD::OrinAD
