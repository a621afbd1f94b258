// ScalablePicture: the picture a panel, button or image view shows, stretched
// over the widget's box. As a nine-slice, the cap insets mark the centre of
// the picture: the corners keep their size, the edges stretch along one axis
// and the centre along both, so one frame picture serves boxes of any size.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DrawContext.h"
#include "engine/render/SpriteFrame.h"

namespace engine::ui {

// Where a picture name is looked up.
enum class PictureSource {
    File,        // a picture file found through the search paths
    SheetFrame,  // a frame of a loaded sprite sheet
};

class ScalablePicture {
public:
    // False (and no picture) when the file or frame does not exist.
    bool load(std::string_view name, PictureSource source);
    void setFrame(RefPtr<SpriteFrame> frame) { frame_ = std::move(frame); }
    void clear() { frame_.reset(); }
    SpriteFrame* frame() const { return frame_.get(); }
    bool empty() const { return !frame_; }
    // The picture's own size (untrimmed); zero when empty.
    Size naturalSize() const;

    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    // The stretchable centre, in picture pixels from the picture's top left.
    // An empty rectangle takes the middle third each way.
    void setCapInsets(Rect insets) { capInsets_ = insets; }
    Rect getCapInsets() const { return capInsets_; }

    // Draws the picture over (0,0)-(box) of the node.
    void draw(DrawContext& context, const AffineTransform& nodeToWorld, Size box,
              Color4B color) const;

private:
    void drawPiece(DrawContext& context, const AffineTransform& nodeToWorld, Rect source,
                   Rect target, Color4B color) const;

    RefPtr<SpriteFrame> frame_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace engine::ui
