// The leaderboard client as the game sets it up: NetMgr with the service address and
// RankConnect(1, "1"), one command, and the per-frame poll.
//
//   sample_leaderboard [--set KEY=VALUE]... [--wait S] URL COMMAND [ARG...]
//
//   score VALUE [TYPE]  report a score (fire and forget); ends when no transfer is left in flight
//   rank TYPE           ask for a ranking; prints the GameRankList as one JSON line (null for an
//                       answer without a body)
//   country ID          set the country; prints the service's CountryBack as one JSON line
//   nick NAME           set the nickname; prints the service's NickNameBack as one JSON line
//
// The settings are the game's (content/settings.json, then --set), so the byte tables can be
// given. Exit 0 when done; 1 when a transport error reaches the error listeners (its text on
// stderr); 2 when no answer comes within --wait seconds (default 20); 64 for a wrong command line.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrinBasic/Common/JsonMessage.h"
#include "OrinBasic/Common/NetMgr.h"
#include "OrinBasic/Common/RankConnect.h"
#include "app/AppPaths.h"
#include "app/SettingKeys.h"
#include "engine/assets/ContentFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/NetService.h"

namespace {

using OrinBasic::Common::Bytes;
using OrinBasic::Common::JsonMessage;

constexpr int kUsage = 64;

int Usage(const std::string& problem) {
    std::cerr << "sample_leaderboard: " << problem
              << "\nusage: sample_leaderboard [--set KEY=VALUE]... [--wait S] URL "
                 "score VALUE [TYPE] | rank TYPE | country ID | nick NAME\n";
    return kUsage;
}

std::optional<long> WholeNumber(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return v;
}

void PrintJson(const Bytes& bytes) {
    std::cout << std::string(bytes.begin(), bytes.end()) << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::pair<std::string, std::string>> sets;
    double wait = 20;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--set" && i + 1 < args.size()) {
            const std::string& kv = args[++i];
            const size_t eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) return Usage("--set needs KEY=VALUE");
            sets.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else if (args[i] == "--wait" && i + 1 < args.size()) {
            char* end = nullptr;
            wait = std::strtod(args[++i].c_str(), &end);
            if (*end || !std::isfinite(wait) || wait < 0) return Usage("--wait needs seconds");
        } else {
            break;
        }
    }
    if (args.size() < i + 2) return Usage("a URL and a command are needed");
    const std::string url = args[i];
    const std::string command = args[i + 1];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 2, args.end());

    Engine::World world(std::make_unique<Engine::RealClock>());
    Engine::Settings& settings = world.Service<Engine::Settings>();
    const std::string content = OrinChat::AppPaths::DefaultContentDir();
    const std::string file = content + "/settings.json";
    if (auto root = Engine::ContentFile::ReadJson(file, content, "settings: '" + file + "'"))
        settings.Load(*root, file);
    for (const auto& [key, value] : sets) {
        if (std::string problem = OrinChat::SettingKeys::Check(settings, key); !problem.empty())
            return Usage("--set " + key + ": " + problem);
        settings.Override(key, value);
    }

    OrinBasic::Common::NetMgr net(url);
    OrinBasic::Common::RankConnect rank(net, 1, "1");
    std::optional<int> exitCode;
    net.ResisterErrorListener([&](const std::string& error) {
        std::cerr << "sample_leaderboard: " << error << std::endl;
        exitCode = 1;
    });

    bool waitsForTransfers = false;
    if (command == "score" && (rest.size() == 1 || rest.size() == 2)) {
        char* end = nullptr;
        const float value = std::strtof(rest[0].c_str(), &end);
        const std::optional<long> type = rest.size() == 2 ? WholeNumber(rest[1]) : 1;
        if (*end || rest[0].empty() || !type) return Usage("score needs a number and a whole type");
        rank.SendRequest(value, static_cast<int32_t>(*type));
        waitsForTransfers = true;
    } else if (command == "rank" && rest.size() == 1 && WholeNumber(rest[0])) {
        rank.afterGetResult = [&](const OrinBasic::Common::GameRankList* list) {
            if (list)
                PrintJson(list->GetBytes());
            else
                std::cout << "null" << std::endl;
            exitCode = 0;
        };
        rank.SendQuest(static_cast<int32_t>(*WholeNumber(rest[0])));
    } else if (command == "country" && rest.size() == 1 && WholeNumber(rest[0])) {
        rank.changeCountry = [&](int32_t) {
            PrintJson(rank.lastCountryBack()->GetBytes());
            exitCode = 0;
        };
        rank.SendCountryID(static_cast<int32_t>(*WholeNumber(rest[0])));
    } else if (command == "nick" && rest.size() == 1) {
        rank.changeNickName = [&](const std::string&) {
            PrintJson(rank.lastNickNameBack()->GetBytes());
            exitCode = 0;
        };
        rank.SendNickname(rest[0]);
    } else {
        return Usage("unknown command or wrong arguments: " + command);
    }
    if (!net.on()) return 1;  // the manager logged why

    // One poll per frame, as the game's main loop does; between polls, wait on the sockets.
    Engine::NetService& transfers = world.Service<Engine::NetService>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    while (true) {
        net.OnUpdate();
        if (exitCode) return *exitCode;
        if (waitsForTransfers && net.webchannel().InFlight() == 0) return 0;
        if (std::chrono::steady_clock::now() >= deadline) break;
        transfers.Wait(1.0 / 60);
    }
    std::cerr << "sample_leaderboard: no answer within " << wait << " seconds" << std::endl;
    return 2;
}
