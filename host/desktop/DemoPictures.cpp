/*
 * Paints two pictures pixel by pixel and hands them to the caches under fixed names, by which a
 * later call finds them already made. registerFrames draws four figures into a row of 64-pixel
 * cells and cuts the sheet into frames, the last figure going through an upright copy that is
 * turned as it is copied. particleDot makes a white dot whose alpha alone varies.
 */
#include "host/desktop/DemoPictures.h"

#include <cmath>
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace kk::desktop {

using namespace engine;

namespace {

constexpr int kCell = 64;

// Paints only the pixels inside an ellipse about 0.79 of the width and 0.95 of the height across;
// the corners are left as they were.
void fillFigure(PixelImage& sheet, int left, int top, int width, int height, Color4B body,
                Color4B mark) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A rounded body with a darker band near its top: a head and a torso.
            float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            bool inside = dx * dx * 3.2f + dy * dy * 2.2f < 0.5f;
            if (!inside) continue;
            Color4B c = y < height / 4 ? mark : body;
            uint8_t* p = sheet.pixel(left + x, top + y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
}

}  // namespace

void DemoPictures::registerFrames() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (frames->getSpriteFrameByName("demo_0")) return;
    const Color4B bodies[kFrameCount] = {
        {200, 40, 40, 255}, {40, 90, 200, 255}, {230, 180, 40, 255}, {60, 160, 80, 255}};
    const Color4B mark{250, 230, 200, 255};
    PixelImage sheet(kCell * kFrameCount, kCell);
    for (int i = 0; i < kFrameCount - 1; ++i)
        fillFigure(sheet, i * kCell, 0, kCell / 2 + 8, kCell, bodies[i], mark);
    // The last figure is stored turned a quarter clockwise: its top is at the cell's right.
    PixelImage upright(kCell / 2 + 8, kCell);
    fillFigure(upright, 0, 0, upright.width, upright.height, bodies[3], mark);
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            // Row y from the top becomes column 63 - y of the cell: upright (0, 0) lands at (255,
            // 0) of the sheet and (39, 63) at (192, 39).
            uint8_t* dst = sheet.pixel((kFrameCount - 1) * kCell + (upright.height - 1 - y), x);
            const uint8_t* src = upright.pixel(x, y);
            for (int k = 0; k < 4; ++k) dst[k] = src[k];
        }
    RefPtr<Texture2D> texture = Texture2D::createWithImage(sheet);
    if (!texture) return;
    TextureCache::getInstance()->addTexture("demo_sheet", texture);
    for (int i = 0; i < kFrameCount; ++i) {
        bool rotated = i == kFrameCount - 1;
        // The size stays upright, 40 by 64, for the turned frame too, though its pixels fill 64 by
        // 40; the rotated flag accounts for that.
        Rect rect(float(i * kCell), 0, float(kCell / 2 + 8), float(kCell));
        frames->addSpriteFrame(SpriteFrame::create(texture, rect, rotated, {}, rect.size),
                               "demo_" + std::to_string(i));
    }
}

RefPtr<Texture2D> DemoPictures::particleDot() {
    if (Texture2D* cached = TextureCache::getInstance()->getTextureForKey("demo_dot"))
        return cached;
    constexpr int kSize = 32;
    PixelImage dot(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
            // 1 at the centre, 0 from half the side outwards; a quarter of the side out it is 0.5,
            // which the square below turns into alpha 63.
            float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
            uint8_t* p = dot.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(fall * fall * 255);
        }
    RefPtr<Texture2D> texture = Texture2D::createWithImage(dot);
    TextureCache::getInstance()->addTexture("demo_dot", texture);
    return texture;
}

}  // namespace kk::desktop
