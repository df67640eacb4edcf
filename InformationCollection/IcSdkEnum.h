#pragma once
// Service flags of the analytics dispatcher. An event's value selects the adapters it reaches; an
// adapter's value says which outside service it serves. `All` (0) on an event reaches every
// adapter; an adapter of value 0 receives every event.
#include <cstdint>

namespace InformationCollection {

enum class IcSdkEnum : int32_t {
    Qen = 1,
    AppsFlyer = 2,
    FacebookAnalytics = 4,
    TalkingData = 8,
    AppsFlyerProcessing = 16,
    Brightvale = 32,
    Adjust = 64,
    TalkingDataGame = 128,
    TalkingDataApp = 256,
    Tenjin = 512,
    GameAnalytics = 1024,
    FireBaseAnalytics = 2048,
    All = 0,
    // 4096 + 1024 + 512: carries the bits of GameAnalytics and Tenjin as well.
    Umeng = 5632,
};

// True when an event with `eventFlags` goes to an adapter whose own value is `adapterFlags`: the
// event is for everyone, or it carries every bit of the adapter's value.
constexpr bool IcSdkMatches(IcSdkEnum eventFlags, IcSdkEnum adapterFlags) {
    auto event = static_cast<int32_t>(eventFlags);
    auto adapter = static_cast<int32_t>(adapterFlags);
    return event == 0 || (event & adapter) == adapter;
}

}  // namespace InformationCollection
