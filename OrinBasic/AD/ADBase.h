#pragma once
// One advert unit of one network: loads, plays, gives up a load after LoadOutTime seconds,
// fetches the next advert half a second after one closes, and reports. A network plugs in by
// deriving a unit class per kind from the kind classes (ADRewardedVideo ...) and implementing
// __LoadInner and __PlayInner; its notifications come back through OnLoadOver, OnShow, OnClose
// and OnShowFail, from any thread: results reach OnResult on the main thread (through the
// world's MSynchronizationContext).
//
// Units are shared: the manager owns them, the center's wrappers and posted results hold them
// too, so a result that arrives after the unit was unloaded finds it still there.
#include <memory>
#include <string>

#include "OrinBasic/AD/ADConfig.h"
#include "OrinBasic/AD/ADType.h"
#include "OrinBasic/AD/DalayDo.h"
#include "engine/core/Delegate.h"

namespace OrinBasic::AD {

class ADMgr;
class MSynchronizationContext;

enum class LoadStateTypt { NoFile = 0, Loading = 1, LoadOver = 2 };
enum class PlayStateTypt { NoPlay = 0, Playing = 1 };

class ADBase : public std::enable_shared_from_this<ADBase> {
public:
    static constexpr float LoadOutTime = 600;

    virtual ~ADBase() = default;

    std::unique_ptr<DalayDo> dalaydo;
    // Every listener hears every result; the center's rules check that the unit is theirs.
    Engine::Action<const std::string&> OnResult;
    Engine::Action<ADBase*, const std::string&> OnLoadOverCall;
    ADMgr* m_mgr = nullptr;
    ADConfig::ADStruct* m_cfg = nullptr;
    LoadStateTypt loadstate = LoadStateTypt::NoFile;
    PlayStateTypt playstate = PlayStateTypt::NoPlay;
    float loadTimer = 0;
    OrinBasic::AD::ADType ADType = OrinBasic::AD::ADType::None;
    bool __clear = false;

    bool CanPlay() const { return loadstate == LoadStateTypt::LoadOver; }
    bool IsPlaying() const { return playstate == PlayStateTypt::Playing; }
    const std::string& Id() const;

    virtual void __OnLoad();
    virtual void __OnUpdate();
    virtual void __OnUnLoad();

    void Load();
    virtual void Play();
    // Marks the unit for unloading: the next manager update lets go of it.
    void Unload() { __clear = true; }
    void Init(OrinBasic::AD::ADType type) { ADType = type; }

    // The network's notifications; protected in spirit (a network's unit calls them), public so
    // that a network's callback objects can reach them.
    virtual void OnLoadOver(const std::string& error);
    virtual void OnClose();
    virtual void OnShow() {}
    virtual void OnShowFail(const std::string& error);

protected:
    virtual void __OnLoadBefore() {}
    virtual void __LoadInner() = 0;
    virtual void __PlayInner() = 0;
    // Reports state 3 when `error` is empty, then hands `error` to OnResult on the main thread.
    void __SendResult(const std::string& error);

private:
    friend class ADMgr;
    // The manager lets go of the unit: it keeps its id and no longer points into the manager
    // or its unit list, which may go before a late notification of the network comes in.
    void DetachFromMgr();

    MSynchronizationContext* context_ = nullptr;
    std::string detachedId_;
};

}  // namespace OrinBasic::AD
