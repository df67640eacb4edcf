/*
 * Maps each playback notice to its listener method's name; both reward notices share one, as they
 * differ only in the flag passed.
 */
#include "engine/ads/AdNotice.h"

namespace Engine {

std::string_view AdNoticeMethod(AdNotice notice) {
    switch (notice) {
        case AdNotice::Show:
            return "OnAdShow";
        case AdNotice::VideoBarClick:
            return "OnAdVideoBarClick";
        case AdNotice::VideoComplete:
            return "OnVideoComplete";
        case AdNotice::VideoError:
            return "OnVideoError";
        case AdNotice::RewardVerified:
        case AdNotice::RewardNotVerified:
            return "OnRewardVerify";
        case AdNotice::SkippedVideo:
            return "OnSkippedVideo";
        case AdNotice::Close:
            return "OnAdClose";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

}  // namespace Engine
