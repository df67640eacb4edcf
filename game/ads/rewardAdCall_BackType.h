#pragma once
// Result of one rewarded-video request, as the ad SDK wrapper reports it.
#include <string_view>

enum class rewardAdCall_BackType { ShowFailed = 0, NoRewardClose = 1, RewardClose = 2 };

constexpr std::string_view rewardAdCall_BackTypeName(rewardAdCall_BackType t) {
    switch (t) {
        case rewardAdCall_BackType::ShowFailed:
            return "ShowFailed";
        case rewardAdCall_BackType::NoRewardClose:
            return "NoRewardClose";
        case rewardAdCall_BackType::RewardClose:
            return "RewardClose";
    }
    return "?";
}
