// Feeds arbitrary text to the sprite-sheet reader (an XML property list of
// frames in any of the packers' formats) against a 1024 x 1024 picture. Every
// frame it accepts is drawn through a sprite into a recorder, so what the
// reader lets through is safe to show.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "fuzz/support/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::RefPtr<engine::Texture2D> sheet =
        engine::Texture2D::createWithFileData(kk::fuzz::pngHeader(1024, 1024));
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithData(text, sheet, "fuzz.plist")) {
        engine::DrawRecorder recorder;
        for (const std::string& name : cache->getSpriteFrameNames("fuzz.plist")) {
            engine::RefPtr<engine::Sprite> sprite =
                engine::Sprite::createWithSpriteFrame(cache->getSpriteFrameByName(name));
            if (!sprite) continue;
            sprite->setFlippedX(true);
            sprite->visit(recorder, engine::AffineTransform{}, 255, engine::Color3B::WHITE);
        }
    }
    cache->removeSpriteFrames();
    return 0;
}
