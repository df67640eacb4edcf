#pragma once
// What happens while a full-screen video plays: OnAdShow, then OnVideoComplete / OnSkippedVideo /
// OnVideoError, then OnAdClose, delivered on the main thread in frames.
namespace Engine {

class FullScreenVideoInteractionListener {
public:
    virtual ~FullScreenVideoInteractionListener() = default;

    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnSkippedVideo() = 0;
};

}  // namespace Engine
