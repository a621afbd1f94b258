// SdlWindow: the desktop game's resizable window. It always shows the whole
// design area (show-all: scaled to fit, with borders), opens at a size that
// fits the screen, and draws through an SdlRenderDevice that is the current
// render device while the window is open. No vsync: the host paces frames.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/SdlRenderDevice.h"

namespace engine {

class SdlWindow {
public:
    // Null (with SDL's message on stderr) when no window can be opened.
    static std::unique_ptr<SdlWindow> open(const std::string& title);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlRenderDevice& device() { return *device_; }
    // Clears (borders black) and draws the Director's running scene, then presents.
    void renderScene();
    // The same frame, not presented: until it is, the renderer can read it back.
    void drawScene();
    // A window point (SDL's logical coordinates) in design space, origin bottom left.
    Vec2 toDesign(float x, float y) const;
    // The renderer's name ("software", "opengl", ...).
    std::string rendererName() const;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace engine
