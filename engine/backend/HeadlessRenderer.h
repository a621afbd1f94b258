// HeadlessRenderer: the engine's drawing with no window and no display. SDL's
// software renderer draws into a surface in memory the size of the design
// area (or of a window, showing the design area scaled with borders), so
// tests can probe pixels and a developer can save any frame as a PNG. While
// it exists it is the current render device.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/SdlRenderDevice.h"

namespace engine {

class Node;

class HeadlessRenderer {
public:
    explicit HeadlessRenderer(int width = 640, int height = 1136);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // False when SDL could not make the surface or the renderer.
    bool isReady() const { return device_ != nullptr; }
    SdlRenderDevice& device() { return *device_; }

    // Shows a design area of that size scaled to fit the frame with borders
    // (show-all), through SDL's logical size as the window does.
    void showDesignArea(Size design);

    // Clears the frame and draws the Director's running scene into it.
    void renderScene(Color4B clear = {0, 0, 0, 255});
    // Clears the frame and draws one node tree (its parents' transform applied).
    void renderNode(Node* tree, Color4B clear = {0, 0, 0, 255});
    // The last frame's pixels, borders included, top row first.
    PixelImage frame();
    // The pixel at a design point (origin bottom left), through the scaling
    // and borders of showDesignArea.
    Color4B pixelAt(float x, float y);
    bool saveFrame(const std::string& path);

    // The last frame, if it was the running scene's, drawn again with the
    // frame culler off (which leaves it in place when nothing differs): the
    // picture the culled frame must equal.
    std::optional<PixelImage> sceneDrawnWhole();
    // Called by saveFrame before it writes, with the path (tests install one
    // that holds every saved scene to the whole drawing of it).
    using SaveCheck = std::function<void(HeadlessRenderer&, const std::string& path)>;
    static void setSaveCheck(SaveCheck check);

private:
    void clear(Color4B color);
    void finishDrawing();

    int width_, height_;
    float designHeight_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    RenderDevice* previous_ = nullptr;
    std::optional<Color4B> lastSceneClear_;  // set while the last frame is the scene's
};

}  // namespace engine
