#include "OrinBasic/Common/CommonTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace OrinBasic::Common {
namespace {

TEST(CommonTool, Md5TextIsTheStandardDigestOfTheUtf8Bytes) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(CommonTool::GetMD5String(text), digest) << text;
}

TEST(CommonTool, TheMachineIdIsKeptInTheDataFolderAndStaysTheSame) {
    Engine::test::TempDir dir;
    const std::string folder = (dir.path() / "data").string();
    const std::string first = CommonTool::MachineIDIn(folder);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }));
    EXPECT_EQ(CommonTool::MachineIDIn(folder), first);
    std::ifstream in(std::filesystem::path(folder) / CommonTool::kDeviceIdFile);
    std::string identifier;
    std::getline(in, identifier);
    EXPECT_EQ(CommonTool::GetMD5String(identifier), first);
    // Another device (another folder) has another id.
    EXPECT_NE(CommonTool::MachineIDIn((dir.path() / "other").string()), first);
}

TEST(CommonTool, WithoutAWritableFolderTheMachineIdLastsForTheRun) {
    Engine::test::TempDir dir;
    const auto blocker = dir.path() / "file";
    std::ofstream(blocker) << "not a folder";
    Engine::test::LogCapture log;
    const std::string id = CommonTool::MachineIDIn((blocker / "data").string());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(log.Count("device identifier cannot be kept"), 1);
    EXPECT_EQ(CommonTool::MachineIDIn("").size(), 32u);
}

TEST(CommonTool, TheLocalAddressTextMatchesItsNumber) {
    const uint32_t ip = CommonTool::LocalIPUInt();
    const std::string text = CommonTool::LocalIPStr();
    EXPECT_EQ(text, std::to_string(ip & 255) + "." + std::to_string((ip >> 8) & 255) + "." +
                        std::to_string((ip >> 16) & 255) + "." + std::to_string(ip >> 24));
    EXPECT_NE(text.rfind("127.", 0), 0u) << "a loopback address is never the answer";
}

TEST(CommonTool, ByteTextReadsAsciiAndTrimsPathInvalidCharacters) {
    const std::vector<uint8_t> bytes = {'\n', '"', 'a', '/', 0xe4, 'b', ' ', '|', 0};
    EXPECT_EQ(CommonTool::ByteToString(bytes), std::string("\n\"a/?b |\0", 9));
    EXPECT_EQ(CommonTool::ByteToString(bytes, true), "a/?b ");
    EXPECT_EQ(CommonTool::ByteToString({'<', '>'}, true), "");
    EXPECT_EQ(CommonTool::GetPhoneBrand(), "android_Unknow");
}

TEST(CommonTool, RandomNumsGivesDistinctNumbersOfTheRangeAndNeverMoreThanIt) {
    Engine::World world;
    struct Case {
        int start, end, count;
        std::vector<int> expectedSorted;
    };
    const std::vector<Case> cases = {
        {5, 10, 5, {5, 6, 7, 8, 9}},
        {5, 10, 9, {5, 6, 7, 8, 9}},  // more than the range: the whole range once
        {-2, 1, 3, {-2, -1, 0}},
        {5, 5, 3, {}},
        {7, 3, 2, {}},
        {0, 4, 0, {}},
        {0, 4, -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got = CommonTool::RandomNums(c.start, c.end, c.count);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expectedSorted) << c.start << ".." << c.end << " x" << c.count;
    }
    const std::vector<int> two = CommonTool::RandomNums(100, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    EXPECT_TRUE(two[0] >= 0 && two[0] < 100 && two[1] >= 0 && two[1] < 100);
}

TEST(CommonTool, RandomNumArrFollowsTheWeightsAndHasAnAnswerWithoutAny) {
    Engine::World world;
    struct Case {
        std::vector<int> weights;
        std::set<int> possible;
    };
    const std::vector<Case> cases = {
        {{0, 1}, {1}}, {{3, 0, 2}, {0, 2}}, {{0, 0}, {1}}, {{-4, 2}, {1}}, {{}, {-1}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(c.possible.count(CommonTool::RandomNumArr(c.weights)));
    int counts[2] = {};
    for (int i = 0; i < 4000; ++i)
        ++counts[CommonTool::RandomNumArr({1, 3})];
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

TEST(CommonTool, TheLinePlaneIntersectionIsNoneForAParallelLine) {
    using Engine::Vector3;
    auto hit = CommonTool::PointOfLineAndPlane({1, 5, 2}, {0, -3, 0}, {0, 1, 0}, {7, 1, -4});
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (Vector3{1, 1, 2}));
    hit = CommonTool::PointOfLineAndPlane({0, 0, -1}, {1, 1, 1}, {0, 0, 2}, {0, 0, 3});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, 4, 1e-5);
    EXPECT_NEAR(hit->z, 3, 1e-5);
    EXPECT_FALSE(CommonTool::PointOfLineAndPlane({0, 5, 0}, {1, 0, 0}, {0, 1, 0}, {}));
    EXPECT_FALSE(CommonTool::PointOfLineAndPlane({0, 5, 0}, {0, 0, 0}, {0, 1, 0}, {}));
    EXPECT_FALSE(CommonTool::PointOfLineAndPlane({0, 5, 0}, {0, 1, 0}, {0, 0, 0}, {}));
}

TEST(CommonTool, ScalingKeepsAPictureOfTheTargetSizeAndSamplesBilinearly) {
    auto source = std::make_shared<Engine::Picture>();
    source->width = 2;
    source->height = 1;
    source->rgba = {0, 0, 0, 255, 200, 100, 50, 255};
    EXPECT_EQ(CommonTool::ScaleTexure(source, 2, 1), source);
    auto scaled = CommonTool::ScaleTexure(source, 4, 1);
    ASSERT_TRUE(scaled);
    EXPECT_NE(scaled, source);
    ASSERT_EQ(scaled->rgba.size(), 16u);
    // x/4 of the way along: 0 and 1/4 sample the first pixel, 1/2 halfway, 3/4 the second.
    EXPECT_EQ(scaled->rgba[0], 0);
    EXPECT_EQ(scaled->rgba[4], 0);
    EXPECT_EQ(scaled->rgba[8], 100);
    EXPECT_EQ(scaled->rgba[12], 200);
    EXPECT_EQ(scaled->rgba[15], 255);
    EXPECT_FALSE(CommonTool::ScaleTexure(source, 0, 5));
    EXPECT_FALSE(CommonTool::ScaleTexure(nullptr, 4, 4));
}

}  // namespace
}  // namespace OrinBasic::Common
