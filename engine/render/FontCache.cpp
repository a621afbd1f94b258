#include "engine/render/FontCache.h"

#include <cstdio>
#include <set>

#include "engine/io/FileUtils.h"
#include "engine/render/FontFileCheck.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// A damaged file still opens and draws blanks: it is named once a run.
void tellIfDamaged(const std::string& path) {
    static std::set<std::string> looked;
    if (!looked.insert(path).second) return;
    const auto bytes = FileUtils::instance().getDataFromFile(path);
    const std::string problem = bytes ? FontFileCheck::problem(*bytes) : "it cannot be read";
    if (!problem.empty())
        std::fprintf(stderr, "FontCache: \"%s\" is damaged: %s\n", path.c_str(), problem.c_str());
}

std::unique_ptr<FontCache>& slot() {
    static std::unique_ptr<FontCache> cache;
    return cache;
}
}  // namespace

FontCache* FontCache::getInstance() {
    if (!slot()) slot() = std::make_unique<FontCache>();
    return slot().get();
}

void FontCache::destroyInstance() { slot().reset(); }


std::shared_ptr<FontFace> FontCache::getFont(std::string_view file, int pixelSize) {
    RenderDevice* device = RenderDevice::current();
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        std::fprintf(stderr, "FontCache: font \"%.*s\" not found\n", int(file.size()), file.data());
        return nullptr;
    }
    if (!device || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    tellIfDamaged(path);
    std::shared_ptr<FontFace> font = device->openFont(path, pixelSize);
    if (!font) {
        std::fprintf(stderr, "FontCache: \"%s\" is not a usable font\n", path.c_str());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine
