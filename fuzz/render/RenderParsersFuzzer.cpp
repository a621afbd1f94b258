// Feeds arbitrary bytes to every file reader of the drawing layer: property
// lists, sprite sheets, particle files, bitmap fonts, Base64 and gzip. No
// render device is installed, so pictures keep only their sizes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/BitmapFont.h"
#include "engine/render/CompressedData.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

namespace {

// A 64 x 64 PNG header is all a texture needs without a device.
engine::RefPtr<engine::Texture2D> sheetTexture() {
    static const std::vector<uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                0,    0,   0,   13,  'I',  'H',  'D',  'R',
                                                0,    0,   0,   64,  0,    0,    0,    64};
    static engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createWithFileData(header);
    return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto root = engine::PropertyList::parse(text)) {
        engine::ParticleFile::readSettings(*root);
        (void)(*root)["frames"]["x"].asNumber();
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithData(text, sheetTexture(), "fuzz");
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::BitmapFont::parse(text, "/nonexistent/");
    if (auto bytes = engine::CompressedData::decodeBase64(text))
        engine::CompressedData::inflate(*bytes, 1 << 20);
    engine::CompressedData::inflate(std::vector<uint8_t>(data, data + size), 1 << 20);
    engine::TextLayout::wrap(text, 40, [](std::string_view run) { return int(run.size()) * 7; });
    return 0;
}
