/*
 * Moves a unit through its load states: Load takes it from NoFile to Loading, OnLoadOver to
 * LoadOver or back, and Play uses the advert up. __OnLoad must run first, since it makes the timer
 * and the posting context. Listeners hear loads through OnLoadOverCall and shows through OnResult.
 */
#include "OrinBasic/AD/ADBase.h"

#include "OrinBasic/AD/ADMgr.h"
#include "OrinBasic/AD/MSynchronizationContext.h"
#include "engine/core/Time.h"

namespace OrinBasic::AD {
namespace {

float Now() {
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

}  // namespace

const std::string& ADBase::Id() const {
    static const std::string none;
    return m_cfg ? m_cfg->adUnitId : detachedId_.empty() ? none : detachedId_;
}

void ADBase::DetachFromMgr() {
    // Copied before m_cfg is dropped, so Id() still answers for a detached unit.
    if (m_cfg) detachedId_ = m_cfg->adUnitId;
    m_cfg = nullptr;
    m_mgr = nullptr;
}

void ADBase::__OnLoad() {
    // Made here, on the main thread: results posted from a network's thread go to this world.
    context_ = &MSynchronizationContext::Instance();
    dalaydo = std::make_unique<DalayDo>();
    __OnLoadBefore();
    Load();
}

void ADBase::__OnUpdate() {
    if (dalaydo) dalaydo->OnUpdata();
    if (loadstate == LoadStateTypt::Loading && Now() > loadTimer) {
        // A load the network never answered: it counts as failed, so whoever waits for it
        // hears an answer, and the next Load starts anew.
        OnLoadOver("load time out");
    }
}

void ADBase::__OnUnLoad() {
    if (m_cfg) m_cfg->used = false;
}

void ADBase::Load() {
    switch (loadstate) {
        case LoadStateTypt::NoFile:
            // Set before the network is called, so an answer given inside __LoadInner is not
            // overwritten.
            loadstate = LoadStateTypt::Loading;
            __LoadInner();
            if (m_mgr) m_mgr->SendStatistic(0, ADType, Id());
            loadTimer = Now() + LoadOutTime;
            break;
        case LoadStateTypt::LoadOver:
            // An advert already waiting is reported again at once, so the caller gets an answer
            // without a new request.
            OnLoadOverCall.Invoke(this, {});
            break;
        case LoadStateTypt::Loading:
            break;
    }
}

void ADBase::Play() {
    if (loadstate != LoadStateTypt::LoadOver) return;
    // One load serves one showing: a second Play returns early until another load succeeds.
    loadstate = LoadStateTypt::NoFile;
    playstate = PlayStateTypt::Playing;
    __PlayInner();
    if (m_mgr) m_mgr->SendStatistic(2, ADType, Id());
}

void ADBase::OnLoadOver(const std::string& error) {
    if (error.empty()) {
        loadstate = LoadStateTypt::LoadOver;
        if (m_mgr) m_mgr->SendStatistic(1, ADType, Id());
    } else {
        loadstate = LoadStateTypt::NoFile;
    }
    // A replacement loaded during a showing changes the state but is not announced to the
    // listeners.
    if (IsPlaying()) return;
    OnLoadOverCall.Invoke(this, error);
}

void ADBase::OnClose() {
    playstate = PlayStateTypt::NoPlay;
    if (dalaydo)
        dalaydo->DoSecond(0.5f, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->Load();
        });
}

void ADBase::OnShowFail(const std::string& error) {
    playstate = PlayStateTypt::NoPlay;
    __SendResult(error.empty() ? "ShowFail" : error);
}

void ADBase::__SendResult(const std::string& error) {
    if (error.empty() && m_mgr) m_mgr->SendStatistic(3, ADType, Id());
    // The weak pointer lets the unit go while the result waits; the result is then dropped.
    auto deliver = [weak = weak_from_this(), error](void*) {
        if (auto self = weak.lock()) self->OnResult.Invoke(error);
    };
    // Before __OnLoad there is no context, and the result is delivered directly on the calling
    // thread.
    if (context_)
        context_->Post(deliver, nullptr);
    else
        deliver(nullptr);
}

}  // namespace OrinBasic::AD
