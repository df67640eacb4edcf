#include "engine/core/JsonFields.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

using nlohmann::json;

// Where a value lies in the document being read ("Nodes[3].Kind"): a chain of steps on the stack,
// spelled out only when an error or a reference resolver names it, so that a record of
// thousands of values is read without building a string for each of them.
struct Place {
    enum class Step { Start, Member, Element };
    Step step = Step::Start;
    const Place* outer = nullptr;
    const std::string* text = nullptr;  // Start: the caller's place; Member: the member name
    size_t index = 0;                   // Element

    Place Member(const std::string& name) const { return {Step::Member, this, &name, 0}; }
    Place Element(size_t i) const { return {Step::Element, this, nullptr, i}; }

    // "a.b[2].c"; a member of an empty place is just its name.
    std::string Text() const {
        std::string out;
        AppendTo(out);
        return out;
    }
    // The place, or "value" for the document itself, to open an error.
    std::string Shown() const {
        std::string out = Text();
        return out.empty() ? "value" : out;
    }

private:
    void AppendTo(std::string& out) const {
        switch (step) {
            case Step::Start:
                out += *text;
                break;
            case Step::Member:
                outer->AppendTo(out);
                if (!out.empty()) out += '.';
                out += *text;
                break;
            case Step::Element:
                outer->AppendTo(out);
                out += '[';
                out += std::to_string(index);
                out += ']';
                break;
        }
    }
};

void Fail(JsonReadContext& ctx, const Place& place, const std::string& expected, const json& got) {
    ctx.errors.push_back(place.Shown() + ": expected " + expected + ", got " + JsonKindName(got));
}

template <class I>
bool ReadInteger(const json& v, I& out) {
    if (v.is_number_integer()) {
        if constexpr (std::is_signed_v<I>) {
            if (v.is_number_unsigned()) {
                auto u = v.get<uint64_t>();
                if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
                out = static_cast<I>(u);
                return true;
            }
            auto s = v.get<int64_t>();
            if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max())
                return false;
            out = static_cast<I>(s);
        } else {
            if (!v.is_number_unsigned()) return false;
            auto u = v.get<uint64_t>();
            if (u > std::numeric_limits<I>::max()) return false;
            out = static_cast<I>(u);
        }
        return true;
    }
    if (v.is_number_float()) {
        // Numbers drop their fraction, as the readers of this content always have.
        // The upper bound is exclusive: the largest 64-bit values round up to a power of two as
        // doubles, and converting that back would be undefined.
        double d = v.get<double>();
        if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) &&
              d < static_cast<double>(std::numeric_limits<I>::max()) + 1.0))
            return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

// A number that fits a float (a larger one, or one the parser made infinite, does not).
bool ReadFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadFloats(const json& v, float* out, size_t n, const char* const* names) {
    if (v.is_array() && v.size() == n) {
        for (size_t i = 0; i < n; ++i)
            if (!ReadFloat(v[i], out[i])) return false;
        return true;
    }
    if (v.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            auto it = v.find(names[i]);
            if (it == v.end()) continue;
            if (!ReadFloat(*it, out[i])) return false;
        }
        return true;
    }
    return false;
}

bool ReadColor(const json& v, Color& c) {
    if (v.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return false;
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        auto byte = [&](size_t i) {
            return static_cast<uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16));
        };
        c = Color::FromRGBA8(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float f[4] = {c.r, c.g, c.b, c.a};
    if (v.is_array() && v.size() == 3) {
        for (size_t i = 0; i < 3; ++i)
            if (!ReadFloat(v[i], f[i])) return false;
        f[3] = 1;
    } else if (!ReadFloats(v, f, 4, names)) {
        return false;
    }
    c = {f[0], f[1], f[2], f[3]};
    return true;
}

void ReadValue(const TypeInfo& type, void* object, const json& v, JsonReadContext& ctx,
               const Place& place);

// The fields of a struct, its base's first.
void ReadFields(const TypeInfo& type, void* object, const json& v, JsonReadContext& ctx,
                const Place& place) {
    if (type.base) ReadFields(*type.base, object, v, ctx, place);
    for (const FieldInfo& f : type.fields) {
        auto it = v.find(f.name);
        if (it == v.end()) continue;
        ReadValue(*f.type, f.Get(object), *it, ctx, place.Member(f.name));
    }
}

void ReadValue(const TypeInfo& type, void* object, const json& v, JsonReadContext& ctx,
               const Place& place) {
    switch (type.kind) {
        case TypeKind::Bool:
            if (v.is_boolean())
                *static_cast<bool*>(object) = v.get<bool>();
            else if (v.is_number_integer())
                *static_cast<bool*>(object) = v.get<int64_t>() != 0;
            else
                Fail(ctx, place, "true or false", v);
            break;
        case TypeKind::Int32:
            if (!ReadInteger(v, *static_cast<int32_t*>(object)))
                Fail(ctx, place, "a 32-bit integer", v);
            break;
        case TypeKind::Int64:
            if (!ReadInteger(v, *static_cast<int64_t*>(object))) Fail(ctx, place, "an integer", v);
            break;
        case TypeKind::UInt32:
            if (!ReadInteger(v, *static_cast<uint32_t*>(object)))
                Fail(ctx, place, "an unsigned 32-bit integer", v);
            break;
        case TypeKind::UInt64:
            if (!ReadInteger(v, *static_cast<uint64_t*>(object)))
                Fail(ctx, place, "an unsigned integer", v);
            break;
        case TypeKind::Float:
            if (!ReadFloat(v, *static_cast<float*>(object)))
                Fail(ctx, place, "a number within the float range", v);
            break;
        case TypeKind::Double:
            if (v.is_number())
                *static_cast<double*>(object) = v.get<double>();
            else
                Fail(ctx, place, "a number", v);
            break;
        case TypeKind::String:
            if (v.is_string())
                *static_cast<std::string*>(object) = v.get_ref<const std::string&>();
            else if (v.is_null())
                static_cast<std::string*>(object)->clear();
            else
                Fail(ctx, place, "a string", v);
            break;
        case TypeKind::Vector2: {
            static const char* const names[] = {"x", "y"};
            auto* p = static_cast<Vector2*>(object);
            float f[2] = {p->x, p->y};
            if (ReadFloats(v, f, 2, names))
                *p = {f[0], f[1]};
            else
                Fail(ctx, place, "[x, y]", v);
            break;
        }
        case TypeKind::Vector3: {
            static const char* const names[] = {"x", "y", "z"};
            auto* p = static_cast<Vector3*>(object);
            float f[3] = {p->x, p->y, p->z};
            if (v.is_array() && v.size() == 2 && ReadFloats(v, f, 2, names)) {
                *p = {f[0], f[1], p->z};
            } else if (ReadFloats(v, f, 3, names)) {
                *p = {f[0], f[1], f[2]};
            } else {
                Fail(ctx, place, "[x, y, z]", v);
            }
            break;
        }
        case TypeKind::Color:
            if (!ReadColor(v, *static_cast<Color*>(object)))
                Fail(ctx, place, "a colour (\"#RRGGBB[AA]\" or [r, g, b, a])", v);
            break;
        case TypeKind::Enum: {
            if (v.is_string()) {
                const EnumMember* m = type.FindMember(v.get_ref<const std::string&>());
                if (m)
                    type.WriteEnum(object, m->value);
                else
                    ctx.errors.push_back(place.Shown() + ": '" + v.get<std::string>() +
                                         "' is not a member of " + type.name);
            } else {
                int64_t n = 0;
                if (!ReadInteger(v, n))
                    Fail(ctx, place, "a member name or number of " + type.name, v);
                else if (!type.members.empty() && !type.FindMember(n))
                    ctx.errors.push_back(place.Shown() + ": " + std::to_string(n) +
                                         " is not a member of " + type.name);
                else
                    type.WriteEnum(object, n);
            }
            break;
        }
        case TypeKind::List: {
            if (!v.is_array()) {
                Fail(ctx, place, "an array", v);
                break;
            }
            type.listResize(object, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                ReadValue(*type.element, type.listAt(object, i), v[i], ctx, place.Element(i));
            break;
        }
        case TypeKind::Map: {
            if (!v.is_object()) {
                Fail(ctx, place, "an object", v);
                break;
            }
            type.mapClear(object);
            for (auto it = v.begin(); it != v.end(); ++it) {
                void* slot = type.mapInsert(object, it.key());
                if (!slot) {
                    ctx.errors.push_back(place.Member(it.key()).Text() + ": key is not a " +
                                         type.key->name);
                    continue;
                }
                ReadValue(*type.element, slot, it.value(), ctx, place.Member(it.key()));
            }
            break;
        }
        case TypeKind::ObjectRef:
        case TypeKind::ComponentRef:
            if (ctx.resolveReference) ctx.resolveReference(type, object, v, place.Text());
            break;
        case TypeKind::Struct: {
            if (!v.is_object()) {
                Fail(ctx, place, "an object", v);
                break;
            }
            ReadFields(type, object, v, ctx, place);
            break;
        }
    }
}

}  // namespace

bool ReadJson(const TypeInfo& type, void* object, const json& v, JsonReadContext& ctx,
              const std::string& place) {
    const size_t errorsBefore = ctx.errors.size();
    ReadValue(type, object, v, ctx, Place{Place::Step::Start, nullptr, &place, 0});
    return ctx.errors.size() == errorsBefore;
}

json WriteJson(const TypeInfo& type, const void* object) {
    switch (type.kind) {
        case TypeKind::Bool:
            return *static_cast<const bool*>(object);
        case TypeKind::Int32:
            return *static_cast<const int32_t*>(object);
        case TypeKind::Int64:
            return *static_cast<const int64_t*>(object);
        case TypeKind::UInt32:
            return *static_cast<const uint32_t*>(object);
        case TypeKind::UInt64:
            return *static_cast<const uint64_t*>(object);
        case TypeKind::Float:
            return *static_cast<const float*>(object);
        case TypeKind::Double:
            return *static_cast<const double*>(object);
        case TypeKind::String:
            return *static_cast<const std::string*>(object);
        case TypeKind::Vector2: {
            auto* p = static_cast<const Vector2*>(object);
            return json::array({p->x, p->y});
        }
        case TypeKind::Vector3: {
            auto* p = static_cast<const Vector3*>(object);
            return json::array({p->x, p->y, p->z});
        }
        case TypeKind::Color: {
            auto* p = static_cast<const Color*>(object);
            return json::array({p->r, p->g, p->b, p->a});
        }
        case TypeKind::Enum:
            return type.ReadEnum(object);
        case TypeKind::List: {
            json out = json::array();
            void* mutableObject = const_cast<void*>(object);
            for (size_t i = 0; i < type.listSize(object); ++i)
                out.push_back(WriteJson(*type.element, type.listAt(mutableObject, i)));
            return out;
        }
        case TypeKind::Map: {
            json out = json::object();
            type.mapEach(object, [&](const std::string& k, const void* v) {
                out[k] = WriteJson(*type.element, v);
            });
            return out;
        }
        case TypeKind::ObjectRef: {
            auto* r = static_cast<const Ref<GameObject>*>(object);
            return r->Get() ? json(r->Get()->Path()) : json(nullptr);
        }
        case TypeKind::ComponentRef: {
            Component* c = type.getComponent(object);
            if (!c || !c->gameObject()) return nullptr;
            return c->gameObject()->Path() + ":" + std::string(c->TypeName());
        }
        case TypeKind::Struct: {
            json out = json::object();
            for (const FieldInfo* f : type.AllFields())
                out[f->name] = WriteJson(*f->type, f->Get(object));
            return out;
        }
    }
    return nullptr;
}

std::string DescribeValue(const TypeInfo& type, const void* object) {
    if (type.kind == TypeKind::Enum) {
        int64_t v = type.ReadEnum(object);
        const EnumMember* m = type.FindMember(v);
        return m ? m->name + " (" + std::to_string(v) + ")" : std::to_string(v);
    }
    json j = WriteJson(type, object);
    if (j.is_string()) return j.get<std::string>();
    return j.dump();
}

std::string JsonKindName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

}  // namespace Engine
