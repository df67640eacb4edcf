/*
 * Times the item changes of a play unit and hands over each item once.
 */
#include "OrinBasic/AD/OrinAD/PlayUnit.h"

#include "OrinBasic/AD/OrinAD/OrinAD.h"
#include "engine/core/Time.h"

namespace OrinBasic::AD::OrinAD {

void PlayUnit::Init(OrinAD* mgr_, std::vector<std::shared_ptr<OrinADItemStruct>> playlist_,
                    float dur_) {
    mgr = mgr_;
    playlist = std::move(playlist_);
    dur = dur_;
}

void PlayUnit::OnUpdate() {
    if (!playing) return;
    const double now = Engine::Time::time();
    if (now > timer) {
        // The timer starts at 0, so the first playing update after time 0 picks an item at once.
        // With dur 5, a change at 12 allows the next after 17.
        timer = now + dur;
        NextItem();
        if (curitem && !curitem->texture && mgr) mgr->DownImg(curitem->ImgUrl());
    }
    if (curitem && curitem->texture) {
        // Cleared before the call, which may close the unit or change its items.
        std::shared_ptr<OrinADItemStruct> item = std::move(curitem);
        if (OnPlay) OnPlay(item.get());
    }
}

}  // namespace OrinBasic::AD::OrinAD
