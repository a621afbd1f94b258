// FontCache: opened fonts by (file, pixel size), shared by every label that
// uses them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/FontFace.h"

namespace engine {

class FontCache {
public:
    static FontCache* getInstance();
    static void destroyInstance();

    // The font file found through the search paths (or a full path) at the
    // size; null when missing, unreadable or no render device is installed.
    std::shared_ptr<FontFace> getFont(std::string_view file, int pixelSize);

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> fonts_;
};

}  // namespace engine
