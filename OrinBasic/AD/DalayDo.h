#pragma once
// Delayed actions of one ad unit: after some seconds of game time, or on the n-th update.
#include <functional>
#include <vector>

namespace OrinBasic::AD {

class DalayDo {
public:
    struct DoItem {
        int type = 0;  // 0 counts updates, 1 counts seconds
        std::function<void()> OnDo;
        float float0 = 0;  // due game time (type 1)
        int int0 = 0;      // updates counted (type 0)
        int int1 = 0;      // updates to wait (type 0)
    };

    // Runs `a` once the game time is past now + `s`.
    void DoSecond(float s, std::function<void()> a);
    // Runs `a` on the `f`-th call of OnUpdata (1: the next one).
    void DoFrame(int f, std::function<void()> a);
    // Runs every due action, in the order they were queued, and forgets it. Actions queued by an
    // action run wait for a later call.
    void OnUpdata();

    size_t pending() const { return items.size(); }

private:
    std::vector<DoItem> items;
};

}  // namespace OrinBasic::AD
