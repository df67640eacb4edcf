#pragma once
// The center's handle on one unit of the rule file: its number in the file, the unit and its
// manager. One kind per unit kind (ADOuterwear_RewardedVideo ...); banners and natives close
// through their unit, natives draw into the center's Data_Transform.
#include <memory>
#include <string>

#include "OrinBasic/AD/ADBase.h"
#include "OrinBasic/AD/ADType.h"

namespace OrinBasic::AD {

class ADCenter;
class ADMgr;

class ADOuterwear {
public:
    virtual ~ADOuterwear() = default;

    int Id = 0;
    ADCenter* adcenter = nullptr;
    ADMgr* admgr = nullptr;
    std::shared_ptr<ADBase> ADPlayer;

    const std::string& ADId() const;
    OrinBasic::AD::ADType ADType() const;
    bool IsPlaying() const { return ADPlayer && ADPlayer->IsPlaying(); }
    bool CanPlay() const { return ADPlayer && ADPlayer->CanPlay(); }

    virtual void Init(std::shared_ptr<ADBase> ad) { ADPlayer = std::move(ad); }
    virtual void Play() {
        if (ADPlayer) ADPlayer->Play();
    }
    virtual void Close() {}
    virtual void OnUnload() {
        if (ADPlayer) ADPlayer->Unload();
    }
};

class ADOuterwear_RewardedVideo final : public ADOuterwear {};
class ADOuterwear_InterstitialVideo final : public ADOuterwear {};
class ADOuterwear_Interstitial final : public ADOuterwear {};

class ADOuterwear_Banner final : public ADOuterwear {
public:
    void Close() override {
        if (ADPlayer) ADPlayer->OnClose();
    }
};

class ADOuterwear_Native final : public ADOuterwear {
public:
    void Play() override;
    void Close() override {
        if (ADPlayer) ADPlayer->OnClose();
    }
};

// The wrapper for a unit kind; null for None.
std::unique_ptr<ADOuterwear> MakeOuterwear(OrinBasic::AD::ADType type);

}  // namespace OrinBasic::AD
