#pragma once
// The `ui.text_scale` setting (1.0 to 2.0, default 1.0): how large every text of the game is
// drawn (Engine::TextScale). Screens whose boxes have fixed sizes read Factor() to grow them.
#include <string_view>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

class TextSize {
public:
    static constexpr std::string_view kSetting = "ui.text_scale";

    // The factor the current world's texts are drawn at.
    static float Factor();
    // Grows a list item of fixed height for the text scale: each child that carries text and is
    // pinned to the item's top or bottom edge grows by the factor, at the same distance from
    // that edge, and the item by what they grew together. Children centred on the item (an
    // avatar) stay where they are. `from` is the factor the item is laid out for now (1 for a
    // fresh template), so an item already grown follows a later change of the text size.
    static void GrowListItem(Engine::GameObject& item, float from = 1.0f);
    // Hands the setting to the world's text scale; called every frame, so a change applies at
    // once (it only lays the texts out again when the value changed).
    static void Apply(Engine::World& world);
};
