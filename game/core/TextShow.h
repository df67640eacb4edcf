#pragma once
// A label with fixed text: when it is created it sets the Text on its object to two lines of
// digits, and does nothing else.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class TextShow : public Engine::Component {
public:
    static constexpr const char* kText = "32132132132132\n5614561431";

    TextShow() = default;
    std::string_view TypeName() const override { return "TextShow"; }

    static void Reflect(Engine::TypeBuilder<TextShow>& t) { t.Name("TextShow"); }

protected:
    void Awake() override;
};
