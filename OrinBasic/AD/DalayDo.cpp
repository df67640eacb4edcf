#include "OrinBasic/AD/DalayDo.h"

#include "engine/core/Time.h"

namespace OrinBasic::AD {

void DalayDo::DoSecond(float s, std::function<void()> a) {
    DoItem item;
    item.type = 1;
    item.OnDo = std::move(a);
    item.float0 = static_cast<float>(Engine::Time::time()) + s;
    items.push_back(std::move(item));
}

void DalayDo::DoFrame(int f, std::function<void()> a) {
    DoItem item;
    item.type = 0;
    item.OnDo = std::move(a);
    item.int1 = f;
    items.push_back(std::move(item));
}

void DalayDo::OnUpdata() {
    const float now = static_cast<float>(Engine::Time::time());
    // The walk is over the items as they were: an action may queue more, or reach this list
    // through its unit, so the due ones are taken out before any of them runs.
    std::vector<DoItem> due;
    std::vector<DoItem> kept;
    for (DoItem& item : items) {
        bool ready;
        if (item.type == 0)
            ready = ++item.int0 >= item.int1;
        else
            ready = now > item.float0;
        (ready ? due : kept).push_back(std::move(item));
    }
    items = std::move(kept);
    for (DoItem& item : due)
        if (item.OnDo) item.OnDo();
}

}  // namespace OrinBasic::AD
