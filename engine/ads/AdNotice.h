#pragma once
// Playback notices of a shown advert, as tests inject them to reproduce a faulty network (a second
// result, a close without a result, a notice for an advert the game no longer holds).
#include <string_view>

namespace Engine {

enum class AdNotice {
    Show,
    VideoBarClick,
    VideoComplete,
    VideoError,
    RewardVerified,     // rewarded videos: OnRewardVerify(true, ...)
    RewardNotVerified,  // rewarded videos: OnRewardVerify(false, ...)
    SkippedVideo,       // full-screen videos
    Close,
};

// The listener method a notice calls ("OnAdShow", "OnRewardVerify" ...).
std::string_view AdNoticeMethod(AdNotice notice);

}  // namespace Engine
