/*
 * Counts down against game time for timers registered with the world that is current when they are
 * made. SetTime arms a timer by fixing its end time, and Update steps the armed ones, firing
 * OnSecond when the rounded-up seconds change and OnOver at the end. The list and its timers point
 * at each other, so whichever side goes first must clear the other's pointer.
 */
#include "OrinBasic/Common/Timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace OrinBasic::Common {

Timer::List::~List() {
    for (Timer* timer : list)
        timer->owner_ = nullptr;
}

void Timer::List::Remove(Timer* timer) {
    auto it = std::find(list.begin(), list.end(), timer);
    if (it != list.end()) list.erase(it);
    timer->owner_ = nullptr;
}

Timer::Timer(std::string key) : m_key(std::move(key)) {
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Log::Error("Timer '" + m_key + "': no world is current; it will never run");
        return;
    }
    owner_ = &world->Service<List>();
    owner_->list.push_back(this);
}

Timer::~Timer() {
    Dispose();
}

void Timer::Dispose() {
    if (owner_) owner_->Remove(this);
}

void Timer::SetTime(float t) {
    targetTime = Engine::Time::time() + t;
    isOver = false;
}

void Timer::Step(double now) {
    const double remaining = targetTime - now;
    // Rounded up and held at zero: 2.5 left reports 3, 1.2 reports 2, and -0.1 reports 0.
    const int32_t seconds = remaining < 0 ? 0 : static_cast<int32_t>(std::ceil(remaining));
    if (seconds != curSecond) {
        curSecond = seconds;
        OnSecond(seconds);
    }
    if (now >= targetTime) {
        // Set before OnOver runs, so a SetTime made inside the callback rearms the timer.
        isOver = true;
        OnOver();
    }
}

void Timer::Update() {
    Engine::World* world = Engine::World::Current();
    List* list = world ? world->FindService<List>() : nullptr;
    if (!list) return;
    const double now = Engine::Time::time();
    // By position, re-reading the length: a callback may dispose of timers or make new ones.
    for (size_t i = 0; i < list->list.size(); ++i) {
        Timer* timer = list->list[i];
        if (!timer->isOver) timer->Step(now);
    }
}

void Timer::ClearAll() {
    Engine::World* world = Engine::World::Current();
    List* list = world ? world->FindService<List>() : nullptr;
    if (!list) return;
    for (Timer* timer : list->list)
        timer->owner_ = nullptr;
    list->list.clear();
}

}  // namespace OrinBasic::Common
