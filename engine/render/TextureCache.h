// TextureCache: one texture per picture file, keyed by its full path, so a
// sheet used by a hundred sprites is decoded and uploaded once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every cached texture (tests, and before the device goes away).
    static void destroyInstance();

    // The texture of the file found through the search paths; null (with a
    // message) when it is missing or not a picture.
    Texture2D* addImage(std::string_view file);
    // Caches a texture made elsewhere (an embedded particle picture) under a key.
    void addTexture(const std::string& key, RefPtr<Texture2D> texture);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures() { textures_.clear(); }
    size_t textureCount() const { return textures_.size(); }
    // Sum of the decoded sizes of the cached textures.
    size_t decodedByteSize() const;

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
