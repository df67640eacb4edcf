// Delay cells, cooldowns and countdowns on a world's virtual clock.
#include <iostream>
#include <string>

#include "OrinBasic/Common/CDMgr.h"
#include "OrinBasic/Common/Delay.h"
#include "OrinBasic/Common/Timer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace OrinBasic::Common;

int main() {
    Engine::World world;  // virtual clock: Step moves time by exactly one frame

    Delay::Timer(0.5f).OnComplete([] { std::cout << "delay: half a second passed\n"; });
    Delay::Framer(2).OnUpdate([] { std::cout << "delay: frame\n"; }).OnComplete([] {
        std::cout << "delay: two frames done\n";
    });

    CDMgr::Instance()->OnCDOver +=
        [](const std::string& key) { std::cout << "cooldown over: " << key << "\n"; };
    CDMgr::SetCD("fireball", 1.0f);

    Timer countdown("start");
    countdown.OnSecond = [](int32_t left) { std::cout << "countdown: " << left << "\n"; };
    countdown.OnOver = [] { std::cout << "countdown: go!\n"; };
    countdown.SetTime(2.0f);

    for (int frame = 0; frame < 10; ++frame) {
        world.Step(0.25f);
        Timer::Update();  // timers are advanced by their owner, once per frame
        if (frame == 1)
            std::cout << "fireball ready in " << CDMgr::LeftTime("fireball") << " s ("
                      << CDMgr::Percent("fireball") * 100 << "% left)\n";
    }
    return CDMgr::HaveCD("fireball") ? 1 : 0;
}
