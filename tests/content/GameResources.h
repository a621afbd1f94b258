#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/HeadlessRenderer.h"

namespace content {

// The engine as the game runs it over the repository's res/: the game's search paths under the
// resource root, a headless render device (textures are really made and can be drawn) and the
// SDL mixer on a silent output as the audio engine's device. Set up once per test program.
class GameResources : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // Valid between SetUp and TearDown.
    static engine::HeadlessRenderer& renderer();
    // A picture file found through the search paths, decoded by the render device; nothing
    // when it is missing or not a picture.
    static std::optional<engine::PixelImage> decodePicture(const std::string& name);
    // Draws the node alone on a cleared frame; returns how many pixels differ from the clear.
    static size_t inkedPixels(engine::Node* node, engine::Color4B clear = {255, 0, 255, 255});

private:
    static std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

}  // namespace content
