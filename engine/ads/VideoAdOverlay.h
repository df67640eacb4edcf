#pragma once
// The simulated network's "video": a full-screen overlay above every layer (a root canvas of its
// own with the highest drawing order), made from the template "UI/Ads/VideoAdOverlay" while an
// advert plays. It shows a placeholder picture with the advert kind, a progress bar and a
// countdown; a skip button once skipping is allowed; a close button at the end; an early-close
// cross at any time; and a details bar (the advert's bar click). The buttons report what the
// player did to the network, which turns it into notices.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

class GameObject;

class VideoAdOverlay : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Ads/VideoAdOverlay";

    std::string_view TypeName() const override { return "VideoAdOverlay"; }

    static void Reflect(TypeBuilder<VideoAdOverlay>& t) {
        t.Name("VideoAdOverlay")
            .Field("kindLabel", &VideoAdOverlay::kindLabel_)
            .Field("countdown", &VideoAdOverlay::countdown_)
            .Field("countdownBox", &VideoAdOverlay::countdownBox_)
            .Field("progress", &VideoAdOverlay::progress_)
            .Field("skipButton", &VideoAdOverlay::skipButton_)
            .Field("closeButton", &VideoAdOverlay::closeButton_)
            .Field("earlyCloseButton", &VideoAdOverlay::earlyCloseButton_)
            .Field("detailsButton", &VideoAdOverlay::detailsButton_);
    }

protected:
    void Awake() override;
    // Follows the playback: countdown, progress, which buttons show.
    void Update() override;

private:
    void Refresh();
    void OnSkip();
    void OnClose();
    void OnDetails();

    Ref<Text> kindLabel_;
    Ref<Text> countdown_;
    Ref<GameObject> countdownBox_;
    Ref<Image> progress_;
    Ref<Button> skipButton_;
    Ref<Button> closeButton_;
    Ref<Button> earlyCloseButton_;
    Ref<Button> detailsButton_;
};

}  // namespace Engine
