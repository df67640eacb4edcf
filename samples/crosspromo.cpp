// Cross-promotion adverts as a game would show them: OrinAD asks a list service for the adverts
// of the app, and two play units rotate the pictures of two positions (a banner in list order,
// a square tile at random), each handing its item to the screen once the picture is there. The
// row at the bottom keeps every item shown, so one screenshot shows the rotation.
//
//   sample_crosspromo [--seconds S] [--screenshot FILE.png]
//
// The list service and the pictures are served by a small HTTP server on 127.0.0.1 inside the
// program. The run lasts S seconds of game time (default 9), headless; exit 0 when both
// positions showed adverts (and the screenshot, if asked for, was written), 1 otherwise.
#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "OrinBasic/AD/OrinAD/OrinAD.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/net/NetService.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using OrinBasic::AD::OrinAD::OrinAD;
using OrinBasic::AD::OrinAD::OrinADItemStruct;
using OrinBasic::AD::OrinAD::PlayMode;

constexpr int kBanner = 1;
constexpr int kTile = 2;

// A w x h advert picture: a diagonal blend of two colours with a light band, PNG or JPEG.
std::string AdvertPicture(int w, int h, Engine::Color a, Engine::Color b, bool jpeg) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float t = (static_cast<float>(x) / w + static_cast<float>(y) / h) / 2;
            const bool band = std::abs(y - h / 2) < h / 10;
            auto mix = [&](float p, float q) {
                const float v = band ? 1 - (1 - (p + (q - p) * t)) * 0.4f : p + (q - p) * t;
                return static_cast<uint8_t>(std::lround(v * 255));
            };
            rgba.insert(rgba.end(), {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255});
        }
    std::string bytes;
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

// The list service and its pictures.
class AdvertServer {
public:
    AdvertServer() {
        struct Ad {
            std::string name;
            int pos;
            Engine::Color a, b;
            bool jpeg;
        };
        const std::vector<Ad> ads = {
            {"sunrise", kBanner, {0.98f, 0.55f, 0.2f}, {0.9f, 0.2f, 0.45f}, false},
            {"ocean", kBanner, {0.1f, 0.45f, 0.85f}, {0.2f, 0.8f, 0.75f}, true},
            {"forest", kBanner, {0.15f, 0.55f, 0.25f}, {0.65f, 0.85f, 0.3f}, false},
            {"plum", kTile, {0.45f, 0.2f, 0.6f}, {0.85f, 0.45f, 0.8f}, false},
            {"sand", kTile, {0.85f, 0.75f, 0.45f}, {0.6f, 0.45f, 0.3f}, true},
            {"slate", kTile, {0.25f, 0.3f, 0.35f}, {0.55f, 0.65f, 0.75f}, false},
        };
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        std::string list = "{\"list\":[";
        for (size_t i = 0; i < ads.size(); ++i) {
            const Ad& ad = ads[i];
            const std::string path = "/img/" + ad.name + (ad.jpeg ? ".jpg" : ".png");
            const bool banner = ad.pos == kBanner;
            const std::string picture =
                AdvertPicture(banner ? 690 : 300, banner ? 240 : 300, ad.a, ad.b, ad.jpeg);
            server_.Get(path,
                        [picture, jpeg = ad.jpeg](const httplib::Request&, httplib::Response& res) {
                            res.set_content(picture, jpeg ? "image/jpeg" : "image/png");
                        });
            list += std::string(i ? "," : "") + "{\"ClientType\":" + std::to_string(ad.pos) +
                    ",\"ImgUrl\":\"" + Url(path) + "\",\"LinkUrl\":\"https://example.org/" +
                    ad.name + "\"}";
        }
        list += "]}";
        server_.Post("/adverts", [list](const httplib::Request&, httplib::Response& res) {
            res.set_content(list, "application/json");
        });
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~AdvertServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A child of `parent` at (x, y) from its top-left corner, w x h canvas units.
Engine::GameObject* Box(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                        float x, float y, float w, float h) {
    Engine::GameObject* o = world.CreateGameObject(name, parent);
    Engine::RectTransform* t = o->rectTransform();
    t->SetAnchors({0, 1}, {0, 1});
    t->SetPivot({0, 1});
    t->SetAnchoredPosition({x, -y});
    t->SetSizeDelta({w, h});
    return o;
}

Engine::Image* Fill(Engine::GameObject* o, Engine::Color color, float radius = 0) {
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return image;
}

Engine::Text* Label(Engine::World& world, Engine::GameObject* parent, const std::string& text,
                    float x, float y, float w, float h, int size, Engine::Color color) {
    auto* label = Box(world, parent, "Label", x, y, w, h)->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 9;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::cerr << "usage: sample_crosspromo [--seconds S] [--screenshot FILE.png]\n";
            return 64;
        }
    }
    if (!(seconds > 0 && seconds < 3600)) {
        std::cerr << "sample_crosspromo: --seconds must be between 0 and 3600\n";
        return 64;
    }

    AdvertServer server;
    Engine::World world;  // the virtual clock: the rotation runs on game time
    auto renderer = Engine::CreateRenderer(Engine::RendererKind::Headless, 750, 1334);
    if (!renderer) return 1;  // it logged why
    Engine::CanvasSystem& canvases = world.Service<Engine::CanvasSystem>();
    canvases.SetRenderer(renderer.get());

    Engine::GameObject* root = Engine::Canvas::CreateRoot(world, "Adverts")->gameObject();
    Fill(Box(world, root, "Background", 0, 0, 750, 1334), {0.95f, 0.95f, 0.97f});
    Label(world, root, "更多好玩的游戏", 30, 40, 690, 60, 40, {0.15f, 0.15f, 0.2f});
    Label(world, root, "Banner: in list order, every 2 s", 30, 110, 690, 40, 26,
          {0.4f, 0.4f, 0.45f});
    Fill(Box(world, root, "BannerFrame", 24, 154, 702, 252), {0.85f, 0.85f, 0.9f}, 16);
    Engine::Image* banner = Fill(Box(world, root, "Banner", 30, 160, 690, 240), {1, 1, 1, 0}, 12);
    Label(world, root, "Tile: at random, every 3 s", 30, 440, 690, 40, 26, {0.4f, 0.4f, 0.45f});
    Fill(Box(world, root, "TileFrame", 219, 484, 312, 312), {0.85f, 0.85f, 0.9f}, 16);
    Engine::Image* tile = Fill(Box(world, root, "Tile", 225, 490, 300, 300), {1, 1, 1, 0}, 12);
    Label(world, root, "Shown so far", 30, 840, 690, 40, 26, {0.4f, 0.4f, 0.45f});
    Engine::Text* link = Label(world, root, "", 30, 1260, 690, 40, 24, {0.3f, 0.35f, 0.6f});

    OrinAD ad(server.Url("/adverts"), "com.orin.chat");
    std::vector<Engine::Image*> history;
    auto remember = [&](OrinADItemStruct* item) {
        // Up to three rows of five thumbnails.
        if (history.size() >= 15) return;
        const float x = 30 + static_cast<float>(history.size() % 5) * 138;
        const float y = 890 + static_cast<float>(history.size() / 5) * 120;
        const bool wide = item->Pos() == kBanner;
        Engine::Image* thumb = Fill(
            Box(world, root, "Shown", x, y + (wide ? 22 : 0), 126, wide ? 44 : 108), {1, 1, 1}, 6);
        thumb->SetPicture(item->texture);
        history.push_back(thumb);
        link->SetText("The last one shown leads to " + item->LinkUrl());
    };
    int bannerShown = 0, tileShown = 0;
    bool unitsMade = false;
    auto& net = world.Service<Engine::NetService>();
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int frame = 0; frame < frames; ++frame) {
        const auto started = std::chrono::steady_clock::now();
        world.Step(1.0f / 60);
        ad.OnUpdate();
        if (!unitsMade && ad.HaveInfo()) {
            unitsMade = true;
            auto* order = ad.CreatPlayer(kBanner, PlayMode::Order, 2);
            order->OnPlay = [&](OrinADItemStruct* item) {
                banner->SetPicture(item->texture);
                banner->SetColor({1, 1, 1});
                ++bannerShown;
                remember(item);
            };
            order->Play();
            auto* random = ad.CreatPlayer(kTile, PlayMode::Random, 3);
            random->OnPlay = [&](OrinADItemStruct* item) {
                tile->SetPicture(item->texture);
                tile->SetColor({1, 1, 1});
                ++tileShown;
                remember(item);
            };
            random->Play();
        }
        // While a transfer runs, a frame lasts its game time, so answers come in game time.
        if (net.InFlight() > 0)
            net.Wait(std::chrono::duration<double>(started + std::chrono::milliseconds(16) -
                                                   std::chrono::steady_clock::now())
                         .count());
    }
    canvases.RunRender();
    bool ok = bannerShown > 0 && tileShown > 0;
    std::cout << "sample_crosspromo: banner changes " << bannerShown << ", tile changes "
              << tileShown << std::endl;
    if (!screenshot.empty()) {
        Engine::Picture frame;
        ok = renderer->ReadPixels(frame) && Engine::WritePng(frame, screenshot) && ok;
    }
    canvases.SetRenderer(nullptr);
    return ok ? 0 : 1;
}
