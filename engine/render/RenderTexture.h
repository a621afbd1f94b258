// RenderTexture: an off-screen picture of a given size that node trees can
// be drawn into (begin, visit the trees, end) and that can be saved as an
// RGBA PNG in the writable folder. Design origin at its bottom left, one
// design unit per pixel.
#pragma once

#include <functional>
#include <string>

#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture : public Node {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Null when no render device is installed or the size is not positive.
    static RefPtr<RenderTexture> create(int width, int height);

    // Clears to transparent (or the colour) and routes drawing into the picture.
    void begin();
    void beginWithClear(Color4B color);
    // Draws the tree with its world transform, cascaded opacity and colour.
    void visit(Node* tree);
    // The world point that lands on the picture's bottom-left corner (the
    // origin by default): a picture of part of a screen wider than itself.
    void setCaptureOrigin(Vec2 worldPoint) { captureOrigin_ = worldPoint; }
    Vec2 getCaptureOrigin() const { return captureOrigin_; }
    using Node::visit;
    void end();
    // The context that draws into the picture between begin and end.
    DrawContext& getDrawContext();

    // Writes the picture to getWritablePath() + fileName as a PNG; on success
    // the callback gets the full path (once the file is complete). False, with
    // a message and no callback, when the file cannot be written.
    bool saveToFile(const std::string& fileName, SaveCallback callback = nullptr);
    // The picture's pixels, top row first.
    std::optional<PixelImage> readPixels() const;
    // A sprite showing the picture.
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }

private:
    RenderDevice* device_ = nullptr;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
    Vec2 captureOrigin_;
};

}  // namespace engine
