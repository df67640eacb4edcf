#pragma once
// A sample of the dispatcher's four kinds of call, for programmers reusing it (the game does not
// use it): when it starts it takes the dispatcher; SendEvent() then sends a named event, a named
// value, a purchase and an event with parameters to every adapter, and the same name once to
// the adapters of service 1 and once to those of services 2 and 4.
#include "InformationCollection/ICMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace InformationCollection {

class Demo : public Engine::Component {
public:
    Demo() = default;
    std::string_view TypeName() const override { return "Demo"; }

    Engine::Ref<ICMgr> icMgr;

    void SendEvent();

protected:
    void Start() override;
};

}  // namespace InformationCollection
