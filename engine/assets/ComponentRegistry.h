#pragma once
// The component classes that templates can name: class name -> factory and field table.
//
//   class UI_ToAi : public UImain {
//   public:
//       Ref<Text> One;
//       float Speed = 1;
//       static void Reflect(Engine::TypeBuilder<UI_ToAi>& t) {
//           t.Base<UImain>().Field("One", &UI_ToAi::One).Field("Speed", &UI_ToAi::Speed);
//       }
//   };
//   ComponentRegistry::Register<UI_ToAi>("UI_ToAi");
//
// The field table is the class's static Reflect (Reflection.h), the one reflection mechanism of
// the project; a class without one registers with no properties. Base<B>() brings the fields of
// a reflected base class first (the base must be the class's first, non-virtual base so that
// both share one address).
//
// Registering: static libraries drop object files that nothing references, so a registration
// object at namespace scope in a component's .cpp inside a library may silently never run. Each
// module therefore has one explicit registration function that names its classes
// (`RegisterUiComponents()`, `RegisterGameComponents()`), and the app and the tests call them
// before the first template is loaded. ComponentRegistration<T> (below) is for classes defined in
// an executable's own sources (tests, tools), where every object file is linked. Registering the
// same class under the same name again does nothing, so registration functions may run twice.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace Engine {

struct ComponentClass {
    std::string name;
    const TypeInfo* type = nullptr;  // the field table
    std::type_index id = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    // The address the field table's offsets start from (the object as the class itself).
    void* (*fields)(Component*) = nullptr;
    // Whether a component is of this class or derives from it.
    bool (*isInstance)(const Component*) = nullptr;
};

class ComponentRegistry {
public:
    template <class T>
    static const ComponentClass& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "a registered component needs a public default constructor");
        ComponentClass c;
        c.name = std::move(name);
        c.type = FieldTable<T>();
        c.id = typeid(T);
        c.create = []() -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T());
        };
        c.fields = [](Component* p) -> void* { return static_cast<T*>(p); };
        c.isInstance = [](const Component* p) { return CachedCast<const T>(p) != nullptr; };
        return Add(std::move(c));
    }

    // Null when no class has that name.
    static const ComponentClass* Find(std::string_view name);
    // The registered class of a component's exact type; null when it is not registered.
    static const ComponentClass* ClassOf(const Component* component);
    // Every registered name, sorted (for error messages and the inspector).
    static std::vector<std::string> Names();

    // Forgets one class (tests).
    static void Unregister(std::string_view name);

    // Changes whenever a class is added or forgotten, so that what was looked up by name can be
    // kept until then (compiled templates).
    static uint64_t Generation();

private:
    template <class T>
    static const TypeInfo* FieldTable() {
        if constexpr (ReflectedStruct<T>) {
            return &TypeOf<T>();
        } else {
            static const TypeInfo none{};
            return &none;
        }
    }
    static const ComponentClass& Add(ComponentClass c);
};

// Registers T when constructed; meant for namespace scope in an executable's own sources:
//   static const Engine::ComponentRegistration<Probe> probeRegistration("Probe");
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(std::string name) {
        ComponentRegistry::Register<T>(std::move(name));
    }
};

}  // namespace Engine
