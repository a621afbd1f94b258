#include "engine/render/TextureCache.h"

#include <cstdio>
#include <memory>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<TextureCache>& slot() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!slot()) slot() = std::make_unique<TextureCache>();
    return slot().get();
}

void TextureCache::destroyInstance() { slot().reset(); }

Texture2D* TextureCache::addImage(std::string_view file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        std::fprintf(stderr, "TextureCache: picture \"%.*s\" not found\n", int(file.size()),
                     file.data());
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();
    auto bytes = FileUtils::instance().getDataFromFile(path);
    RefPtr<Texture2D> texture = bytes ? Texture2D::createWithFileData(*bytes) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "TextureCache: \"%s\" is not a readable picture\n", path.c_str());
        return nullptr;
    }
    Texture2D* raw = texture.get();
    textures_[path] = std::move(texture);
    return raw;
}

void TextureCache::addTexture(const std::string& key, RefPtr<Texture2D> texture) {
    if (texture) textures_[key] = std::move(texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    std::string path = FileUtils::instance().fullPathForFilename(key);
    found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(FileUtils::instance().fullPathForFilename(key));
}

size_t TextureCache::decodedByteSize() const {
    size_t total = 0;
    for (auto& [key, texture] : textures_) total += texture->decodedByteSize();
    return total;
}

}  // namespace engine
