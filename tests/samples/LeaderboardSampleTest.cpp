// sample_leaderboard against a statistics service on 127.0.0.1: the wire format as a reviewer
// checks it, and the exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "OrinBasic/Common/CommonTool.h"
#include "tests/support/StatsService.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::test::StatsService;

struct SampleRun {
    int exitCode = -1;
    std::string out, err;
};

SampleRun Sample(const std::string& args, const Engine::test::TempDir& dir) {
    // The sample keeps its device identifier in the test's own data folder.
    const std::string errFile = dir / "stderr";
    const std::string command = "XDG_DATA_HOME=" + dir.path().string() + " " + SAMPLE_LEADERBOARD +
                                " " + args + " 2>" + errFile;
    SampleRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

std::string MachineOf(const Engine::test::TempDir& dir) {
    return OrinBasic::Common::CommonTool::MachineIDIn((dir.path() / "orin-chat").string());
}

TEST(LeaderboardSample, ScoreSendsTheReportAndEndsWhenNothingIsInFlight) {
    Engine::test::TempDir dir;
    StatsService service;
    const SampleRun run = Sample(service.Url() + " score 12.5 2", dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto received = service.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].key, 20005u);
    EXPECT_EQ(received[0].body, "{\"KindID\":1,\"Machine\":\"" + MachineOf(dir) +
                                    "\",\"NickName\":\"1\",\"RankType\":2,\"Num\":12.5}");
}

TEST(LeaderboardSample, AnswersArePrintedAsCompactJsonInDeclarationOrder) {
    struct Case {
        std::string args;
        std::string answer;  // after the key
        std::string printed;
        std::string sent;
    };
    const std::vector<Case> cases = {
        {"rank 1",
         R"({"RankType":1,"UserNum":0.1,"list":[{"Machine":"m","Rank":1,"NickName":"A"}]})",
         R"({"list":[{"Rank":1,"NickName":"A","Num":0,"CountryID":0,"Machine":"m"}],"UserRank":0,)"
         R"("UserNickName":"","UserNum":0.1,"UserCountryID":0,"RankType":1})",
         R"("rankType":1})"},
        {"rank 2", "", "null", R"("rankType":2})"},
        {"country 86", R"({"CountryID":44,"Machine":"s","KindID":1})",
         R"({"KindID":1,"Machine":"s","CountryID":44})", R"("CountryID":86})"},
        {"nick 小明", R"({"NickName":"小红"})", R"({"KindID":1,"Machine":"","NickName":"小红"})",
         R"("NickName":"小明"})"},
    };
    const uint32_t keys[] = {20006, 20006, 20007, 20008};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.args);
        Engine::test::TempDir dir;
        StatsService service;
        service.SetHandler([&](const auto&) { return StatsService::Answer(keys[i], c.answer); });
        const SampleRun run = Sample(service.Url() + " " + c.args, dir);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.printed + "\n");
        auto received = service.received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].key, keys[i]);
        EXPECT_EQ(received[0].body,
                  "{\"KindID\":1,\"Machine\":\"" + MachineOf(dir) + "\"," + c.sent);
    }
}

TEST(LeaderboardSample, ATransportErrorExitsOneAndNoAnswerExitsTwo) {
    Engine::test::TempDir dir;
    StatsService service;
    service.SetHandler([](const auto&) { return std::nullopt; });
    SampleRun run = Sample(service.Url() + " rank 1", dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("HTTP 500"), std::string::npos) << run.err;
    // An answer for another key never reaches the listener.
    service.SetHandler([](const auto&) { return StatsService::Answer(20008, "{}"); });
    run = Sample("--wait 0.2 " + service.Url() + " rank 1", dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no answer within 0.2 seconds"), std::string::npos) << run.err;
    EXPECT_EQ(Sample(service.Url() + " jump", dir).exitCode, 64);
}

TEST(LeaderboardSample, TheByteTablesAreSettings) {
    Engine::test::TempDir dir;
    StatsService service;
    std::string identity;
    for (int b = 0; b < 256; ++b) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        identity += hex;
    }
    // With the identity tables the service, which expects the shipped ones, reads scrambled text.
    const SampleRun run =
        Sample("--set net.send_byte_map=" + identity + " --set net.recv_byte_map=" + identity +
                   " " + service.Url() + " score 1",
               dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto received = service.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body.find("KindID"), std::string::npos);
}

}  // namespace
