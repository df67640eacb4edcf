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
