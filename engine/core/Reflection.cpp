/*
 * Looks up fields and enum members in a type's table and moves raw enum values in and out of
 * memory. Struct queries climb the `base` chain; enum queries stay within the one type. Returned
 * pointers point into the tables, so they last only while those vectors stay unchanged.
 */
#include "engine/core/Reflection.h"

#include <cstring>

namespace Engine {

void* TypeInfo::AsBase(void* object, const TypeInfo& target) const {
    const TypeInfo* type = this;
    // Types match by descriptor address, not by name; TypeOf keeps one TypeInfo per type.
    while (object && type != &target) {
        if (!type->base || !type->toBase) return nullptr;
        // Each step may shift the address, so `object` and `type` must advance together.
        object = type->toBase(object);
        type = type->base;
    }
    return object;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (auto& f : fields)
        out.push_back(&f);
    return out;
}

// The type's own fields win over a base field of the same name, whereas AllFields lists both.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return base ? base->FindField(fieldName) : nullptr;
}

const EnumMember* TypeInfo::FindMember(std::string_view memberName) const {
    for (auto& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

// If members share a value, the first declared is returned.
const EnumMember* TypeInfo::FindMember(int64_t value) const {
    for (auto& m : members)
        if (m.value == value) return &m;
    return nullptr;
}

// memcpy reads the integer without aliasing the enum's type.
int64_t TypeInfo::ReadEnum(const void* p) const {
    switch (enumSize) {
        case 1: {
            int8_t v;
            std::memcpy(&v, p, 1);
            return v;
        }
        case 2: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 8: {
            int64_t v;
            std::memcpy(&v, p, 8);
            return v;
        }
        default: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
    }
}

void TypeInfo::WriteEnum(void* p, int64_t value) const {
    // Narrowing keeps the low bytes: 300 written to a one-byte enum stores 44.
    switch (enumSize) {
        case 1: {
            auto v = static_cast<int8_t>(value);
            std::memcpy(p, &v, 1);
            break;
        }
        case 2: {
            auto v = static_cast<int16_t>(value);
            std::memcpy(p, &v, 2);
            break;
        }
        case 8: {
            std::memcpy(p, &value, 8);
            break;
        }
        default: {
            auto v = static_cast<int32_t>(value);
            std::memcpy(p, &v, 4);
            break;
        }
    }
}

}  // namespace Engine
