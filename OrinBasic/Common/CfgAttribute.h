#pragma once
// Names the file a configuration class is read from. A configuration class declares it on
// itself (a class derived from one inherits none):
//
//   struct ShopCfg {
//       static CfgAttribute Cfg(std::type_identity<ShopCfg>) { return {"Config/Shop.json"}; }
//       ...
//   };
//
// The path is an asset path; its ending chooses the reader (ConfigMgr).
#include <string>
#include <type_traits>

namespace OrinBasic::Common {

struct CfgAttribute {
    std::string path;
};

// Whether T declares its own CfgAttribute.
template <class T>
concept HasCfgAttribute = requires {
    { T::Cfg(std::type_identity<T>{}) } -> std::convertible_to<CfgAttribute>;
};

}  // namespace OrinBasic::Common
