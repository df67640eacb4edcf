#pragma once
// The layers of the UI manager. The values are not consecutive; each layer has a container under
// the canvas's "Main" object, placed at z = 200 - 100 x (its index in ascending value order), and
// the layers from SceneUI up draw with an order of their own.
#include <array>
#include <cstdint>

#include "engine/core/Reflection.h"

namespace OrinBasic::UI {

enum class UIType : int32_t {
    HUDUI = 0,
    SceneBack = 1,
    SceneUI = 2,
    WindowUI = 100,
    WarningUI = 200,
    BannerUI = 300,
    LoadingUI = 400,
    DisplayUI = 500,
    TopUI = 600,
};

struct UILayerName {
    UIType type;
    const char* name;  // the member's name, also the name of its container object
};

// The nine layers in ascending value order; a layer's index here fixes its container's z.
inline constexpr std::array<UILayerName, 9> kUILayers = {{
    {UIType::HUDUI, "HUDUI"},
    {UIType::SceneBack, "SceneBack"},
    {UIType::SceneUI, "SceneUI"},
    {UIType::WindowUI, "WindowUI"},
    {UIType::WarningUI, "WarningUI"},
    {UIType::BannerUI, "BannerUI"},
    {UIType::LoadingUI, "LoadingUI"},
    {UIType::DisplayUI, "DisplayUI"},
    {UIType::TopUI, "TopUI"},
}};

inline void ReflectEnum(Engine::TypeBuilder<UIType>& t, UIType*) {
    t.Name("UIType");
    for (const UILayerName& layer : kUILayers)
        t.Member(layer.name, static_cast<int64_t>(layer.type));
}

}  // namespace OrinBasic::UI
