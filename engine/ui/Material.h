#pragma once
// The drawing parameters of an image, by name. The one the canvas understands is "_BlurSize": a
// blur radius in picture pixels (0 or absent: the picture is drawn sharp). An image without
// parameters draws plainly.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace Engine {

struct Material {
    std::string name;
    std::map<std::string, float> floats;

    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    float GetFloat(std::string_view property, float fallback = 0) const {
        auto it = floats.find(std::string(property));
        return it == floats.end() ? fallback : it->second;
    }
    bool HasProperty(std::string_view property) const {
        return floats.count(std::string(property)) != 0;
    }
    bool Empty() const { return floats.empty(); }

    static void Reflect(TypeBuilder<Material>& t) {
        t.Name("Material").Field("name", &Material::name).Field("floats", &Material::floats);
    }
};

}  // namespace Engine
