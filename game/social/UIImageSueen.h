#pragma once
// One row of the photo album ("UI/UIToXiaoXi/ImageSueen"): four cells side by side.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class UI_ImageShowDowSune;

class UIImageSueen : public Engine::Component {
public:
    // The row's cells, in order.
    std::vector<Engine::Ref<UI_ImageShowDowSune>> allMySueen;

    std::string_view TypeName() const override { return "UIImageSueen"; }

    static void Reflect(Engine::TypeBuilder<UIImageSueen>& t);
};
