/*
 * Decides which unit a rule plays and when. The constructor hooks each unit's load and result
 * callbacks; Load opens a round, the first success settles cur, and Play uses cur once the
 * cooldown is over.
 */
#include "OrinBasic/AD/ADRule.h"

#include "OrinBasic/AD/ADOuterwear.h"
#include "engine/core/Time.h"

namespace OrinBasic::AD {

ADRule::ADRule(ADCenter* center, int id, std::vector<ADOuterwear*> ads, float playDur)
    : adcenter(center), Id(id), Ads(std::move(ads)), PlayDur(playDur) {
    for (ADOuterwear* unit : Ads) {
        if (!unit || !unit->ADPlayer) continue;
        Hook hook{unit,
                  [this, unit](ADBase*, const std::string& error) { OnUnitLoad(unit, error); },
                  [this, unit](const std::string& error) { OnUnitResult(unit, error); }};
        unit->ADPlayer->OnLoadOverCall.Add(hook.load);
        unit->ADPlayer->OnResult.Add(hook.result);
        hooks_.push_back(std::move(hook));
    }
}

ADRule::~ADRule() {
    Clear();
}

void ADRule::Clear() {
    for (Hook& hook : hooks_) {
        if (!hook.unit->ADPlayer) continue;
        hook.unit->ADPlayer->OnLoadOverCall.Remove(hook.load);
        hook.unit->ADPlayer->OnResult.Remove(hook.result);
    }
    hooks_.clear();
    Ads.clear();
    cur = nullptr;
    isPlaying = false;
    // With loaded true, OnUnitLoad ignores answers until the next Load.
    loaded = true;
    loadcount = 0;
}

void ADRule::Load() {
    loaded = false;
    cur = nullptr;
    loadcount = 0;
    // Every unit is asked, also after one that had loaded already has answered at once: the
    // others start loading for the next play.
    std::vector<ADOuterwear*> units = Ads;
    for (ADOuterwear* unit : units)
        if (unit->ADPlayer) unit->ADPlayer->Load();
}

void ADRule::OnUnitLoad(ADOuterwear* unit, const std::string& error) {
    if (loaded) return;
    ++loadcount;
    if (error.empty()) {
        EndLoad(unit, {});
        return;
    }
    // A failure is reported only when all have failed: with three units, the third error ends the
    // round and is the one passed on.
    if (loadcount >= static_cast<int>(Ads.size())) EndLoad(nullptr, error);
}

void ADRule::EndLoad(ADOuterwear* chosen, const std::string& error) {
    cur = chosen;
    loaded = true;
    if (OnLoadResult) OnLoadResult(Id, error);
}

void ADRule::Play() {
    const double now = Engine::Time::realtimeSinceStartup();
    std::string error;
    // With PlayDur 30, a play at 100 sets nextPlayTime to 130: 129 is refused, 130 is allowed.
    if (now < nextPlayTime) {
        error = "ADRule In CD";
    } else if (!cur || !cur->CanPlay()) {
        // Also when the chosen unit was played since by another rule that shares it: it has no
        // advert left, and the play would report nothing.
        cur = nullptr;
        error = "ADRule no load";
    } else {
        // Set before the unit plays, because OnUnitResult drops a result that comes while
        // isPlaying is false.
        isPlaying = true;
        nextPlayTime = now + PlayDur;
        cur->Play();
        return;
    }
    if (OnPlayResult) OnPlayResult(Id, error);
}

void ADRule::OnUnitResult(ADOuterwear* unit, const std::string& error) {
    if (cur != unit) return;
    if (!isPlaying) {
        cur = nullptr;
        return;
    }
    // A unit still playing after its result stays current, so its later results are passed on too.
    if (!unit->IsPlaying()) {
        cur = nullptr;
        isPlaying = false;
    }
    if (OnPlayResult) OnPlayResult(Id, error);
}

void ADRule::Close() {
    // The unit closes while cur and isPlaying still stand, so a result sent during the close is
    // reported.
    if (cur) cur->Close();
    cur = nullptr;
    isPlaying = false;
}

ADOuterwear* ADRule::GetCanUse() const {
    for (ADOuterwear* unit : Ads)
        if (unit->CanPlay()) return unit;
    return nullptr;
}

}  // namespace OrinBasic::AD
