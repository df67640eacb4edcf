#pragma once
// Reading and writing reflected values as JSON, through their field tables. Member names are the
// field names; unknown members are ignored; enums may be written as their number or member name.
// Errors are collected with the place they happened ("Nodes[3].Kind: expected a number"), never
// thrown, so a loader can log one clear line naming the file and the place.
//
// Values are read from a nlohmann tree or from a simdjson document (the record loader's fast
// path) by the same reader: both give the same results and the same error texts.
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace simdjson::dom {
class element;
}

namespace Engine {

struct JsonReadContext {
    std::vector<std::string> errors;
    // Called for object and component reference fields (templates resolve them by path). Without
    // a resolver such fields are left untouched.
    std::function<void(const TypeInfo& type, void* field, const nlohmann::json& value,
                       const std::string& place)>
        resolveReference;
};

// Reads `value` into the object at `object` of type `type`. Returns false when anything was
// wrong; the fields that could be read are still set.
bool ReadJson(const TypeInfo& type, void* object, const nlohmann::json& value,
              JsonReadContext& context, const std::string& place = {});

// The compiled form of ReadJson for one JSON value that is read into many objects of one type
// (a template's component properties, read once per instance). The value is checked and
// converted once; Apply then writes the converted values, sizes the lists and hands the reference
// fields to the resolver. Apply sets the same fields to the same values, records the same errors
// and calls the resolver with the same arguments in the same order as ReadJson of the value
// would. Parts whose result depends on what the object already holds (a Vector3 written as
// [x, y] keeps its z, a colour written as {"r": 1} keeps the other channels), maps, and parts
// with errors are read from the JSON on each Apply, exactly as ReadJson reads them. The JSON
// value must outlive the plan.
class JsonReadPlan {
public:
    JsonReadPlan() = default;
    JsonReadPlan(const TypeInfo& type, const nlohmann::json& value, const std::string& place = {});

    // Returns false when anything was wrong (the errors are in `context`), like ReadJson.
    bool Apply(void* object, JsonReadContext& context) const;

private:
    struct Step {
        enum class Op : uint8_t {
            Write,      // a converted value: `bytes` (trivially copyable kinds) or `text`
            Fields,     // the struct members present, each a step at its field
            List,       // resize to `size`, then one step per element
            Reference,  // the resolver's
            Read,       // ReadJson of `json` at `place`
        };
        Op op = Op::Read;
        const TypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;  // in a Fields step's parts: which member
        alignas(8) unsigned char bytes[16] = {};
        size_t size = 0;  // Write: bytes used; List: elements
        std::string text;
        std::vector<Step> parts;
        const nlohmann::json* json = nullptr;
        std::string place;
    };
    static void Compile(Step& step, const TypeInfo& type, const nlohmann::json& value,
                        const std::string& place);
    static void Run(const Step& step, void* object, JsonReadContext& context);

    Step root_;
    bool compiled_ = false;
};

// The same from a simdjson value. Reference fields are left untouched: the resolver takes a
// nlohmann value, and the documents that have reference fields (templates) are read as trees.
// (A template only so that a nlohmann value never tries to convert to the element type, which
// is incomplete here.)
template <std::same_as<simdjson::dom::element> Element>
bool ReadJson(const TypeInfo& type, void* object, const Element& value, JsonReadContext& context,
              const std::string& place = {});

nlohmann::json WriteJson(const TypeInfo& type, const void* object);

template <class T>
bool ReadJson(T& object, const nlohmann::json& value, JsonReadContext& context) {
    return ReadJson(TypeOf<T>(), &object, value, context);
}
template <class T>
nlohmann::json WriteJson(const T& object) {
    return WriteJson(TypeOf<T>(), &object);
}

// What kind of JSON value `v` is, for error messages: "a string", "a number", "null" ...
std::string JsonKindName(const nlohmann::json& v);

// Readable text of a reflected value of any kind, for the inspector and traces.
std::string DescribeValue(const TypeInfo& type, const void* object);

}  // namespace Engine
