#include "host/desktop/LayoutPreviewApplication.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

#if KK_HAVE_ENGINE_UI
#include "engine/ui/LayoutReader.h"
#endif

namespace kk::desktop {

bool LayoutPreviewApplication::applicationDidFinishLaunching() {
#if KK_HAVE_ENGINE_UI
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths(
        {"res", "res/scene", "res/layer", "res/json", "res/font", "res/sound", "res/Sprites"});
    // Layouts may show frames of the character sheets.
    for (const char* sheet : {"charas0.plist", "charas1.plist"})
        if (files.isFileExist(sheet))
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::RefPtr<engine::Scene> scene = engine::ui::LayoutReader::createScene(layout_);
    if (!scene) {
        std::fprintf(stderr, "kubikatana: the layout \"%s\" could not be shown\n", layout_.c_str());
        return false;
    }
    engine::Director::getInstance()->runWithScene(scene);
    return true;
#else
    std::fprintf(stderr, "kubikatana: built without the widget library, --layout is unavailable\n");
    return false;
#endif
}

}  // namespace kk::desktop
