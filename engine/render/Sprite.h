// Sprite: a node that shows one sprite frame (a picture file, or a frame of
// a sheet), tinted by its cascaded colour and opacity. It is the target of
// frame animations (Animate shows SpriteFrames through FrameDisplay).
#pragma once

#include <string_view>

#include "engine/core/Animation.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sprite : public Node, public FrameDisplay {
public:
    // An empty sprite: draws nothing until it is given a frame.
    static RefPtr<Sprite> create();
    // The whole picture of a file found through the search paths; null when missing.
    static RefPtr<Sprite> create(std::string_view file);
    // A frame of a loaded sheet; null (with a message) when no sheet has it.
    static RefPtr<Sprite> createWithSpriteFrameName(std::string_view name);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture);

    bool init() override;
    bool initWithSpriteFrame(RefPtr<SpriteFrame> frame);

    // Shows the whole texture; the content size becomes the texture's size.
    void setTexture(RefPtr<Texture2D> texture);
    void setTexture(std::string_view file);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows the frame; the content size becomes its untrimmed size.
    void setSpriteFrame(RefPtr<SpriteFrame> frame);
    void setSpriteFrame(std::string_view frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void displayFrame(Ref* frame) override;
    Ref* displayedFrame() const override { return frame_.get(); }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
