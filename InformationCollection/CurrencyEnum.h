/*
 * Defines the purchase currencies and turns each into its three-letter code for the adapters'
 * output.
 */
#pragma once
// Currency of a purchase event.
#include <cstdint>

namespace InformationCollection {

enum class CurrencyEnum : int32_t { USD = 0, CNY = 1, EUR = 2 };

inline const char* CurrencyName(CurrencyEnum currency) {
    switch (currency) {
        case CurrencyEnum::USD:
            return "USD";
        case CurrencyEnum::CNY:
            return "CNY";
        case CurrencyEnum::EUR:
            return "EUR";
    }
    // Reached only by a number cast to the enum without an enumerator, such as 7.
    return "USD";
}

}  // namespace InformationCollection
