/*
 * Converts reflected objects to XML text and back by recursing over their type tables. WriteValue
 * and ReadValue handle structs and lists, calling WriteStruct and ReadStruct for the fields, while
 * ScalarText and ReadScalar turn single values into text and back. The two directions share one
 * layout, so a change to how a kind is written needs the matching change in the reader. Reading
 * passes a place string and an error list down the recursion and carries on after a bad value, so
 * one load can report several errors.
 */
#include "OrinBasic/Common/XmlTool.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace OrinBasic::Common {

namespace {

using Engine::TypeInfo;
using Engine::TypeKind;

// Decides the layout for both directions: a kind listed here is stored as an attribute or as
// element text, another kind needs a child element. A kind added here also needs a case in
// ScalarText and in ReadScalar.
bool IsScalar(TypeKind kind) {
    switch (kind) {
        case TypeKind::Bool:
        case TypeKind::Int32:
        case TypeKind::Int64:
        case TypeKind::UInt32:
        case TypeKind::UInt64:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::String:
        case TypeKind::Enum:
            return true;
        default:
            return false;
    }
}

std::string ScalarText(const TypeInfo& type, const void* p) {
    switch (type.kind) {
        case TypeKind::Bool:
            return *static_cast<const bool*>(p) ? "true" : "false";
        case TypeKind::Int32:
            return std::to_string(*static_cast<const int32_t*>(p));
        case TypeKind::Int64:
            return std::to_string(*static_cast<const int64_t*>(p));
        case TypeKind::UInt32:
            return std::to_string(*static_cast<const uint32_t*>(p));
        case TypeKind::UInt64:
            return std::to_string(*static_cast<const uint64_t*>(p));
        case TypeKind::Float:
            return Engine::FormatFloat(*static_cast<const float*>(p));
        case TypeKind::Double: {
            std::ostringstream out;
            // 17 significant digits are enough for any double to read back as the same value; 0.1
            // is written as 0.10000000000000001.
            out.precision(17);
            out << *static_cast<const double*>(p);
            return out.str();
        }
        case TypeKind::String:
            return *static_cast<const std::string*>(p);
        case TypeKind::Enum: {
            const int64_t v = type.ReadEnum(p);
            // The member's name is preferred over its number, so the text still reads correctly if
            // the members are renumbered later.
            if (const Engine::EnumMember* m = type.FindMember(v)) return m->name;
            return std::to_string(v);
        }
        default:
            return {};
    }
}

// Succeeds only when the whole text is one number that fits I. "12x" stops at the x and is
// refused, and 3000000000 is refused for int32_t as out of range. Leading spaces and a plus sign
// are refused too, because from_chars does not skip them.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && !text.empty();
}

// Reads `text` into the scalar at `p`; an error text when it does not read.
std::string ReadScalar(const TypeInfo& type, void* p, std::string_view text) {
    const std::string shown = "'" + std::string(text) + "'";
    switch (type.kind) {
        case TypeKind::Bool:
            if (text == "true" || text == "1")
                *static_cast<bool*>(p) = true;
            else if (text == "false" || text == "0")
                *static_cast<bool*>(p) = false;
            else
                return "expected true or false, got " + shown;
            return {};
        case TypeKind::Int32:
            return ParseInteger(text, *static_cast<int32_t*>(p))
                       ? std::string()
                       : "expected a 32-bit integer, got " + shown;
        case TypeKind::Int64:
            return ParseInteger(text, *static_cast<int64_t*>(p))
                       ? std::string()
                       : "expected a 64-bit integer, got " + shown;
        case TypeKind::UInt32:
            return ParseInteger(text, *static_cast<uint32_t*>(p))
                       ? std::string()
                       : "expected an unsigned 32-bit integer, got " + shown;
        case TypeKind::UInt64:
            return ParseInteger(text, *static_cast<uint64_t*>(p))
                       ? std::string()
                       : "expected an unsigned 64-bit integer, got " + shown;
        case TypeKind::Float:
        case TypeKind::Double: {
            // strtod needs a terminating zero, which a string_view does not promise, hence the
            // copy.
            const std::string owned(text);
            char* end = nullptr;
            const double v = std::strtod(owned.c_str(), &end);
            // The end pointer exposes trailing characters, as in "1.5m". The finite check refuses
            // "nan" and "inf" as well as overflow: "1e999" comes back from strtod as infinity.
            if (owned.empty() || *end != '\0' || !std::isfinite(v))
                return "expected a finite number, got " + shown;
            if (type.kind == TypeKind::Float) {
                // Checked while still a double, since converting a value outside float's range is
                // undefined: 1e39 is a finite double but too large for a float.
                if (std::fabs(v) > std::numeric_limits<float>::max())
                    return "expected a number in float range, got " + shown;
                *static_cast<float*>(p) = static_cast<float>(v);
            } else {
                *static_cast<double*>(p) = v;
            }
            return {};
        }
        case TypeKind::String:
            *static_cast<std::string*>(p) = std::string(text);
            return {};
        case TypeKind::Enum: {
            int64_t v = 0;
            // A name is tried first, then a number, which must belong to a member of the enum.
            if (const Engine::EnumMember* m = type.FindMember(text))
                v = m->value;
            else if (!ParseInteger(text, v) || !type.FindMember(v))
                return "expected a member of " + type.name + ", got " + shown;
            type.WriteEnum(p, v);
            return {};
        }
        default:
            return "a " + type.name + " cannot be read from XML";
    }
}

// Declared ahead because WriteStruct and WriteValue call each other for nested data.
void WriteStruct(const TypeInfo& type, const void* object, pugi::xml_node node);

// Fills an element that the caller has already created. A kind that is neither struct nor list
// adds nothing to it.
void WriteValue(const TypeInfo& type, const void* p, pugi::xml_node node) {
    if (type.kind == TypeKind::Struct) {
        WriteStruct(type, p, node);
    } else if (type.kind == TypeKind::List) {
        const size_t n = type.listSize(p);
        for (size_t i = 0; i < n; ++i) {
            // listAt takes a mutable pointer; the const_cast is only for that call, as the item is
            // just read.
            const void* item = type.listAt(const_cast<void*>(p), i);
            const std::string& itemName = type.element->name;
            // An element needs a name, so items of an unnamed type become "Item". The reader
            // accepts items under any name.
            pugi::xml_node child = node.append_child(itemName.empty() ? "Item" : itemName.c_str());
            if (IsScalar(type.element->kind))
                child.text().set(ScalarText(*type.element, item).c_str());
            else
                WriteValue(*type.element, item, child);
        }
    }
}

// Scalars become attributes of this element, while structs and lists get a child of their own. A
// field of another kind is left out without a message.
void WriteStruct(const TypeInfo& type, const void* object, pugi::xml_node node) {
    for (const Engine::FieldInfo* f : type.AllFields()) {
        const void* p = f->Get(object);
        if (IsScalar(f->type->kind))
            node.append_attribute(f->name.c_str()).set_value(ScalarText(*f->type, p).c_str());
        else if (f->type->kind == TypeKind::Struct || f->type->kind == TypeKind::List)
            WriteValue(*f->type, p, node.append_child(f->name.c_str()));
    }
}

void ReadStruct(const TypeInfo& type, void* object, pugi::xml_node node, const std::string& place,
                std::vector<std::string>& errors);

void ReadValue(const TypeInfo& type, void* p, pugi::xml_node node, const std::string& place,
               std::vector<std::string>& errors) {
    if (type.kind == TypeKind::Struct) {
        ReadStruct(type, p, node, place, errors);
        return;
    }
    if (type.kind != TypeKind::List) {
        errors.push_back(place + ": a " + type.name + " cannot be read from XML");
        return;
    }
    // Counted first so that the list gets its final size in one step, before the address of an
    // item is taken. Only elements count; text between them is passed over here and in the loop
    // below.
    size_t count = 0;
    for (pugi::xml_node child : node.children())
        count += child.type() == pugi::node_element;
    // Replaces the old length: an element with no children empties the list, whereas a missing
    // element never gets here and leaves the list as it was.
    type.listResize(p, count);
    size_t i = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        // Lists inside lists chain their indexes, as in "Rows[1][0]".
        const std::string at = place + "[" + std::to_string(i) + "]";
        void* item = type.listAt(p, i++);
        if (IsScalar(type.element->kind)) {
            // An element without text gives an empty string, which is a valid string item but an
            // error for a number, bool or enum.
            std::string error = ReadScalar(*type.element, item, child.text().get());
            if (!error.empty()) errors.push_back(at + ": " + error);
        } else {
            ReadValue(*type.element, item, child, at, errors);
        }
    }
}

void ReadStruct(const TypeInfo& type, void* object, pugi::xml_node node, const std::string& place,
                std::vector<std::string>& errors) {
    // The root has an empty place, so its own fields are reported as "Kind" and not ".Kind";
    // deeper ones read like "Role.Kind".
    const std::string prefix = place.empty() ? std::string() : place + ".";
    for (const Engine::FieldInfo* f : type.AllFields()) {
        void* p = f->Get(object);
        if (IsScalar(f->type->kind)) {
            pugi::xml_attribute attribute = node.attribute(f->name.c_str());
            // A missing attribute is no error: the field keeps the value the object already had,
            // which is how defaults survive. The same goes for a missing child element below.
            if (!attribute) continue;
            std::string error = ReadScalar(*f->type, p, attribute.value());
            if (!error.empty()) errors.push_back(prefix + f->name + ": " + error);
        } else if (pugi::xml_node child = node.child(f->name.c_str())) {
            ReadValue(*f->type, p, child, prefix + f->name, errors);
        }
    }
}

}  // namespace

std::string XmlTool::SaveToXml(const TypeInfo& type, const void* object,
                               std::string_view xmlRootName) {
    pugi::xml_document doc;
    // The name falls back in steps: the caller's, then the type's, then "Root" when the type has
    // no name either.
    const std::string root = xmlRootName.empty() ? type.name : std::string(xmlRootName);
    pugi::xml_node node = doc.append_child(root.empty() ? "Root" : root.c_str());
    // A scalar has no fields to turn into attributes, so its value becomes the root element's
    // text.
    if (IsScalar(type.kind))
        node.text().set(ScalarText(type, object).c_str());
    else
        WriteValue(type, object, node);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Appends to `errors` and may leave the object partly filled when it returns false, so a caller
// that needs all or nothing must discard the object, as the template overload does.
bool XmlTool::LoadFromXml(std::string_view xml, const TypeInfo& type, void* object,
                          std::vector<std::string>& errors) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        errors.push_back("offset " + std::to_string(parsed.offset) + ": " + parsed.description());
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        errors.push_back("no root element");
        return false;
    }
    // The caller's list may already hold entries, so success means that none were added: two
    // before and two after is still true.
    const size_t before = errors.size();
    if (IsScalar(type.kind)) {
        std::string error = ReadScalar(type, object, root.text().get());
        if (!error.empty()) errors.push_back(root.name() + std::string(": ") + error);
    } else {
        // The empty place marks the root, whose name is left out of the reported paths.
        ReadValue(type, object, root, {}, errors);
    }
    return errors.size() == before;
}

// Logs the first error and counts the rest: with three errors the line ends in "(and 2 more
// errors)".
void XmlTool::Report(std::string_view source, const std::vector<std::string>& errors) {
    Engine::Log::Error(
        std::string(source) + ": " + (errors.empty() ? "unreadable" : errors.front()) +
        (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more errors)"
                           : std::string()));
}

}  // namespace OrinBasic::Common
