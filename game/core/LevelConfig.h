#pragma once
// The profile card of one character ("Config/AiShowLook/PlayerShow_" + character id). Pictures
// are resource paths under the content root.
#include <string>

#include "engine/core/Reflection.h"

struct LevelConfig {
    std::string Name;           // display name (profile card, friend-request card, friend list)
    std::string AIhand;         // avatar
    std::string AIbeijingmohu;  // blurred background, shown until the profile is unlocked
    std::string AIbeijing;      // background after unlocking
    std::string AIbeijingBig;   // large picture after unlocking
    std::string AIxingge;       // personality picture after unlocking
    int AINianLing = 0;         // age
    std::string AIdongxi;       // belongings picture after unlocking
    std::string AIxingbie;      // gender picture, always shown
    std::string ZHANGHAO;       // account number, shown in parentheses

    static void Reflect(Engine::TypeBuilder<LevelConfig>& t) {
        t.Field("Name", &LevelConfig::Name)
            .Field("AIhand", &LevelConfig::AIhand)
            .Field("AIbeijingmohu", &LevelConfig::AIbeijingmohu)
            .Field("AIbeijing", &LevelConfig::AIbeijing)
            .Field("AIbeijingBig", &LevelConfig::AIbeijingBig)
            .Field("AIxingge", &LevelConfig::AIxingge)
            .Field("AINianLing", &LevelConfig::AINianLing)
            .Field("AIdongxi", &LevelConfig::AIdongxi)
            .Field("AIxingbie", &LevelConfig::AIxingbie)
            .Field("ZHANGHAO", &LevelConfig::ZHANGHAO);
    }
};
