#pragma once
// Creates a rendering backend. `width` x `height` is the canvas the UI draws (750 x 1334 for the
// game): the headless backend renders exactly that many pixels; the window backend opens a
// portrait window of that aspect and letterboxes the canvas inside it at the window's real pixel
// resolution, so Width()/Height() follow the window. Null (and a log line) when the backend cannot
// start, e.g. a window without a display.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace Engine {

enum class RendererKind { Window, Headless };

std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, int width = 750, int height = 1334,
                                         const std::string& title = "orin-chat");

}  // namespace Engine
