/*
 * Picks the backend from the requested kind; anything but Headless opens a window. The title is
 * used only there, and a null result passes through.
 */
#include "engine/render/RendererFactory.h"

#include "engine/render/backends/headless/HeadlessRenderer.h"
#include "engine/render/backends/sdl/SdlWindowRenderer.h"

namespace Engine {

std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, int width, int height,
                                         const std::string& title) {
    if (kind == RendererKind::Headless) return HeadlessRenderer::Create(width, height);
    return SdlWindowRenderer::Create(width, height, title);
}

}  // namespace Engine
