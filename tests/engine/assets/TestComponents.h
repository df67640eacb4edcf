#pragma once
// Components the asset tests build templates from. They record their lifecycle calls, and what
// their references held when Awake ran, in Events().
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Reflection.h"

namespace AssetsTest {

std::vector<std::string>& Events();

enum class Mode { Quiet = 0, Loud = 2 };
inline void ReflectEnum(Engine::TypeBuilder<Mode>& t, Mode*) {
    t.Member("Quiet", 0).Member("Loud", 2);
}

class Label : public Engine::Component {
public:
    std::string text;
    int32_t size = 10;
    Engine::Color color;
    Mode mode = Mode::Quiet;

    std::string_view TypeName() const override { return "Label"; }
    static void Reflect(Engine::TypeBuilder<Label>& t) {
        t.Field("text", &Label::text)
            .Field("size", &Label::size)
            .Field("color", &Label::color)
            .Field("mode", &Label::mode);
    }

protected:
    void Awake() override { Events().push_back("Awake " + gameObject()->name()); }
    void OnEnable() override { Events().push_back("OnEnable " + gameObject()->name()); }
    void Start() override { Events().push_back("Start " + gameObject()->name()); }
};

// A second class, so that a path can pick one of two components on an object.
class Badge : public Engine::Component {
public:
    int32_t count = 0;
    std::string_view TypeName() const override { return "Badge"; }
    static void Reflect(Engine::TypeBuilder<Badge>& t) { t.Field("count", &Badge::count); }
};

class PanelBase : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Body;
    static void Reflect(Engine::TypeBuilder<PanelBase>& t) { t.Field("Body", &PanelBase::Body); }
};

class Panel : public PanelBase {
public:
    Engine::Ref<Label> One;
    Engine::Ref<Engine::Component> Any;
    Engine::Ref<Badge> Count;
    Engine::Ref<Engine::RectTransform> Frame;
    std::vector<Engine::Ref<Label>> Items;
    float Speed = 1;

    std::string_view TypeName() const override { return "Panel"; }
    static void Reflect(Engine::TypeBuilder<Panel>& t) {
        t.Base<PanelBase>()
            .Field("One", &Panel::One)
            .Field("Any", &Panel::Any)
            .Field("Count", &Panel::Count)
            .Field("Frame", &Panel::Frame)
            .Field("Items", &Panel::Items)
            .Field("Speed", &Panel::Speed);
    }

protected:
    void Awake() override {
        Events().push_back("Awake " + gameObject()->name() +
                           " One=" + (One ? One->gameObject()->name() + ":" + One->text : "null") +
                           " Body=" + (Body ? Body->name() : "null"));
    }
    void OnEnable() override { Events().push_back("OnEnable " + gameObject()->name()); }
};

// A class without a field table.
class Marker : public Engine::Component {
public:
    std::string_view TypeName() const override { return "Marker"; }
};

// Opens a screen when it wakes, as a game's bootstrap does: instantiates the template `open` as a
// scene root from its Awake.
class Opener : public Engine::Component {
public:
    std::string open;
    std::string_view TypeName() const override { return "Opener"; }
    static void Reflect(Engine::TypeBuilder<Opener>& t) { t.Field("open", &Opener::open); }

protected:
    void Awake() override;
};

// Registers the classes above (the tests' own registration function).
void RegisterTestComponents();

}  // namespace AssetsTest
