#pragma once
// The field table: the one reflection mechanism of the project. A type describes itself once,
//
//   struct PlayConfig {
//       int AiNumberToPlaye = 0;
//       std::vector<int> StartAi;
//       static void Reflect(Engine::TypeBuilder<PlayConfig>& t) {
//           t.Field("AiNumberToPlaye", &PlayConfig::AiNumberToPlaye)
//            .Field("StartAi", &PlayConfig::StartAi);
//       }
//   };
//
// and TypeOf<PlayConfig>() yields its TypeInfo. JSON records, templates (component properties),
// JSON messages, XML configs, typed storage and the inspector all walk the same TypeInfo.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Component;

enum class TypeKind {
    Bool,
    Int32,
    Int64,
    UInt32,
    UInt64,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Color,
    Enum,          // integer underneath, with member names
    Struct,        // fields, optionally a base
    List,          // std::vector<T>
    Map,           // std::map<K, V> with integer or string keys
    ObjectRef,     // Ref<GameObject>: resolved by path inside a template
    ComponentRef,  // Ref<SomeComponent>
};

struct TypeInfo;

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    // Address of the member inside an instance of the owning struct.
    std::function<void*(void*)> address;
    const void* Get(const void* object) const { return address(const_cast<void*>(object)); }
    void* Get(void* object) const { return address(object); }
};

struct EnumMember {
    std::string name;
    int64_t value;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Struct;

    // Struct
    const TypeInfo* base = nullptr;
    // The address of the base part of an instance (a base need not start where the object
    // does), for code that holds an object by its field table and wants it as its base class.
    void* (*toBase)(void*) = nullptr;
    std::vector<FieldInfo> fields;
    // Enum (stored as int32 unless size says otherwise)
    std::vector<EnumMember> members;
    size_t enumSize = 4;
    // List / Map
    const TypeInfo* element = nullptr;
    const TypeInfo* key = nullptr;
    std::function<size_t(const void*)> listSize;
    std::function<void(void*, size_t)> listResize;
    std::function<void*(void*, size_t)> listAt;
    std::function<void(void*)> mapClear;
    // Inserts a default value under the key (given as text) and returns its address.
    std::function<void*(void*, const std::string&)> mapInsert;
    std::function<void(const void*, const std::function<void(const std::string&, const void*)>&)>
        mapEach;
    // ComponentRef: the component class the reference points to
    std::function<bool(const Component*)> acceptsComponent;
    std::function<void(void*, Component*)> setComponent;
    std::function<Component*(const void*)> getComponent;

    // The address of the `target` part of the instance at `object` when `target` is this type or
    // one of its bases (through toBase); null otherwise.
    void* AsBase(void* object, const TypeInfo& target) const;
    // All fields including the base's, base first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    const EnumMember* FindMember(std::string_view name) const;
    const EnumMember* FindMember(int64_t value) const;
    int64_t ReadEnum(const void* p) const;
    void WriteEnum(void* p, int64_t v) const;
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `Self` only delays forming `M T::*` to the call, so that TypeBuilder<SomeEnum> (used by
    // ReflectEnum) can be instantiated at all.
    template <class M, class Self = T>
    TypeBuilder& Field(std::string name, M std::type_identity_t<Self>::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.address = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Fields of a reflected base class come first.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeOf<B>();
        info_.toBase = [](void* o) -> void* { return static_cast<B*>(static_cast<T*>(o)); };
        return *this;
    }
    TypeBuilder& Name(std::string name) {
        info_.name = std::move(name);
        return *this;
    }
    // Enum members (for enum types described through ReflectEnum).
    TypeBuilder& Member(std::string name, int64_t value) {
        info_.members.push_back({std::move(name), value});
        return *this;
    }

private:
    TypeInfo& info_;
};

// Enums describe themselves with a free function found by argument-dependent lookup:
//   enum class OutSpeakToEve { Image = 0, ... };
//   inline void ReflectEnum(Engine::TypeBuilder<OutSpeakToEve>& t, OutSpeakToEve*) { t.Member(...);
//   }
template <class T>
concept ReflectedStruct = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};
template <class T>
concept ReflectedEnum = std::is_enum_v<T> && requires(TypeBuilder<T>& b, T* tag) {
    ReflectEnum(b, tag);
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class K>
bool ParseKey(const std::string& text, K& out);
template <class K>
std::string KeyText(const K& key);

template <class T>
TypeInfo MakeTypeInfo();
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::MakeTypeInfo<T>();
    return info;
}

namespace detail {

template <class K>
bool ParseKey(const std::string& text, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else {
        static_assert(std::is_integral_v<K>, "map keys are integers or strings");
        if (text.empty()) return false;
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (*end != '\0') return false;
        out = static_cast<K>(v);
        return true;
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return std::to_string(key);
}

template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo info;
    if constexpr (std::is_same_v<T, bool>) {
        info.name = "bool";
        info.kind = TypeKind::Bool;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        info.name = "int";
        info.kind = TypeKind::Int32;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        info.name = "long";
        info.kind = TypeKind::Int64;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        info.name = "uint";
        info.kind = TypeKind::UInt32;
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        info.name = "ulong";
        info.kind = TypeKind::UInt64;
    } else if constexpr (std::is_same_v<T, float>) {
        info.name = "float";
        info.kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        info.name = "double";
        info.kind = TypeKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        info.name = "string";
        info.kind = TypeKind::String;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        info.name = "Vector2";
        info.kind = TypeKind::Vector2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        info.name = "Vector3";
        info.kind = TypeKind::Vector3;
    } else if constexpr (std::is_same_v<T, Color>) {
        info.name = "Color";
        info.kind = TypeKind::Color;
    } else if constexpr (ReflectedEnum<T>) {
        info.kind = TypeKind::Enum;
        info.enumSize = sizeof(T);
        TypeBuilder<T> b(info);
        ReflectEnum(b, static_cast<T*>(nullptr));
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        info.kind = TypeKind::List;
        info.element = &TypeOf<E>();
        info.name = "List<" + info.element->name + ">";
        info.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        info.listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        info.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (IsMap<T>::value) {
        using K = typename IsMap<T>::Key;
        using V = typename IsMap<T>::Value;
        info.kind = TypeKind::Map;
        info.key = &TypeOf<K>();
        info.element = &TypeOf<V>();
        info.name = "Map<" + info.key->name + "," + info.element->name + ">";
        info.mapClear = [](void* p) { static_cast<T*>(p)->clear(); };
        info.mapInsert = [](void* p, const std::string& keyText) -> void* {
            K key{};
            if (!ParseKey(keyText, key)) return nullptr;
            return &(*static_cast<T*>(p))[key];
        };
        info.mapEach = [](const void* p,
                          const std::function<void(const std::string&, const void*)>& f) {
            for (auto& [k, v] : *static_cast<const T*>(p))
                f(KeyText(k), &v);
        };
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<Target, GameObject>) {
            info.name = "GameObject";
            info.kind = TypeKind::ObjectRef;
        } else {
            info.name = "Ref";
            info.kind = TypeKind::ComponentRef;
            info.acceptsComponent = [](const Component* c) {
                return CachedCast<const Target>(c) != nullptr;
            };
            info.setComponent = [](void* p, Component* c) {
                *static_cast<T*>(p) = Ref<Target>(CachedCast<Target>(c));
            };
            info.getComponent = [](const void* p) -> Component* {
                return static_cast<const T*>(p)->Get();
            };
        }
    } else if constexpr (ReflectedStruct<T>) {
        info.kind = TypeKind::Struct;
        TypeBuilder<T> b(info);
        T::Reflect(b);
    } else {
        static_assert(sizeof(T) == 0,
                      "type has no field table: add a static Reflect(TypeBuilder&)");
    }
    return info;
}

}  // namespace detail
}  // namespace Engine
