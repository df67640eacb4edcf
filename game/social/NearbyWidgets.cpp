/*
 * Reads numbers out of object names by cutting out the text between the first and second
 * underscore and passing it to SaveText::ParseInt.
 */
#include "game/social/NearbyWidgets.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/SaveText.h"

namespace NearbyWidgets {

std::optional<int> NameNumber(std::string_view name) {
    const size_t at = name.find('_');
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = name.substr(at + 1);
    // Without a second "_" find returns npos, and substr then keeps the whole rest.
    rest = rest.substr(0, rest.find('_'));
    // ParseInt drops fractions, so without the dot check "Place_4.5" would count as 4.
    if (rest.empty() || rest.find('.') != std::string_view::npos) return std::nullopt;
    return SaveText::ParseInt(rest);
}

std::optional<int> NumberOf(const Engine::Component* widget) {
    if (!widget || !widget->gameObject()) return std::nullopt;
    return NameNumber(widget->gameObject()->name());
}

}  // namespace NearbyWidgets
