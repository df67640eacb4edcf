#pragma once
// A running game with the real hub: the hub, item, banner and toast templates of the shipped
// content, the conversation fixture's small bubble and panel templates, one small story per
// character, and a save store that outlives a restart (Restart: a later start on the same save).
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "game/ads/OutWaiManager.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UIButtonToGoWeiJiaHaoYou.h"
#include "game/social/UIButtonToGos.h"
#include "game/social/ceshisMain.h"
#include "tests/game/conversation/ConversationFixture.h"

namespace HubTest {

using ConversationTest::Strings;

class HubFixture : public ConversationTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (const char* path :
             {"UI/UIMainGoSpeaak/UIMainGoShow.prefab", "UI/UIMainGoSpeaak/iteamToSpeak.prefab",
              "UI/UIMainGoSpeaak/iteamToSpeakToHaoYou.prefab",
              "UI/UIMainGoSpeaak/iteamToSpeakToweiJiaHaoYou.prefab",
              "UI/UIMainGoSpeaak/ImageToTiXing.prefab", "UI/UIMainGoSpeaak/TextToPlaye.prefab"})
            content_.Write(path, ConversationTest::ReadSource(std::string("content/") + path));
        // The nearby map is a template of its own; the hub nests it.
        content_.Write("UI/UIMainGoSpeaak/FuJinMap.prefab", R"({"name": "FuJinMap"})");
        SetTuning(60, 5);
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9})
            WriteCharacter(id);
    }

    void SetTuning(float timeToAdd, int dian) {
        content_.Write("Config/Player_0.json", nlohmann::json{{"AIhand", "Art/Gallery/Avatar"},
                                                              {"TimeToAdd", timeToAdd},
                                                              {"Dian", dian},
                                                              {"AiNumberToPlaye", 0},
                                                              {"AiTimeToGetSpeakS", 0.5},
                                                              {"Dians", 30}}
                                                   .dump());
    }
    void WriteCharacter(int id) {
        nlohmann::json story = ConversationTest::DefaultStory();
        story["AiID"] = id;
        story["tmpAiKey"] = 100 + id;
        story["tmpAiName"] = "角色" + std::to_string(id);
        story["tmpCanShow"] = "第一行\\n第二行";
        WriteStory(story, id);
    }

    // Starts the game on a screen of `screen` pixels (the canvas keeps the width 750) and runs
    // the frames the hub's items and their screens need to start.
    void Start() {
        world_ = std::make_unique<Engine::World>(std::make_unique<Engine::VirtualClock>(
            *Engine::DateTime::Parse("2026-05-01 08:00:00")));
        world_->Service<Engine::CanvasSystem>().SetScreenSize(screen_);
        auto& settings = world_->Service<Engine::Settings>();
        settings.Override("ads.app_id", "5001234");
        settings.Override("ads.init_succeeds", "false");
        for (const auto& [key, value] : settings_)
            settings.Override(key, value);
        ASSERT_NE(Engine::Templates::Instantiate("Scenes/Main"), nullptr);
        world_->Step();
        ASSERT_NE(GameMain::Ins, nullptr);
        world_->Step();
        world_->Step();
    }
    // Ends the run and starts again on the same save (a later start).
    void Restart() {
        world_.reset();
        Start();
    }

    // Settings every start overrides (`--set`), after the fixture's own.
    std::vector<std::pair<std::string, std::string>> settings_;

    ceshisMain* Hub() const {
        return GameMain::Ins ? dynamic_cast<ceshisMain*>(GameMain::Ins->tmpADDpLAYCeShi) : nullptr;
    }
    // The messages items in list order.
    std::vector<UIButtonToGo*> MessageItems() const {
        std::vector<UIButtonToGo*> out;
        Engine::GameObject* column = Hub()->tmpBottonParent->gameObject();
        for (size_t i = 0; i < column->childCount(); ++i)
            if (auto* item = column->GetChild(i)->GetComponent<UIButtonToGo>();
                item && !item->gameObject()->destroyPending())
                out.push_back(item);
        return out;
    }
    std::vector<int> MessageIds() const {
        std::vector<int> ids;
        for (UIButtonToGo* item : MessageItems())
            ids.push_back(item->AiID());
        return ids;
    }
    // The friends column in order: "p5" for a pending request of 5, "f1" for friend 1.
    Strings FriendsColumn() const {
        Strings out;
        Engine::GameObject* column = Hub()->tmpButtonParentTwo->gameObject();
        for (size_t i = 0; i < column->childCount(); ++i) {
            Engine::GameObject* child = column->GetChild(i);
            if (child->destroyPending()) continue;
            if (auto* p = child->GetComponent<UIButtonToGoWeiJiaHaoYou>())
                out.push_back("p" + std::to_string(p->MyDate->AiID));
            else if (auto* f = child->GetComponent<UIButtonToGos>())
                out.push_back("f" + std::to_string(f->MyDate->AiID));
        }
        return out;
    }
    UIButtonToGoWeiJiaHaoYou* PendingItem(int ai) const {
        Engine::GameObject* column = Hub()->tmpButtonParentTwo->gameObject();
        for (size_t i = 0; i < column->childCount(); ++i)
            if (auto* p = column->GetChild(i)->GetComponent<UIButtonToGoWeiJiaHaoYou>();
                p && p->MyDate->AiID == ai && !p->gameObject()->destroyPending())
                return p;
        return nullptr;
    }
    // A pending friend request of `ai` recorded in the save, as the reply panel's event makes it.
    void RecordPending(int ai) { FenAllData::NoAddAiToSpeak(ai, 100 + ai, 2); }
    // The `hub` trace lines as "list action ai".
    Strings HubEvents() const { return Events("hub", {"list", "action", "ai"}); }
    void SetEnergy(int value) { FenAllData::ChangeDianNumber2(value); }

    Engine::Vector2 screen_{750, 1334};
};

}  // namespace HubTest
