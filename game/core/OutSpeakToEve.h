#pragma once
// The kind of a script node. It selects the payload that is read, the delivery on the
// character's side and the replies on the player's side. Content may name a kind by its number
// or by its member name ("文字").
#include <cstdint>

#include "engine/core/Reflection.h"

enum class OutSpeakToEve : int32_t {
    图片 = 0,                  // picture: GoOutSpr
    文字 = 1,                  // text: GoOutStr
    回指 = 2,                  // point back: tmpBackLinkToUi
    添加好友 = 3,              // friend request: tmpAddPlayerUI
    强制触发 = 4,              // forced trigger: tmpCompelPlayerAi
    提醒性非强制触发提醒 = 5,  // reminder: tmpOptionalPlayerAi
    断点 = 6,                  // breakpoint: the script stops here
    无回复 = 7,                // no reply: the chapter ends (DontGo)
    特殊图片回复 = 8,          // special picture: tmpSpecialImageToSpeak
};

inline void ReflectEnum(Engine::TypeBuilder<OutSpeakToEve>& t, OutSpeakToEve*) {
    t.Name("OutSpeakToEve")
        .Member("图片", 0)
        .Member("文字", 1)
        .Member("回指", 2)
        .Member("添加好友", 3)
        .Member("强制触发", 4)
        .Member("提醒性非强制触发提醒", 5)
        .Member("断点", 6)
        .Member("无回复", 7)
        .Member("特殊图片回复", 8);
}
