#pragma once
// One event on its way to the adapters. Only the fields of the chosen operation are filled.
#include <map>
#include <string>

#include "InformationCollection/CurrencyEnum.h"
#include "InformationCollection/IcSdkEnum.h"

namespace InformationCollection {

struct FunctionStruct {
    IcSdkEnum icSdkEnum = IcSdkEnum::All;
    std::string key;
    std::string value;
    std::string eventName;
    std::map<std::string, std::string> dict;
    std::string commodityName;
    float price = 0;
    CurrencyEnum currencyEnum = CurrencyEnum::USD;
};

}  // namespace InformationCollection
