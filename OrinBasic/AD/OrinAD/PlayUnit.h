#pragma once
// The rotation of the adverts of one position: every `dur` seconds of game time it moves to the
// next item (NextItem, by kind), starts that item's picture download if needed, and hands the
// item to OnPlay in the first frame its picture is there. An item whose picture arrives after
// the next change is skipped. A unit plays once Play is called and is dropped by its OrinAD
// after Close.
#include <functional>
#include <memory>
#include <vector>

#include "OrinBasic/AD/OrinAD/OrinADItemStruct.h"

namespace OrinBasic::AD::OrinAD {

class OrinAD;

class PlayUnit {
public:
    virtual ~PlayUnit() = default;

    void Init(OrinAD* mgr, std::vector<std::shared_ptr<OrinADItemStruct>> playlist, float dur);
    void OnUpdate();
    void Play() { playing = true; }
    void Close() { closed = true; }

    std::function<void(OrinADItemStruct*)> OnPlay;
    OrinAD* mgr = nullptr;
    float dur = 0;
    std::vector<std::shared_ptr<OrinADItemStruct>> playlist;
    std::shared_ptr<OrinADItemStruct> curitem;
    bool playing = false;
    bool closed = false;
    double timer = 0;

protected:
    virtual void NextItem() = 0;
};

}  // namespace OrinBasic::AD::OrinAD
