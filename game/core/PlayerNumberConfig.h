#pragma once
// The root of one character's script ("Config/AllAi/PlayerAi_" + character id).
//
// Positions (chapter, section, node) come from the save store and from go-to records, so they
// are looked up through Chapter / Section / Node, which return null for a position outside the
// lists; the caller logs the problem with its own context and skips the step.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"
#include "game/core/AiLevesConfig.h"

struct PlayerNumberConfig {
    int32_t AiID = 0;          // the character id, key of every per-character save key
    int32_t tmpAiKey = 0;      // stored with the character when it is added to a list
    std::string tmpAiHandSpr;  // avatar on the hub item and on every character bubble
    AiLevesConfig tmpAllLeves;
    std::string tmpAiName;   // title bar, hub item, "gt_unlock_system"
    std::string tmpCanShow;  // hub item preview before the first message

    // Number of chapters (the count the save store creates reply lists for).
    int ChapterCount() const { return static_cast<int>(tmpAllLeves.Allleves.size()); }
    const GoLevelsNumber* Chapter(int chapter) const;
    const GoLeveOne* Section(int chapter, int section) const;
    const SpeakAiAndPlayer* Node(int chapter, int section, int node) const;

    static void Reflect(Engine::TypeBuilder<PlayerNumberConfig>& t) {
        t.Field("AiID", &PlayerNumberConfig::AiID)
            .Field("tmpAiKey", &PlayerNumberConfig::tmpAiKey)
            .Field("tmpAiHandSpr", &PlayerNumberConfig::tmpAiHandSpr)
            .Field("tmpAllLeves", &PlayerNumberConfig::tmpAllLeves)
            .Field("tmpAiName", &PlayerNumberConfig::tmpAiName)
            .Field("tmpCanShow", &PlayerNumberConfig::tmpCanShow);
    }
};
