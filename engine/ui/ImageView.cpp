#include "engine/ui/ImageView.h"

namespace engine::ui {

RefPtr<ImageView> ImageView::create() { return makeRef<ImageView>(); }

RefPtr<ImageView> ImageView::create(std::string_view name, PictureSource source) {
    RefPtr<ImageView> view = create();
    if (!view->loadTexture(name, source)) return nullptr;
    return view;
}

bool ImageView::loadTexture(std::string_view name, PictureSource source) {
    if (!picture_.load(name, source)) return false;
    if (!picture_.isScale9Enabled()) setContentSize(picture_.naturalSize());
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    picture_.setScale9Enabled(enabled);
    if (!enabled && !picture_.empty()) setContentSize(picture_.naturalSize());
}

void ImageView::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    const Color3B tint = getDisplayedColor();
    picture_.draw(context, nodeToWorld, getContentSize(),
                  {tint.r, tint.g, tint.b, getDisplayedOpacity()});
}

}  // namespace engine::ui
