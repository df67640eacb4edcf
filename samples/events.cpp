// Named notifications: listeners register under a name, a call runs them in order, and a
// listener tied to a scene object goes away with the object.
#include <iostream>

#include "OrinBasic/Common/EventMgr.h"
#include "OrinBasic/Common/EventMgrEXFun.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using OrinBasic::Common::EventHandle;
using OrinBasic::Common::EventMgr;
using OrinBasic::Common::EventMgrEXFun;

int main() {
    Engine::World world;
    EventMgr::Init();

    EventHandle& score = EventMgr::Regist("LevelUp").OnDo([] { std::cout << "score: +100\n"; });
    Engine::GameObject* banner = world.CreateGameObject("Banner");
    EventMgrEXFun::EventRegist(banner, "LevelUp").OnDo([] { std::cout << "banner: level up!\n"; });

    EventMgr::Call("LevelUp");  // both listeners

    world.DestroyImmediate(banner);  // its registration is released with it
    EventMgr::Call("LevelUp");       // only the score

    score.Release();            // do not use `score` after this: the handle is recycled
    EventMgr::Call("LevelUp");  // nobody
    return 0;
}
