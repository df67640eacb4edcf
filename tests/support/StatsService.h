#pragma once
// A statistics service on 127.0.0.1 for the tests of the message channel: it takes POSTs to
// ".../GameStaticData<key>", unscrambles each body with the byte tables of content/settings.json,
// records it, and answers what the test's handler returns (raw bytes, so that malformed answers
// can be sent; Answer() builds a well-formed one).
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "tests/support/LoopbackServer.h"

namespace Engine::test {

struct ByteMaps {
    std::string sendText, recvText;
    uint8_t send[256] = {}, recv[256] = {};

    // The tables the game ships with.
    static const ByteMaps& Shipped() {
        static const ByteMaps maps = [] {
            ByteMaps m;
            std::ifstream in(std::string(ORIN_SOURCE_DIR) + "/content/settings.json");
            const nlohmann::json settings = nlohmann::json::parse(in);
            m.sendText = settings.at("net.send_byte_map").get<std::string>();
            m.recvText = settings.at("net.recv_byte_map").get<std::string>();
            for (int i = 0; i < 256; ++i) {
                m.send[i] =
                    static_cast<uint8_t>(std::stoi(m.sendText.substr(2 * i, 2), nullptr, 16));
                m.recv[i] =
                    static_cast<uint8_t>(std::stoi(m.recvText.substr(2 * i, 2), nullptr, 16));
            }
            return m;
        }();
        return maps;
    }
    static void Use(Settings& settings) {
        settings.Override("net.send_byte_map", Shipped().sendText);
        settings.Override("net.recv_byte_map", Shipped().recvText);
    }
};

class StatsService {
public:
    static constexpr const char* kPath = "/GameStatic.asmx/GameStaticData";

    struct Received {
        uint32_t key = 0;
        std::string body;  // unscrambled
    };
    // Returns the answer's bytes before scrambling, or none for an HTTP 500.
    using Handler = std::function<std::optional<std::string>(const Received&)>;

    StatsService() {
        server.server.Post(std::string(kPath) + R"((\d+))",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               Received r;
                               r.key = static_cast<uint32_t>(std::stoul(req.matches[1]));
                               // The service undoes the client's send table with its inverse,
                               // the client's receive table.
                               for (unsigned char c : req.body)
                                   r.body += static_cast<char>(ByteMaps::Shipped().recv[c]);
                               Handler handler;
                               {
                                   std::lock_guard lock(mutex_);
                                   received_.push_back(r);
                                   handler = handler_;
                               }
                               std::optional<std::string> answer =
                                   handler ? handler(r) : std::optional<std::string>("");
                               if (!answer) {
                                   res.status = 500;
                                   return;
                               }
                               std::string scrambled;
                               for (unsigned char c : *answer)
                                   scrambled += static_cast<char>(ByteMaps::Shipped().send[c]);
                               res.set_content(scrambled, "application/octet-stream");
                           });
    }

    std::string Url() const { return server.Url(kPath); }
    void SetHandler(Handler handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

    // The key as four little-endian bytes, then the text.
    static std::string Answer(uint32_t key, const std::string& text) {
        std::string bytes;
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((key >> (8 * i)) & 255);
        return bytes + text;
    }

    LoopbackServer server;

private:
    std::mutex mutex_;
    Handler handler_;
    std::vector<Received> received_;
};

}  // namespace Engine::test
