/*
 * Turns a template's JSON into a tree of TemplateNode values and hands out the plan compiled from
 * it. Parse creates the Template and lets a Parser walk the JSON from the root down, copying
 * values of the right kind into the nodes and reporting the others through Template::Report, so
 * one bad item does not lose the rest of the tree. What a file leaves out stays recognisable as
 * absent: unset optionals, empty strings and lists, clear bits in TemplateRect::members. After
 * parsing, only the set of reported lines and the cached plan still change.
 */
#include "engine/assets/Template.h"

#include <initializer_list>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplatePlan.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace Engine {
namespace {

using nlohmann::json;

// JSON members starting with these are comments for the reader of the file.
bool IsComment(const std::string& key) {
    // A reverse search starting at position 0 can match only at the start of the key, so this is a
    // prefix test: "_note" and "//size" are comments, "my_note" is not.
    return key.rfind("//", 0) == 0 || key.rfind('_', 0) == 0;
}

std::string Join(std::initializer_list<std::string_view> names) {
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Deeper trees are cut here: building, waking and laying out a tree all recurse over its depth,
// and no screen comes near this.
constexpr size_t kMaxDepth = 256;

// Lives for one Parse call and holds the state of that walk: the object count, whether the depth
// limit was reported, and the template that receives the log lines. The node being filled is
// passed down as a reference instead of being stored.
class Parser {
public:
    explicit Parser(const Template& tpl) : tpl_(tpl) {}

    // Raised on entry to Node, so children dropped for their kind or their depth are not counted.
    size_t objects = 0;

    // Reads one object into `node` and calls itself for its children. `j` must be an object, which
    // both Parse and the child loop check before calling. `place` is the path of names from the
    // root, empty for the root itself, and serves only the log lines; `depth` is 1 at the root.
    void Node(const json& j, TemplateNode& node, const std::string& place, size_t depth = 1) {
        ++objects;
        static const std::initializer_list<std::string_view> known = {
            "name",       "tag",      "layer",    "active",   "rect",
            "components", "children", "template", "overrides"};
        // This only reports unknown members; the known ones are still read below.
        CheckMembers(j, known, place, "object");
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string())
                node.name = it->get<std::string>();
            else
                Problem(place, "\"name\" must be a string");
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string())
                node.tag = it->get<std::string>();
            else
                Problem(place, "\"tag\" must be a string");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // The kind is tested first because get would also convert other numbers: 3.7 is
            // refused here rather than cut to 3.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
                node.layer = it->get<int>();
            else
                Problem(place, "\"layer\" must be a render layer number from 0 to 31");
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                node.active = it->get<bool>();
            else
                Problem(place, "\"active\" must be true or false");
        }
        if (auto it = j.find("rect"); it != j.end()) Rect(*it, node.rect, place);
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) {
                Problem(place, "\"template\" must be a template path such as \"UI/Common/Item\"");
            } else {
                // A path that leaves the root (nullopt) and one that names the root itself ("")
                // both end up as "", which is also the mark of a plain object. After the report
                // the node therefore stays in the tree as a plain object with its own components
                // and children.
                node.nested = Resources::NormalizeQuiet(it->get<std::string>()).value_or("");
                if (node.nested.empty())
                    Problem(place,
                            "\"template\" must name a template inside the content folder, "
                            "without '..' (\"" +
                                it->get<std::string>() + "\")");
            }
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                Problem(place, "\"components\" must be an array");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    Component((*it)[i], node, place, i);
            }
        }
        if (auto it = j.find("overrides"); it != j.end()) {
            if (!it->is_array()) {
                Problem(place, "\"overrides\" must be an array");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    Override((*it)[i], node, place, i);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                Problem(place, "\"children\" must be an array");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    const json& c = (*it)[i];
                    std::string childPlace = ChildPlace(place, c, i);
                    if (!c.is_object()) {
                        Problem(childPlace, "a child must be an object");
                        continue;
                    }
                    // With the root at depth 1, objects at depth 256 are kept and their children
                    // are cut. The test comes before the node is added, so no empty node is left
                    // behind.
                    if (depth >= kMaxDepth) {
                        // The place would be hundreds of segments long; the name says enough.
                        if (!depthReported_)
                            tpl_.Report("template '" + tpl_.path() + "': object '" +
                                        ChildPlace("", c, i) + "' lies more than " +
                                        std::to_string(kMaxDepth) +
                                        " objects deep; it and everything below it are skipped");
                        // One line is enough for the whole parse, however many branches run too
                        // deep.
                        depthReported_ = true;
                        continue;
                    }
                    // The reference to the new element stays valid during the call, because the
                    // recursion adds only to that child's own list and this one grows again only
                    // after it returns.
                    node.children.emplace_back();
                    Node(c, node.children.back(), childPlace, depth + 1);
                }
            }
        }
    }

private:
    // An unnamed third child of "Panel" becomes "Panel/children[2]". An empty parent adds no
    // slash, so the root's children start the path.
    static std::string ChildPlace(const std::string& parent, const json& child, size_t index) {
        std::string name = "children[" + std::to_string(index) + "]";
        if (child.is_object()) {
            auto it = child.find("name");
            if (it != child.end() && it->is_string()) name = it->get<std::string>();
        }
        return parent.empty() ? name : parent + "/" + name;
    }

    void Problem(const std::string& place, const std::string& what) {
        tpl_.Report("template '" + tpl_.path() + "': object '" +
                    (place.empty() ? "(root)" : place) + "': " + what + " (skipped)");
    }

    // Takes the list of names from the caller, so the same check serves objects, components and
    // overrides; comment keys pass without a report.
    void CheckMembers(const json& j, const std::initializer_list<std::string_view>& known,
                      const std::string& place, const char* what) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (IsComment(it.key())) continue;
            bool found = false;
            for (std::string_view k : known)
                found = found || it.key() == k;
            if (!found)
                Problem(place, std::string("unknown ") + what + " member \"" + it.key() +
                                   "\"; the members are " + Join(known));
        }
    }

    // Reads the members one by one: a bad value is reported and leaves its bit clear, so ApplyTo
    // does not touch that member, while the others still count.
    void Rect(const json& j, TemplateRect& rect, const std::string& place) {
        if (!j.is_object()) {
            Problem(place, "\"rect\" must be an object");
            return;
        }
        const TypeInfo& type = TypeOf<TemplateRect>();
        // Parallel to the field list built in TemplateRect::Reflect: the index found there picks
        // the bit here. A new field needs an entry at the same position in both, or the wrong bit
        // is set or the array is read past its end.
        static const uint32_t bits[] = {
            TemplateRect::AnchorMin, TemplateRect::AnchorMax,        TemplateRect::Pivot,
            TemplateRect::SizeDelta, TemplateRect::AnchoredPosition, TemplateRect::LocalScale,
            TemplateRect::OffsetMin, TemplateRect::OffsetMax};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (IsComment(it.key())) continue;
            const FieldInfo* field = nullptr;
            size_t index = 0;
            for (; index < type.fields.size(); ++index) {
                if (type.fields[index].name == it.key()) {
                    field = &type.fields[index];
                    break;
                }
            }
            if (!field) {
                Problem(place, "unknown rect member \"" + it.key() +
                                   "\"; the members are anchorMin, anchorMax, pivot, sizeDelta, "
                                   "anchoredPosition, localScale, offsetMin, offsetMax");
                continue;
            }
            // A fresh context for each member keeps one member's errors from being reported again
            // with the next.
            JsonReadContext context;
            if (!ReadJson(*field->type, field->Get(&rect), it.value(), context,
                          "rect." + it.key())) {
                for (auto& e : context.errors)
                    Problem(place, e);
                continue;
            }
            rect.members |= bits[index];
            // [10, 20, 5], or an object with a "z", sets AnchoredPositionZ as well as
            // AnchoredPosition; other forms set only the latter, and ApplyTo then passes on just x
            // and y.
            if (bits[index] == TemplateRect::AnchoredPosition &&
                ((it->is_array() && it->size() == 3) || (it->is_object() && it->contains("z"))))
                rect.members |= TemplateRect::AnchoredPositionZ;
        }
    }

    // Without a usable "type" the whole component is dropped. A bad "enabled" or "properties"
    // costs only that value, and the component is still added, in file order.
    void Component(const json& j, TemplateNode& node, const std::string& place, size_t index) {
        std::string where = "components[" + std::to_string(index) + "]";
        if (!j.is_object()) {
            Problem(place, where + " must be an object such as {\"type\": \"Text\"}");
            return;
        }
        CheckMembers(j, {"type", "enabled", "properties"}, place, "component");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string() || type->get<std::string>().empty()) {
            Problem(place, where + " needs a \"type\": the registered class name");
            return;
        }
        TemplateComponent c;
        c.type = type->get<std::string>();
        if (auto it = j.find("enabled"); it != j.end()) {
            if (it->is_boolean())
                c.enabled = it->get<bool>();
            else
                Problem(place, "\"enabled\" of `" + c.type + "` must be true or false");
        }
        // A default json value is null, so this is set first to keep `properties` an object even
        // when the file gives none or a wrong kind.
        c.properties = json::object();
        if (auto it = j.find("properties"); it != j.end()) {
            if (it->is_object())
                c.properties = *it;
            else
                Problem(place, "\"properties\" of `" + c.type + "` must be an object");
        }
        node.components.push_back(std::move(c));
    }

    // Stricter than Component: a wrong kind of path, or a missing type or properties object, drops
    // the whole override, and it is added only once all checks have passed. A missing path is
    // accepted and stays empty.
    void Override(const json& j, TemplateNode& node, const std::string& place, size_t index) {
        std::string where = "overrides[" + std::to_string(index) + "]";
        if (!j.is_object()) {
            Problem(place,
                    where +
                        " must be an object such as "
                        "{\"path\": \"Item/Label\", \"type\": \"Text\", \"properties\": {}}");
            return;
        }
        CheckMembers(j, {"path", "type", "properties"}, place, "override");
        TemplateOverride o;
        if (auto it = j.find("path"); it != j.end()) {
            if (!it->is_string()) {
                Problem(place, where + ": \"path\" must be a string");
                return;
            }
            o.path = it->get<std::string>();
        }
        auto type = j.find("type");
        if (type == j.end() || !type->is_string() || type->get<std::string>().empty()) {
            Problem(place, where + " needs a \"type\": the class of the component to change");
            return;
        }
        o.type = type->get<std::string>();
        auto props = j.find("properties");
        if (props == j.end() || !props->is_object()) {
            Problem(place, where + " needs \"properties\": an object of the values to set");
            return;
        }
        o.properties = *props;
        node.overrides.push_back(std::move(o));
    }

    const Template& tpl_;
    bool depthReported_ = false;
};

}  // namespace

// The names given here are the keys Parser::Rect looks for in the JSON.
void TemplateRect::Reflect(TypeBuilder<TemplateRect>& t) {
    // Same order as the Member bits.
    t.Field("anchorMin", &TemplateRect::anchorMin)
        .Field("anchorMax", &TemplateRect::anchorMax)
        .Field("pivot", &TemplateRect::pivot)
        .Field("sizeDelta", &TemplateRect::sizeDelta)
        .Field("anchoredPosition", &TemplateRect::anchoredPosition)
        .Field("localScale", &TemplateRect::localScale)
        .Field("offsetMin", &TemplateRect::offsetMin)
        .Field("offsetMax", &TemplateRect::offsetMax);
}

void TemplateRect::ApplyTo(RectTransform& rect) const {
    if (members & AnchorMin) rect.SetAnchorMin(anchorMin);
    if (members & AnchorMax) rect.SetAnchorMax(anchorMax);
    if (members & Pivot) rect.SetPivot(pivot);
    if (members & SizeDelta) rect.SetSizeDelta(sizeDelta);
    // AnchoredPositionZ must be tested first: it is set together with AnchoredPosition, so with
    // the tests swapped the z would never be applied.
    if (members & AnchoredPositionZ)
        rect.SetAnchoredPosition3D(anchoredPosition);
    else if (members & AnchoredPosition)
        rect.SetAnchoredPosition(anchoredPosition.xy());
    if (members & LocalScale) rect.SetLocalScale(localScale);
    if (members & OffsetMin) rect.SetOffsetMin(offsetMin);
    if (members & OffsetMax) rect.SetOffsetMax(offsetMax);
}

// The path is stored before anything else because the log lines quote it. The Template can be
// changed only inside this function; callers receive it as const.
std::shared_ptr<const Template> Template::Parse(const nlohmann::json& json, std::string path) {
    auto tpl = std::make_shared<Template>();
    tpl->path_ = std::move(path);
    if (!json.is_object()) {
        Log::Error("template '" + tpl->path_ +
                   "': the file must hold one object, the root of the tree (not loaded)");
        return nullptr;
    }
    Parser parser(*tpl);
    parser.Node(json, tpl->root_, "");
    // The root counts too: a root with two plain children gives 3.
    tpl->objectCount_ = parser.objects;
    return tpl;
}

// "UI/Common/Item" gives "Item"; a path without a slash is returned whole.
std::string Template::DefaultName() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Keeps one plan and replaces it once Current() says no. Callers share ownership, so a plan still
// in use survives its replacement here.
std::shared_ptr<TemplatePlan> Template::Plan() const {
    if (!plan_ || !plan_->Current()) plan_ = TemplatePlan::Compile(*this);
    return plan_;
}

// The full text is the key, so the same problem at two places gives two lines. The set belongs to
// this Template, so a file that is parsed again starts with an empty one.
void Template::Report(const std::string& line) const {
    if (reported_.insert(line).second) Log::Error(line);
}

}  // namespace Engine
