#pragma once
// The two kinds of advert the network serves.
#include <string_view>

namespace Engine {

enum class AdKind { RewardVideo, FullScreenVideo };

// "reward_video" / "full_screen_video", as the trace writes them.
constexpr std::string_view AdKindName(AdKind kind) {
    return kind == AdKind::RewardVideo ? "reward_video" : "full_screen_video";
}

}  // namespace Engine
