#pragma once
// Result of one full-screen-video request, as the ad SDK wrapper reports it.
#include <string_view>

enum class InterstitialAdCall_BackType { ShowFailed = 0, Close = 1 };

constexpr std::string_view InterstitialAdCall_BackTypeName(InterstitialAdCall_BackType t) {
    return t == InterstitialAdCall_BackType::ShowFailed ? "ShowFailed" : "Close";
}
