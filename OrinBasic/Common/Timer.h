#pragma once
// A countdown against game time that reports each change of the remaining whole seconds and the
// end:
//
//   Timer timer("bonus");
//   timer.OnSecond = [](int32_t left) { ... };   // 3, 2, 1, then 0 with the end
//   timer.OnOver = [] { ... };
//   timer.SetTime(2.5f);
//   ... once per frame: Timer::Update();
//
// The timers of a world are listed by the world (in creation order); Update advances the current
// world's. A timer leaves the list by Dispose, when it is destroyed, or by ClearAll; a timer that
// outlives its world is simply no longer advanced.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {

class Timer {
public:
    // The timers of one world.
    class List final : public Engine::WorldService {
    public:
        explicit List(Engine::World&) {}
        ~List() override;
        size_t Count() const { return list.size(); }

    private:
        friend class Timer;
        void Remove(Timer* timer);
        std::vector<Timer*> list;
    };

    explicit Timer(std::string key = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Engine::Delegate<void()> OnOver;
    Engine::Delegate<void(int32_t)> OnSecond;

    const std::string& key() const { return m_key; }
    bool IsOver() const { return isOver; }
    void SetTime(float t);
    void Dispose();

    static void Update();
    static void ClearAll();

private:
    void Step(double now);

    List* owner_ = nullptr;
    std::string m_key;
    double targetTime = 0;
    bool isOver = true;
    int32_t curSecond = -1;
};

}  // namespace OrinBasic::Common
