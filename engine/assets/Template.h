#pragma once
// The parsed form of a template file (the format is described in Templates.h). Parsing checks
// the structure (member kinds, rect values) and logs each problem once; component classes and
// their properties are checked when the template is first instantiated, where the objects they
// refer to exist. A Template is immutable once parsed and shared by every instance.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace Engine {

class RectTransform;
struct TemplatePlan;

// The rect members a template may set; `members` says which ones it does.
struct TemplateRect {
    enum Member : uint32_t {
        AnchorMin = 1 << 0,
        AnchorMax = 1 << 1,
        Pivot = 1 << 2,
        SizeDelta = 1 << 3,
        AnchoredPosition = 1 << 4,
        LocalScale = 1 << 5,
        OffsetMin = 1 << 6,
        OffsetMax = 1 << 7,
        AnchoredPositionZ = 1 << 8,  // the file gave a z; otherwise z is left as it is
    };
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector3 anchoredPosition{};
    Vector3 localScale{1, 1, 1};
    Vector2 offsetMin{};
    Vector2 offsetMax{};
    uint32_t members = 0;

    // Sets the members present, in the order above: offsets last, so they adjust the rest.
    void ApplyTo(RectTransform& rect) const;

    static void Reflect(TypeBuilder<TemplateRect>& t);
};

struct TemplateComponent {
    std::string type;             // registered class name
    std::optional<bool> enabled;  // unset: as the class constructs it
    nlohmann::json properties;    // an object (possibly empty), read through the field table
};

// Properties set on a component of an object found by path after the whole tree is built.
struct TemplateOverride {
    std::string path;  // relative to the root of the file that contains the override
    std::string type;  // registered class name (or a component's TypeName())
    nlohmann::json properties;
};

struct TemplateNode {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    TemplateRect rect;
    std::string nested;  // normalised path of a nested template; empty for a plain object
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::vector<TemplateOverride> overrides;
};

class Template {
public:
    // Parses a template's JSON. `path` is the normalised resource path ("UI/X"), used in log
    // lines. Structural problems are logged and the offending item is skipped; null only when
    // the root is not an object.
    static std::shared_ptr<const Template> Parse(const nlohmann::json& json, std::string path);

    const std::string& path() const { return path_; }
    const TemplateNode& root() const { return root_; }
    // The root's name when the file gives none: the last segment of the path.
    std::string DefaultName() const;
    // Objects in the file itself (nested templates count as one).
    size_t objectCount() const { return objectCount_; }

    // Logs `line` the first time this template reports it: a template instantiated for every
    // chat bubble reports a bad property once, not once per bubble.
    void Report(const std::string& line) const;

    // The compiled form instances are built from (TemplatePlan.h), made on first use and made
    // again when the component registry or the template cache has changed since.
    std::shared_ptr<TemplatePlan> Plan() const;

private:
    std::string path_;
    TemplateNode root_;
    size_t objectCount_ = 0;
    mutable std::set<std::string> reported_;
    mutable std::shared_ptr<TemplatePlan> plan_;
};

}  // namespace Engine
