// ImageView: a widget that shows one picture (a file or a sheet frame). It
// takes the picture's size when loaded; with nine-slice on, it keeps the size
// it is given and stretches the picture over it.
#pragma once

#include <string_view>

#include "engine/ui/ScalablePicture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static RefPtr<ImageView> create();
    // Null when the picture does not exist.
    static RefPtr<ImageView> create(std::string_view name,
                                    PictureSource source = PictureSource::File);

    // False (and no picture) when it does not exist.
    bool loadTexture(std::string_view name, PictureSource source = PictureSource::File);
    SpriteFrame* getSpriteFrame() const { return picture_.frame(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return picture_.isScale9Enabled(); }
    void setCapInsets(Rect insets) { picture_.setCapInsets(insets); }
    Rect getCapInsets() const { return picture_.getCapInsets(); }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    ScalablePicture picture_;
};

}  // namespace engine::ui
