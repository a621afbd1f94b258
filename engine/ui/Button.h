// Button: a widget with normal, pressed and disabled pictures and an
// optional title, that acts at the end of a tap completed on it. With the
// pressed zoom on, it grows by kPressedZoom while a finger holds it and goes
// back to its own scale on release. A dimmed (not bright) button is drawn
// darker; a disabled one shows its disabled picture, or the dimmed normal one.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ScalablePicture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    // Scale factor while pressed, and how long the zoom takes each way.
    static constexpr float kPressedZoom = 1.1f;
    static constexpr float kZoomSeconds = 0.05f;
    // Colour factor of the dimmed look.
    static constexpr uint8_t kDimmedShade = 140;

    static RefPtr<Button> create();
    // Empty names leave that picture out; null when the normal picture is missing.
    static RefPtr<Button> create(std::string_view normal, std::string_view pressed = {},
                                 std::string_view disabled = {},
                                 PictureSource source = PictureSource::File);
    bool init() override;

    // Each is false (that picture left out) when it does not exist. The
    // normal picture gives the button its size unless nine-slice is on.
    bool loadTextureNormal(std::string_view name, PictureSource source = PictureSource::File);
    bool loadTexturePressed(std::string_view name, PictureSource source = PictureSource::File);
    bool loadTextureDisabled(std::string_view name, PictureSource source = PictureSource::File);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return normal_.isScale9Enabled(); }
    void setCapInsets(Rect insets);

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return zoomOnPress_; }

    // The title is centred on the button.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(Color4B color);
    // Created on first use.
    Text* getTitleRenderer();

    void setContentSize(Size size) override;
    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

protected:
    void onPressStateChanged() override;

private:
    const ScalablePicture& currentPicture() const;
    void placeTitle();

    ScalablePicture normal_, pressed_, disabled_;
    RefPtr<Text> title_;
    bool zoomOnPress_ = false;
    bool zoomed_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
};

}  // namespace engine::ui
