#pragma once
// A pending friend request in the hub's friends list (template Define::UIMainButton3): avatar,
// name and an "add" button marked with a video. Adding plays a rewarded video (no energy is
// charged); whatever result the video reports, the character joins the messages list. Without a
// ready video the ad toast shows, a load starts and the request stays.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class ceshisMain;
struct PlayerNumberConfig;

class UIButtonToGoWeiJiaHaoYou : public UImain {
public:
    static constexpr const char* kLabel = "加好友";

    UIButtonToGoWeiJiaHaoYou() = default;
    std::string_view TypeName() const override { return "UIButtonToGoWeiJiaHaoYou"; }

    // ---- Fields, in declaration order ----
    Engine::Ref<Engine::Image> Hand;    // avatar
    Engine::Ref<Engine::Button> Hands;  // avatar button (no function yet)
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Button> GoAdd;           // add
    Engine::Ref<ceshisMain> tmpMyFather;         // the hub
    const PlayerNumberConfig* MyDate = nullptr;  // the script

    // The add button.
    void CanGoaDD();
    // The video's continuation: adds the character on the hub and leaves the gateway.
    void CanGoSeeMyDataAddPlayer();

    static void Reflect(Engine::TypeBuilder<UIButtonToGoWeiJiaHaoYou>& t) {
        t.Name("UIButtonToGoWeiJiaHaoYou")
            .Base<UImain>()
            .Field("Hand", &UIButtonToGoWeiJiaHaoYou::Hand)
            .Field("Hands", &UIButtonToGoWeiJiaHaoYou::Hands)
            .Field("Name", &UIButtonToGoWeiJiaHaoYou::Name)
            .Field("GoAdd", &UIButtonToGoWeiJiaHaoYou::GoAdd);
    }

protected:
    void Start() override;

private:
    void OnAvatar();
};
