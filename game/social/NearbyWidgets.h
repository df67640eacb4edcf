#pragma once
// Small helpers of the nearby map, the place screen and the album.
#include <optional>
#include <string_view>

namespace Engine {
class Component;
}

namespace NearbyWidgets {

// The number that follows the first "_" of an object's name ("Place_4" carries 4, "Slot_7_a"
// carries 7); none when the name has no "_" or no decimal number after it. The map matches its
// place pictures, labels and hand marks by it, the place screen its person slots.
std::optional<int> NameNumber(std::string_view name);
// NameNumber of the widget's object; none for an empty widget.
std::optional<int> NumberOf(const Engine::Component* widget);

}  // namespace NearbyWidgets
