/*
 * Moves values between JSON and C++ objects described by TypeInfo. Reading starts in ReadDocument
 * and recurses through ReadValue, which reaches the JSON through JsonAccess, so one reader serves
 * both the nlohmann tree and the simdjson tape. Mismatches are appended to the context's error
 * list and reading goes on; success means that the list did not grow. JsonReadPlan does the
 * conversions ahead of time for a value applied repeatedly, and leaves to Apply what depends on
 * the target or fails. WriteJson goes the other way.
 */
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include <simdjson.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

using nlohmann::json;

// Where a value lies in the document being read ("Nodes[3].Kind"): a chain of steps on the stack,
// spelled out only when an error or a reference resolver names it, so that a record of
// thousands of values is read without building a string for each of them.
struct Place {
    // Selects which of the fields below carry meaning; `outer` is null only for Start.
    enum class Step { Start, Member, Element };
    Step step = Step::Start;
    const Place* outer = nullptr;
    const std::string* text = nullptr;  // Start: the caller's place; Member: the member name
    size_t index = 0;                   // Element

    // The result borrows both this place and the name, so it may be used only while they live.
    // Passing it straight into a recursive read satisfies that, as the temporary lasts until the
    // call returns.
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
    // Goes to the outermost step first and appends on the way back. For "Nodes[3].Kind" the Member
    // step Kind calls the Element step 3, which calls the Member step Nodes, and the text grows
    // from the left.
    void AppendTo(std::string& out) const {
        switch (step) {
            case Step::Start:
                out += *text;
                break;
            case Step::Member:
                outer->AppendTo(out);
                // An empty start place must not leave a leading dot.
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

// What the reader asks of a parsed value. One specialisation per kind of tree: the nlohmann tree
// (templates, tools, hand-written files with comments) and the simdjson tape (the record
// loader's fast path). Integers are told apart by sign, whatever width the parser stored them
// in, so that both trees give the same results.
enum class JsonType { Null, Boolean, Negative, NonNegative, Float, String, Array, Object };

// Both specialisations offer the same static functions, and the reader calls them without knowing
// the tree. Type comes first: the getters, Size, Elements, Open and Members expect a value already
// known to be of the fitting kind.
template <class V>
struct JsonAccess;

template <>
struct JsonAccess<json> {
    static JsonType Type(const json& v) {
        switch (v.type()) {
            case json::value_t::null:
                return JsonType::Null;
            case json::value_t::boolean:
                return JsonType::Boolean;
            case json::value_t::number_integer:
                // A signed number that is not negative is reported like an unsigned one, so 5
                // takes the same path through ReadInteger however it was stored.
                return v.get<int64_t>() < 0 ? JsonType::Negative : JsonType::NonNegative;
            case json::value_t::number_unsigned:
                return JsonType::NonNegative;
            case json::value_t::string:
                return JsonType::String;
            case json::value_t::array:
                return JsonType::Array;
            case json::value_t::object:
                return JsonType::Object;
            default:
                return JsonType::Float;
        }
    }
    static bool Bool(const json& v) { return v.get<bool>(); }
    static int64_t Int(const json& v) { return v.get<int64_t>(); }
    static uint64_t UInt(const json& v) { return v.get<uint64_t>(); }
    static double Double(const json& v) { return v.get<double>(); }
    // A view into the string held by the tree; it is valid only as long as `v` is.
    static std::string_view String(const json& v) { return v.get_ref<const std::string&>(); }
    static size_t Size(const json& v) { return v.size(); }
    // The array's elements, for a range-for.
    static const json& Elements(const json& v) { return v; }
    // An object whose members are looked up by name: the tree itself.
    using Object = json;
    static const json& Open(const json& v) { return v; }
    static const json* Find(const json& v, const std::string& name) {
        auto it = v.find(name);
        return it == v.end() ? nullptr : &*it;
    }
    // The object's members in key order, each key once (the tree holds them so).
    template <class F>
    static void Members(const json& v, F&& f) {
        for (auto it = v.begin(); it != v.end(); ++it)
            f(it.key(), it.value());
    }
    static void Resolve(JsonReadContext& ctx, const TypeInfo& type, void* object, const json& v,
                        const Place& place) {
        // The place is spelled out only when there is a resolver to receive it.
        if (ctx.resolveReference) ctx.resolveReference(type, object, v, place.Text());
    }
};

template <>
struct JsonAccess<simdjson::dom::element> {
    using element = simdjson::dom::element;
    static JsonType Type(const element& v) {
        switch (v.type()) {
            case simdjson::dom::element_type::NULL_VALUE:
                return JsonType::Null;
            case simdjson::dom::element_type::BOOL:
                return JsonType::Boolean;
            case simdjson::dom::element_type::INT64:
                return Int(v) < 0 ? JsonType::Negative : JsonType::NonNegative;
            case simdjson::dom::element_type::UINT64:
                return JsonType::NonNegative;
            case simdjson::dom::element_type::STRING:
                return JsonType::String;
            case simdjson::dom::element_type::ARRAY:
                return JsonType::Array;
            case simdjson::dom::element_type::OBJECT:
                return JsonType::Object;
            default:
                return JsonType::Float;
        }
    }
    // The getters are called only for a value of the matching type, so they cannot fail.
    static bool Bool(const element& v) { return v.get_bool().value_unsafe(); }
    static int64_t Int(const element& v) { return v.get_int64().value_unsafe(); }
    static uint64_t UInt(const element& v) { return v.get_uint64().value_unsafe(); }
    static double Double(const element& v) { return v.get_double().value_unsafe(); }
    // A view into memory of the simdjson document, to be copied before that document goes away or
    // its parser is used again.
    static std::string_view String(const element& v) { return v.get_string().value_unsafe(); }
    static size_t Size(const element& v) { return v.get_array().value_unsafe().size(); }
    static simdjson::dom::array Elements(const element& v) {
        simdjson::dom::array elements = v.get_array().value_unsafe();
        return elements;
    }
    // The members of one object, gathered from the tape once so that looking up each field
    // scans a small array instead of walking the tape again. The tape keeps every member as
    // written: a repeated name takes its last value, as in the tree.
    class Object {
    public:
        explicit Object(const simdjson::dom::object& members) {
            for (simdjson::dom::key_value_pair member : members) {
                // The first sixteen members need no heap allocation. Later ones continue the same
                // numbering in the vector, so member 16 is more_[0].
                if (count_ < kInline)
                    inline_[count_] = {member.key, member.value};
                else
                    more_.emplace_back(member.key, member.value);
                ++count_;
            }
        }
        std::optional<element> Find(std::string_view name) const {
            // Searches from the back, so the last of several equal names is found first.
            for (size_t i = count_; i-- > 0;) {
                const Member& m = i < kInline ? inline_[i] : more_[i - kInline];
                if (m.first == name) return m.second;
            }
            return std::nullopt;
        }

    private:
        using Member = std::pair<std::string_view, element>;
        static constexpr size_t kInline = 16;
        Member inline_[kInline];
        std::vector<Member> more_;
        size_t count_ = 0;
    };
    static Object Open(const element& v) { return Object(v.get_object().value_unsafe()); }
    // Returns an optional where the tree returns a pointer; callers use only the test for absence
    // and the dereference, which both support.
    static std::optional<element> Find(const Object& o, std::string_view name) {
        return o.Find(name);
    }
    // In key order with each key once, its last value, as the tree holds them: the same
    // errors come in the same order.
    template <class F>
    static void Members(const element& v, F&& f) {
        const simdjson::dom::object object = v.get_object().value_unsafe();
        std::vector<simdjson::dom::key_value_pair> members(object.begin(), object.end());
        // Stability matters: equal keys stay in written order, so the last of a run is the last
        // one written. {"b":1,"a":2,"b":3} is visited as a = 2, then b = 3.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.key < b.key; });
        for (size_t i = 0; i < members.size(); ++i) {
            // Skips all but the last of a run of equal keys.
            if (i + 1 < members.size() && members[i + 1].key == members[i].key) continue;
            f(std::string(members[i].key), members[i].value);
        }
    }
    // Reference resolvers take a nlohmann value: reference fields are left untouched.
    static void Resolve(JsonReadContext&, const TypeInfo&, void*, const element&, const Place&) {}
};

// The three number types share one name, since the sign and the storage mean nothing to someone
// reading the error.
template <class V>
std::string KindName(const V& v) {
    switch (JsonAccess<V>::Type(v)) {
        case JsonType::Null:
            return "null";
        case JsonType::Boolean:
            return "a boolean";
        case JsonType::String:
            return "a string";
        case JsonType::Array:
            return "an array";
        case JsonType::Object:
            return "an object";
        default:
            return "a number";
    }
}

template <class V>
void Fail(JsonReadContext& ctx, const Place& place, const std::string& expected, const V& got) {
    ctx.errors.push_back(place.Shown() + ": expected " + expected + ", got " + KindName(got));
}

// On failure `out` keeps its old value, so a field with a bad number in the document is left as it
// was.
template <class I, class V>
bool ReadInteger(const V& v, I& out) {
    using A = JsonAccess<V>;
    switch (A::Type(v)) {
        case JsonType::NonNegative: {
            const uint64_t u = A::UInt(v);
            // Compared as unsigned 64-bit, where the maximum of every integer type used here fits:
            // for int32_t, 2147483647 passes and 2147483648 fails.
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(u);
            return true;
        }
        case JsonType::Negative: {
            // Any negative integer is refused for an unsigned target instead of wrapping round to
            // a large number.
            if constexpr (std::is_unsigned_v<I>) return false;
            const int64_t s = A::Int(v);
            if (s < static_cast<int64_t>(std::numeric_limits<I>::min())) return false;
            out = static_cast<I>(s);
            return true;
        }
        case JsonType::Float: {
            // Numbers drop their fraction, as the readers of this content always have.
            // The upper bound is exclusive: the largest 64-bit values round up to a power of two
            // as doubles, and converting that back would be undefined.
            const double d = A::Double(v);
            // Written as a negated "in range" test so that NaN, for which both comparisons are
            // false, is refused as well. For int32_t the bound is 2147483648.0, so 2147483647.9
            // still passes and becomes 2147483647. For an unsigned target -0.5 is refused,
            // although dropping its fraction would give zero.
            if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) &&
                  d < static_cast<double>(std::numeric_limits<I>::max()) + 1.0))
                return false;
            out = static_cast<I>(d);
            return true;
        }
        default:
            return false;
    }
}

template <class V>
bool IsNumber(const V& v) {
    const JsonType t = JsonAccess<V>::Type(v);
    return t == JsonType::Negative || t == JsonType::NonNegative || t == JsonType::Float;
}

// A number that fits a float (a larger one, or one the parser made infinite, does not).
template <class V>
bool ReadFloat(const V& v, float& out) {
    if (!IsNumber(v)) return false;
    double d = JsonAccess<V>::Double(v);
    // The negated comparison also refuses NaN. Checking before the cast matters because converting
    // a double outside the float range is undefined.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// The first `n` elements of an array of exactly `size` numbers.
template <class V>
bool ReadFloatArray(const V& v, float* out, size_t size, size_t n) {
    using A = JsonAccess<V>;
    // The length must match exactly; a longer array is an error and not cut short.
    if (A::Type(v) != JsonType::Array || A::Size(v) != size) return false;
    size_t i = 0;
    for (const auto& e : A::Elements(v)) {
        if (i == n) break;
        // Elements before a bad one have already been written. Callers therefore pass a local
        // array and copy it to the target only on success.
        if (!ReadFloat(e, out[i++])) return false;
    }
    return true;
}

// Takes either an array of exactly `n` numbers or an object with named members. The caller fills
// `out` with the current values first, because the object form changes only the members it names.
template <class V>
bool ReadFloats(const V& v, float* out, size_t n, const char* const* names) {
    using A = JsonAccess<V>;
    if (A::Type(v) == JsonType::Array) return ReadFloatArray(v, out, n, n);
    if (A::Type(v) == JsonType::Object) {
        // For the tape Open returns a gathered object by value, and the reference keeps that
        // temporary alive to the end of the block. For the tree it simply refers to `v`.
        const typename A::Object& members = A::Open(v);
        for (size_t i = 0; i < n; ++i) {
            auto member = A::Find(members, names[i]);
            // A missing name is no error: {"y":5} read over (1, 2) gives (1, 5).
            if (!member) continue;
            if (!ReadFloat(*member, out[i])) return false;
        }
        return true;
    }
    return false;
}

template <class V>
bool ReadColor(const V& v, Color& c) {
    using A = JsonAccess<V>;
    if (A::Type(v) == JsonType::String) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s(A::String(v));
        // The hash sign is optional, so "FF8000" reads the same as "#FF8000".
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Checked up front because std::stoul would accept a sign or a leading space, and throws
        // when it finds no digits.
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        // Reads the two hex digits at `i`: "80" gives 128.
        auto byte = [&](size_t i) {
            return static_cast<uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16));
        };
        // Six digits carry no alpha, so the colour becomes fully opaque whatever alpha it had
        // before.
        c = Color::FromRGBA8(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // Starts from the current colour, so an object such as {"a":0.5} changes the alpha alone.
    float f[4] = {c.r, c.g, c.b, c.a};
    // Three numbers mean an opaque colour; like the six-digit string, this form replaces the old
    // alpha.
    if (A::Type(v) == JsonType::Array && A::Size(v) == 3) {
        if (!ReadFloatArray(v, f, 3, 3)) return false;
        f[3] = 1;
    } else if (!ReadFloats(v, f, 4, names)) {
        return false;
    }
    c = {f[0], f[1], f[2], f[3]};
    return true;
}

template <class V>
void ReadValue(const TypeInfo& type, void* object, const V& v, JsonReadContext& ctx,
               const Place& place);

// The fields of a struct, its base's first.
template <class V>
void ReadFields(const TypeInfo& type, void* object, const typename JsonAccess<V>::Object& members,
                JsonReadContext& ctx, const Place& place) {
    // The same object pointer serves the base's fields, and the same gathered members are searched
    // for them, so a derived struct is one flat JSON object.
    if (type.base) ReadFields<V>(*type.base, object, members, ctx, place);
    for (const FieldInfo& f : type.fields) {
        // The search runs from the declared fields to the document. A field the document lacks
        // keeps its value, and a member no field asks for is passed over without an error.
        auto member = JsonAccess<V>::Find(members, f.name);
        if (!member) continue;
        ReadValue(*f.type, f.Get(object), *member, ctx, place.Member(f.name));
    }
}

template <class V>
void ReadValue(const TypeInfo& type, void* object, const V& v, JsonReadContext& ctx,
               const Place& place) {
    using A = JsonAccess<V>;
    // A value of the wrong kind adds an error and leaves its target alone, and the caller goes on
    // to the next one. A single read can thus report several mistakes in a document.
    const JsonType t = A::Type(v);
    switch (type.kind) {
        // Whole numbers count as booleans: 0 is false, and 2 or -1 is true. A number stored with a
        // fraction, even 1.0, is refused.
        case TypeKind::Bool:
            if (t == JsonType::Boolean)
                *static_cast<bool*>(object) = A::Bool(v);
            else if (t == JsonType::Negative)
                *static_cast<bool*>(object) = true;
            else if (t == JsonType::NonNegative)
                *static_cast<bool*>(object) = A::UInt(v) != 0;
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
        // No range test is needed as for Float: the number is taken as the double the parser
        // yields.
        case TypeKind::Double:
            if (IsNumber(v))
                *static_cast<double*>(object) = A::Double(v);
            else
                Fail(ctx, place, "a number", v);
            break;
        // Null empties the string, whereas a number or a boolean is an error and is not turned
        // into text.
        case TypeKind::String:
            if (t == JsonType::String)
                static_cast<std::string*>(object)->assign(A::String(v));
            else if (t == JsonType::Null)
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
            // The two-number form is tried first and keeps z: [4, 5] over (1, 2, 3) gives (4, 5,
            // 3). If it does not fit, the three-number and object forms follow.
            if (ReadFloatArray(v, f, 2, 2)) {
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
            // Names and numbers are both accepted, and each must belong to a declared member.
            if (t == JsonType::String) {
                const std::string_view name = A::String(v);
                const EnumMember* m = type.FindMember(name);
                if (m)
                    type.WriteEnum(object, m->value);
                else
                    ctx.errors.push_back(place.Shown() + ": '" + std::string(name) +
                                         "' is not a member of " + type.name);
            } else {
                int64_t n = 0;
                // ReadInteger drops fractions here too, so 2.7 is looked up as 2. An enum type
                // without declared members takes any number that fits 64 bits.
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
            // Tested before the resize, so a value of the wrong kind does not disturb the existing
            // list.
            if (t != JsonType::Array) {
                Fail(ctx, place, "an array", v);
                break;
            }
            // The list takes its final length first, and each element is then read in place
            // through its address. A bad element adds an error but still occupies its slot, so
            // later elements keep their positions.
            type.listResize(object, A::Size(v));
            size_t i = 0;
            for (const auto& e : A::Elements(v)) {
                ReadValue(*type.element, type.listAt(object, i), e, ctx, place.Element(i));
                ++i;
            }
            break;
        }
        case TypeKind::Map: {
            if (t != JsonType::Object) {
                Fail(ctx, place, "an object", v);
                break;
            }
            // The document's keys replace the old contents; they are not merged into them.
            type.mapClear(object);
            A::Members(v, [&](const std::string& key, const V& value) {
                // Null means the text could not serve as a key of this map's type. That entry is
                // reported and skipped, and the remaining ones are still read.
                void* slot = type.mapInsert(object, key);
                if (!slot) {
                    ctx.errors.push_back(place.Member(key).Text() + ": key is not a " +
                                         type.key->name);
                    return;
                }
                ReadValue(*type.element, slot, value, ctx, place.Member(key));
            });
            break;
        }
        // What a reference points at is for the resolver to decide; this reader neither checks the
        // kind of the value nor reports an error itself.
        case TypeKind::ObjectRef:
        case TypeKind::ComponentRef:
            A::Resolve(ctx, type, object, v, place);
            break;
        case TypeKind::Struct: {
            if (t != JsonType::Object) {
                Fail(ctx, place, "an object", v);
                break;
            }
            ReadFields<V>(type, object, A::Open(v), ctx, place);
            break;
        }
    }
}

template <class V>
bool ReadDocument(const TypeInfo& type, void* object, const V& v, JsonReadContext& ctx,
                  const std::string& place) {
    // The list may already hold errors of earlier reads into the same context, so only its growth
    // counts as failure.
    const size_t errorsBefore = ctx.errors.size();
    ReadValue(type, object, v, ctx, Place{Place::Step::Start, nullptr, &place, 0});
    return ctx.errors.size() == errorsBefore;
}

// Converts `v` into a value of the trivially copyable C++ type T of `type`, into `out`, when
// reading it never depends on the value already there and gives no error.
template <class T>
bool Convert(const TypeInfo& type, const json& v, unsigned char* out, size_t& size) {
    // The value is stored and later written back as raw bytes, which is allowed only for trivially
    // copyable types. The size limit bounds what is copied to `out`.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 16);
    T value{};
    // Errors of this trial are thrown away. A value that fails becomes a Read step, which reports
    // the error with its place each time the plan is applied.
    JsonReadContext probe;
    const std::string noPlace;
    if (!ReadDocument(type, &value, v, probe, noPlace)) return false;
    std::memcpy(out, &value, sizeof(T));
    size = sizeof(T);
    return true;
}

}  // namespace

// The plan keeps pointers to `type` and to parts of `value`, so both must outlive it and must not
// be changed meanwhile.
JsonReadPlan::JsonReadPlan(const TypeInfo& type, const json& value, const std::string& place)
    : compiled_(true) {
    Compile(root_, type, value, place);
}

// Sorts each value into one of two groups. What gives the same result for any target is converted
// now and stored as bytes or text. What depends on the target, needs the context or cannot be
// converted keeps a pointer to its JSON for later.
void JsonReadPlan::Compile(Step& step, const TypeInfo& type, const json& v,
                           const std::string& place) {
    step.type = &type;
    // Assumed until shown otherwise: the end of the function turns the step into a Read if nothing
    // was converted.
    step.op = Step::Op::Write;
    bool converted = false;
    switch (type.kind) {
        case TypeKind::Bool:
            converted = Convert<bool>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Int32:
            converted = Convert<int32_t>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Int64:
            converted = Convert<int64_t>(type, v, step.bytes, step.size);
            break;
        case TypeKind::UInt32:
            converted = Convert<uint32_t>(type, v, step.bytes, step.size);
            break;
        case TypeKind::UInt64:
            converted = Convert<uint64_t>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Float:
            converted = Convert<float>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Double:
            converted = Convert<double>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Vector2:
            // The object form sets only the members it names.
            converted = v.is_array() && Convert<Vector2>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Vector3:
            // [x, y] and the object form keep what they do not name.
            converted =
                v.is_array() && v.size() == 3 && Convert<Vector3>(type, v, step.bytes, step.size);
            break;
        // A string or an array settles all four channels. The object form may name only some of
        // them and needs the colour already in the target, so it is left to Apply.
        case TypeKind::Color:
            converted =
                (v.is_string() || v.is_array()) && Convert<Color>(type, v, step.bytes, step.size);
            break;
        case TypeKind::Enum: {
            // Read into the low bytes of a wider integer: the enum's own size is written.
            int64_t value = 0;
            JsonReadContext probe;
            const std::string noPlace;
            // The trial writes through the type into `value` as if it were the enum itself, so
            // unknown names and numbers fail here just as in a direct read.
            converted = ReadDocument(type, &value, v, probe, noPlace);
            if (converted) {
                step.size = std::min<size_t>(type.enumSize, sizeof(value));
                std::memcpy(step.bytes, &value, step.size);
            }
            break;
        }
        // A string cannot be stored as raw bytes, so it has a member of its own. Null is kept as
        // the empty text, matching what ReadValue does with it.
        case TypeKind::String:
            if (v.is_string() || v.is_null()) {
                step.text = v.is_string() ? v.get<std::string>() : std::string{};
                converted = true;
            }
            break;
        case TypeKind::Struct:
            if (v.is_object()) {
                step.op = Step::Op::Fields;
                std::vector<const FieldInfo*> fields = type.AllFields();
                // Only fields present in the document get a step, so applying the plan spends
                // nothing on absent ones and leaves them untouched. The name lookup is done once,
                // here.
                for (const FieldInfo* f : fields) {
                    auto member = v.find(f->name);
                    if (member == v.end()) continue;
                    // The reference stays valid during the recursion, which adds to part.parts and
                    // not to this vector; the next element is appended only afterwards.
                    Step& part = step.parts.emplace_back();
                    part.field = f;
                    Compile(part, *f->type, *member,
                            place.empty() ? f->name : place + "." + f->name);
                }
                return;
            }
            break;
        case TypeKind::List:
            if (v.is_array()) {
                step.op = Step::Op::List;
                // For a List step `size` counts elements, while for a Write step it counts bytes.
                step.size = v.size();
                step.parts.resize(v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    Compile(step.parts[i], *type.element, v[i],
                            place + "[" + std::to_string(i) + "]");
                return;
            }
            break;
        // Resolution waits for Apply, since both the resolver and the target object belong to that
        // call. The place is stored as text because the chain of names no longer exists then.
        case TypeKind::ObjectRef:
        case TypeKind::ComponentRef:
            step.op = Step::Op::Reference;
            step.json = &v;
            step.place = place;
            return;
        // Maps are not broken into steps: `converted` stays false, and the whole value is read
        // anew on each Apply.
        case TypeKind::Map:
            break;
    }
    // Also reached by a Struct or List whose JSON is of the wrong kind, so that ReadDocument
    // reports the mismatch in the usual words.
    if (!converted) {
        step.op = Step::Op::Read;
        step.json = &v;
        step.place = place;
        step.size = 0;
    }
}

bool JsonReadPlan::Apply(void* object, JsonReadContext& context) const {
    // A default-constructed plan has nothing to write and counts as success.
    if (!compiled_) return true;
    const size_t errorsBefore = context.errors.size();
    Run(root_, object, context);
    return context.errors.size() == errorsBefore;
}

// Follows the steps through the target, moving `object` to the field or element each one
// describes. The steps are only read, so one plan can fill many objects.
void JsonReadPlan::Run(const Step& step, void* object, JsonReadContext& context) {
    switch (step.op) {
        case Step::Op::Write:
            // The step's type tells which store was filled: `text` for strings, `bytes` for the
            // rest.
            if (step.type->kind == TypeKind::String)
                static_cast<std::string*>(object)->assign(step.text);
            else
                std::memcpy(object, step.bytes, step.size);
            break;
        case Step::Op::Fields:
            for (const Step& part : step.parts)
                Run(part, part.field->Get(object), context);
            break;
        case Step::Op::List:
            // Brings the target to the planned length before any element address is asked for.
            step.type->listResize(object, step.size);
            for (size_t i = 0; i < step.size; ++i)
                Run(step.parts[i], step.type->listAt(object, i), context);
            break;
        case Step::Op::Reference:
            // Without a resolver the reference field keeps its value and no error is added, as in
            // a direct read.
            if (context.resolveReference)
                context.resolveReference(*step.type, object, *step.json, step.place);
            break;
        case Step::Op::Read:
            ReadDocument(*step.type, object, *step.json, context, step.place);
            break;
    }
}

bool ReadJson(const TypeInfo& type, void* object, const json& v, JsonReadContext& ctx,
              const std::string& place) {
    return ReadDocument(type, object, v, ctx, place);
}

// Constrained to exactly the simdjson element type, so values of other types cannot select this
// overload.
template <std::same_as<simdjson::dom::element> Element>
bool ReadJson(const TypeInfo& type, void* object, const Element& v, JsonReadContext& ctx,
              const std::string& place) {
    return ReadDocument(type, object, v, ctx, place);
}
// The template's body is visible only in this source file, so the one version callers can use is
// instantiated here for the linker.
template bool ReadJson(const TypeInfo&, void*, const simdjson::dom::element&, JsonReadContext&,
                       const std::string&);

// Vectors and colours are written as full arrays, a form the reader accepts and which sets every
// component when read back. The object itself is not modified.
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
        // Written as the number, which also works for a value that has no member name.
        case TypeKind::Enum:
            return type.ReadEnum(object);
        case TypeKind::List: {
            json out = json::array();
            // listAt takes a mutable pointer, so the const is cast away; the elements are only
            // read here.
            void* mutableObject = const_cast<void*>(object);
            for (size_t i = 0; i < type.listSize(object); ++i)
                out.push_back(WriteJson(*type.element, type.listAt(mutableObject, i)));
            return out;
        }
        case TypeKind::Map: {
            json out = json::object();
            // Each key arrives already as text, which is what a JSON object needs.
            type.mapEach(object, [&](const std::string& k, const void* v) {
                out[k] = WriteJson(*type.element, v);
            });
            return out;
        }
        case TypeKind::ObjectRef: {
            // Writes the path of the target in the scene, or null when the reference yields no
            // object.
            auto* r = static_cast<const Ref<GameObject>*>(object);
            return r->Get() ? json(r->Get()->Path()) : json(nullptr);
        }
        case TypeKind::ComponentRef: {
            Component* c = type.getComponent(object);
            // A component without an owner has no path to give, so it is written as null, like an
            // empty reference.
            if (!c || !c->gameObject()) return nullptr;
            // The object's path, a colon and the component's type name, for example
            // "Root/Child:RectTransform" for a component with that type name.
            return c->gameObject()->Path() + ":" + std::string(c->TypeName());
        }
        case TypeKind::Struct: {
            json out = json::object();
            // Base and derived fields share one flat object, the layout ReadFields expects.
            for (const FieldInfo* f : type.AllFields())
                out[f->name] = WriteJson(*f->type, f->Get(object));
            return out;
        }
    }
    // Reached only for a kind that none of the cases handles.
    return nullptr;
}

// Gives a value as text for people, so enums show both forms, as in "Open (2)", or the bare number
// when no member has that value.
std::string DescribeValue(const TypeInfo& type, const void* object) {
    if (type.kind == TypeKind::Enum) {
        int64_t v = type.ReadEnum(object);
        const EnumMember* m = type.FindMember(v);
        return m ? m->name + " (" + std::to_string(v) + ")" : std::to_string(v);
    }
    json j = WriteJson(type, object);
    // Strings go out without the quotes and escapes that dump would add. References written as
    // paths take this way too.
    if (j.is_string()) return j.get<std::string>();
    return j.dump();
}

// Gives callers outside this source file the same wording the reader uses in its own errors.
std::string JsonKindName(const json& v) {
    return KindName(v);
}

}  // namespace Engine
