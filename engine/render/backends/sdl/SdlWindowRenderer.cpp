/*
 * Draws the canvas into an off-screen texture as large as its letterbox and copies that into the
 * window when a frame ends. UpdateLayout keeps the texture and box_ in step; drawing, pixel reads
 * and pointer positions all depend on that pair. BeginFrame makes the texture the render target,
 * and EndFrame returns to the window, presents it and, where vsync does not hold the wanted rate,
 * waits. Platform events pass through PollPlatformEvent to Translate, which fills an InputEvent
 * or, for size changes and a lost device, rebuilds the canvas first.
 */
#include "engine/render/backends/sdl/SdlWindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

constexpr int kDefaultFrameRate = 60;
// Share of the usable display height a new window takes.
constexpr double kInitialDisplayShare = 0.9;

// Greater than zero whatever the setting is, which Pace relies on when it divides by it.
int TargetFps() {
    return Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
}

// 0 means a button that is not reported; Translate drops those events.
int MousePointer(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddle;
        default:
            return 0;
    }
}

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(int canvasW, int canvasH,
                                                             const std::string& title) {
    if (canvasW <= 0 || canvasH <= 0) {
        Log::Error("render: window canvas " + std::to_string(canvasW) + " x " +
                   std::to_string(canvasH) + " is not a usable size");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("render: no video: ") + SDL_GetError() +
                   " (use --headless where there is no display)");
        return nullptr;
    }
    // Without a display SDL quietly picks a driver that shows nothing: a window nobody can see
    // or close. Only take one of those when it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        Log::Error("render: there is no display (SDL fell back to its '" + driver +
                   "' video driver, which shows nothing); run with --headless, or set "
                   "SDL_VIDEODRIVER=" +
                   driver + " to draw into it anyway");
        // Until window_ is set the destructor does not quit the subsystems, so each early exit has
        // to.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer());
    r->canvasW_ = canvasW;
    r->canvasH_ = canvasH;

    // Portrait at the canvas's aspect, as tall as the display comfortably allows.
    int winH = canvasH / 2, winW = canvasW / 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // With a 1080 x 1920 canvas and 1000 usable units of height, the window is 900 high and
        // 900 * 1080 / 1920 = 506 wide. When the bounds are unknown, half the canvas size stays.
        winH = std::min(canvasH, static_cast<int>(usable.h * kInitialDisplayShare));
        winW = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(winH) * canvasW / canvasH)));
    }
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  winW, winH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Log::Error(std::string("render: the window does not open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL refuses a minimum of 0, which the division gives for a canvas side under 8.
    SDL_SetWindowMinimumSize(r->window_, std::max(1, canvasW / 8), std::max(1, canvasH / 8));

    SDL_Renderer* sdl = SDL_CreateRenderer(
        r->window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    const bool accelerated = sdl != nullptr;
    if (!sdl) {
        Log::Info(std::string("render: no accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
        sdl =
            SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdl) {
        Log::Error(std::string("render: no renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(r->window_);
        // Cleared because the destructor still runs for r: it would otherwise destroy the window
        // and quit the subsystems a second time.
        r->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The software fallback may report vsync for a window surface that does not wait; pace it
    // ourselves.
    SDL_RendererInfo info;
    if (accelerated && SDL_GetRendererInfo(sdl, &info) == 0)
        r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // 1 x 1 only holds the place until UpdateLayout sets the real size; the renderer has to be
    // attached first, as UpdateLayout reaches it through sdl().
    r->Attach(sdl, 1, 1);
    if (!r->UpdateLayout()) return nullptr;  // the destructor releases what was made
    return r;
}

SdlWindowRenderer::~SdlWindowRenderer() {
    // The texture goes while its renderer is still attached, and the window the renderer draws to
    // goes last.
    if (target_) SDL_DestroyTexture(target_);
    Detach();
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// Returns whether there is a canvas to draw into, not whether the new size was applied: after a
// failure the old texture and the old box_ both stay, so they still match.
bool SdlWindowRenderer::UpdateLayout() {
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(sdl(), &dw, &dh);
    const Letterbox box = Letterbox::Fit(dw, dh, canvasW_, canvasH_);
    // Same size, so only the bars changed: when a window grows from 540 to 600 pixels wide around
    // a 540 wide box, x moves from 0 to 30 and the texture is kept.
    if (target_ && box.w == box_.w && box.h == box_.h) {
        box_ = box;
        return true;
    }
    if (box.w <= 0 || box.h <= 0) return target_ != nullptr;  // minimised: keep the old canvas
    SDL_Texture* target =
        SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!target) {
        Log::Error(std::string("render: no canvas target of ") + std::to_string(box.w) + " x " +
                   std::to_string(box.h) + ": " + SDL_GetError());
        return target_ != nullptr;
    }
    // The old texture is released only now that its replacement exists.
    if (target_) SDL_DestroyTexture(target_);
    target_ = target;
    box_ = box;
    SetOutputSize(box.w, box.h);
    return true;
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    SDL_SetRenderTarget(sdl(), target_);
    // Tells ReadPixels to leave the canvas bound while a frame is being drawn.
    inFrame_ = true;
    clear_ = clear;
    StartFrame(clear);
}

void SdlWindowRenderer::EndFrame() {
    // Has to come before the target switches, so that whatever is finished here still lands on the
    // canvas.
    FinishFrame();
    inFrame_ = false;
    SDL_SetRenderTarget(sdl(), nullptr);
    // The bars around the canvas continue the frame's background, opaque.
    ClearTarget(Color(clear_.r, clear_.g, clear_.b, 1));
    const SDL_Rect dst{box_.x, box_.y, box_.w, box_.h};
    SDL_RenderCopy(sdl(), target_, nullptr, &dst);
    SDL_RenderPresent(sdl());
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Asked again each frame, since the window can move to another display. An unknown rate
    // becomes 0, and NeedsPacing then relies on vsync alone.
    const int refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    if (NeedsPacing(vsync_, refresh, TargetFps())) Pace();
}

// With vsync and a target of 60, a 144 Hz display needs pacing (144 > 61) while one of 60 or 61 Hz
// does not. Without vsync the answer is yes at any rate.
bool SdlWindowRenderer::NeedsPacing(bool vsync, int refreshHz, int targetFps) {
    // A display a hertz or so off the target (59.94 Hz reported as 59 or 60) is the target.
    return !vsync || (targetFps > 0 && refreshHz > targetFps + 1);
}

void SdlWindowRenderer::Pace() {
    const int fps = TargetFps();
    const uint64_t freq = SDL_GetPerformanceFrequency();
    // In counter ticks: at 1000000 ticks a second and 60 fps a period is 16666.
    const uint64_t period = freq / static_cast<uint64_t>(fps);
    const uint64_t now = SDL_GetPerformanceCounter();
    // Aim at a fixed cadence; after a long stall start again rather than rushing to catch up.
    if (nextFrame_ == 0 || now > nextFrame_ + period) {
        nextFrame_ = now + period;
        return;
    }
    // The wait is cut to whole milliseconds, so 15900 ticks of 1000000 a second wait 15 ms. The
    // error does not add up, because the next deadline is counted from this one and not from the
    // current time. A frame late by up to one period skips the wait and keeps the cadence.
    if (now < nextFrame_) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / freq));
    nextFrame_ += period;
}

// Reads into a local picture first, so `out` is unchanged when the read fails.
bool SdlWindowRenderer::ReadPixels(Picture& out) {
    Picture shot;
    shot.width = Width();
    shot.height = Height();
    shot.source = "window frame";
    shot.rgba.resize(static_cast<size_t>(shot.width) * shot.height * 4);
    // SDL reads from the current target, which after EndFrame is the window with its bars.
    SDL_SetRenderTarget(sdl(), target_);
    const int rc = SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(),
                                        shot.width * 4);
    if (!inFrame_) SDL_SetRenderTarget(sdl(), nullptr);
    if (rc != 0) {
        Log::Error(std::string("render: reading the window frame failed: ") + SDL_GetError());
        return false;
    }
    out = std::move(shot);
    return true;
}

// Takes window coordinates, not drawable pixels; both sizes are passed on so that FromWindow can
// convert between them. The original position is kept beside the mapped one.
void SdlWindowRenderer::Place(InputEvent& out, float windowX, float windowY) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl(), &dw, &dh);
    const Vector2 p = box_.FromWindow(windowX, windowY, ww, wh, dw, dh);
    out.windowX = windowX;
    out.windowY = windowY;
    out.x = p.x;
    out.y = p.y;
}

bool SdlWindowRenderer::PollPlatformEvent(InputEvent& out) {
    SDL_Event e;
    // Events that Translate turns down are used up here, so false means the queue is empty.
    while (SDL_PollEvent(&e))
        if (Translate(e, out)) return true;
    return false;
}

bool SdlWindowRenderer::Translate(const SDL_Event& e, InputEvent& out) {
    // Starts from a clean event, so `out` is overwritten even when the result is false.
    out = InputEvent{};
    switch (e.type) {
        case SDL_QUIT:
            out.type = InputEventType::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                out.type = InputEventType::Quit;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateLayout();
                // Reports the canvas size in pixels, not the window's; for a minimised window that
                // is still the old size.
                out = InputEvent::Resize(Width(), Height());
                return true;
            }
            switch (e.window.event) {
                // One user action can send several of these, such as a minimise that also loses
                // the focus, so Paused or Resumed can come twice in a row.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.type = InputEventType::Paused;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.type = InputEventType::Resumed;
                    return true;
                default:
                    return false;
            }
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone with the device: rebuild the canvas, the caches refill.
            ClearCaches();
            if (target_) SDL_DestroyTexture(target_);
            // Without this UpdateLayout would find the box size unchanged and keep the lost
            // texture.
            target_ = nullptr;
            UpdateLayout();
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const int id = MousePointer(e.button.button);
            if (id == 0) return false;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            out.type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
            out.pointerId = id;
            out.pressed = down;
            Place(out, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEventType::PointerMove;
            const Uint32 s = e.motion.state;
            out.pressed = s & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK);
            // One pointer is reported even when several buttons are held: left before right before
            // middle. A plain hover counts as the left pointer with `pressed` false.
            out.pointerId = (s & SDL_BUTTON_LMASK)   ? kMouseLeft
                            : (s & SDL_BUTTON_RMASK) ? kMouseRight
                            : (s & SDL_BUTTON_MMASK) ? kMouseMiddle
                                                     : kMouseLeft;
            Place(out, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // SDL negates the amounts when the system's scrolling is flipped; this turns them
            // back, so a flipped -1 is reported as 1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.type = InputEventType::Scroll;
            out.scrollX = e.wheel.preciseX * flip;
            out.scrollY = e.wheel.preciseY * flip;
            int mx = 0, my = 0;
            // The position is the mouse's at the time of translation.
            SDL_GetMouseState(&mx, &my);
            Place(out, static_cast<float>(mx), static_cast<float>(my));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id;
            if (e.type == SDL_FINGERDOWN) {
                // The lowest index no finger holds, as a touch screen numbers its touches.
                id = 0;
                // If fingers 0, 1 and 2 are down and 1 lifts, the next finger gets 1 and the
                // others keep their numbers.
                while (std::any_of(fingers_.begin(), fingers_.end(),
                                   [&](const auto& f) { return f.second == id; }))
                    ++id;
                fingers_[e.tfinger.fingerId] = id;
            } else {
                auto it = fingers_.find(e.tfinger.fingerId);
                // A move or lift whose press was not recorded has no number to report and is
                // dropped.
                if (it == fingers_.end()) return false;
                id = it->second;
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
            }
            out.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                       : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                : InputEventType::PointerMove;
            out.pointerId = id;
            out.touch = true;
            out.pressed = e.type != SDL_FINGERUP;
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so 0.25 in a 400 wide window
            // becomes 100 before Place maps it.
            Place(out, e.tfinger.x * ww, e.tfinger.y * wh);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            // Key and modifiers are SDL's own values; the key follows the keyboard layout rather
            // than the physical position.
            out.key = e.key.keysym.sym;
            out.modifiers = e.key.keysym.mod;
            out.repeat = e.key.repeat != 0;
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
