// Panel: a box that groups widgets, with a flat background colour of its own
// opacity or a background picture (optionally a nine-slice). A touch-enabled
// panel that swallows makes everything behind it unreachable: the modal
// overlays of the game are such panels. Panels made in code take no touches
// until touch is enabled (panels from layout files take them by default).
#pragma once

#include <string_view>

#include "engine/ui/ScalablePicture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Panel : public Widget {
public:
    enum class BackgroundType { NONE, SOLID };

    static RefPtr<Panel> create();

    void setBackgroundType(BackgroundType type) { backgroundType_ = type; }
    BackgroundType getBackgroundType() const { return backgroundType_; }
    // Also turns the solid background on.
    void setBackgroundColor(Color3B color);
    Color3B getBackgroundColor() const { return backgroundColor_; }
    // Opacity of the flat background only, not of the children.
    void setBackgroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackgroundColorOpacity() const { return backgroundOpacity_; }

    // False when the picture does not exist (the panel then shows none).
    bool setBackgroundImage(std::string_view name, PictureSource source = PictureSource::File);
    void removeBackgroundImage() { picture_.clear(); }
    bool hasBackgroundImage() const { return !picture_.empty(); }
    void setBackgroundImageScale9Enabled(bool enabled) { picture_.setScale9Enabled(enabled); }
    void setBackgroundImageCapInsets(Rect insets) { picture_.setCapInsets(insets); }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    BackgroundType backgroundType_ = BackgroundType::NONE;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    ScalablePicture picture_;
};

}  // namespace engine::ui
