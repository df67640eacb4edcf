#pragma once
// Factories of plain classes found by name, one table per base class: how a framework finds code
// it does not know at build time (an ad network's manager "OrinBasic.AD.ADMgr_" + name). The
// component registry does the same for components, which templates instantiate; this table is
// for everything else.
//
//   NamedFactories<ADMgr>::Register("OrinBasic.AD.ADMgr_TopOn", [] { return
//   std::make_unique<MyMgr>(); }); std::unique_ptr<ADMgr> mgr =
//   NamedFactories<ADMgr>::Create("OrinBasic.AD.ADMgr_TopOn");
//
// Main thread only, as the code that registers and creates is.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

template <class Base>
class NamedFactories {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // A second registration under a name replaces the first.
    static void Register(std::string name, Factory factory) {
        Table()[std::move(name)] = std::move(factory);
    }
    static void Unregister(std::string_view name) {
        if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
    }
    static bool Has(std::string_view name) { return Table().find(name) != Table().end(); }
    // A new object of the class registered under `name`; null when none is.
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto it = Table().find(name);
        return it == Table().end() || !it->second ? nullptr : it->second();
    }

private:
    static std::map<std::string, Factory, std::less<>>& Table() {
        static std::map<std::string, Factory, std::less<>> table;
        return table;
    }
};

}  // namespace Engine
