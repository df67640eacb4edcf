#pragma once
// Reading and writing reflected objects as XML, through their field tables (the same ones that
// read JSON records and templates):
//
//   <TalentConfig>                                  the root: any name when read
//     <RoleTalent>                                  a list field: an element of its name ...
//       <Talent Kind="1" skillName="Dash"/>         ... holding one element per item
//     </RoleTalent>
//   </TalentConfig>
//
// Fields of a scalar kind (bool as "true"/"false", numbers in decimal, strings, enums by member
// name or number) are attributes named after the field; struct fields are child elements named
// after the field; list fields are child elements named after the field that hold one element per
// item, named after the item's type (every element child is an item when read; an item of a
// scalar kind is its element's text). Unknown attributes and elements are ignored. Maps,
// vectors, colours and references are not written and are refused when read.
//
// Reading never throws: errors are collected with the place they happened
// ("RoleTalent[2].Kind: expected a 32-bit integer, got 'x'"), and the fields that could be read
// are still set.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace OrinBasic::Common {

class XmlTool {
public:
    // The XML text of `object`; the root element is `xmlRootName` when it is not empty, else
    // the type's name.
    static std::string SaveToXml(const Engine::TypeInfo& type, const void* object,
                                 std::string_view xmlRootName = {});
    // Null for a null object.
    template <class T>
    static std::optional<std::string> SaveToXml(const T* sourceObj,
                                                std::string_view xmlRootName = {}) {
        if (!sourceObj) return std::nullopt;
        return SaveToXml(Engine::TypeOf<T>(), sourceObj, xmlRootName);
    }

    // Reads `xml` into `object`; false when anything was wrong (see `errors`).
    static bool LoadFromXml(std::string_view xml, const Engine::TypeInfo& type, void* object,
                            std::vector<std::string>& errors);
    // A new T read from `xml`; null for empty text, and null with one log line naming `source`
    // and the first error when the text does not read.
    template <class T>
    static std::shared_ptr<T> LoadFromXml(std::string_view xml, std::string_view source = "XML") {
        if (xml.empty()) return nullptr;
        auto object = std::make_shared<T>();
        std::vector<std::string> errors;
        if (LoadFromXml(xml, Engine::TypeOf<T>(), object.get(), errors)) return object;
        Report(source, errors);
        return nullptr;
    }

private:
    static void Report(std::string_view source, const std::vector<std::string>& errors);
};

}  // namespace OrinBasic::Common
