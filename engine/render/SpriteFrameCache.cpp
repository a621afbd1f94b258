/*
 * Loads sprite sheets and hands out their frames by name. loadSheet resolves the file, finds its
 * picture and passes text and texture to addSpriteFramesWithData, which reads each frame by the
 * sheet's format, checks it against the texture and stores it. Two tables are kept: frames_ maps
 * names to frames, and framesOfSheet_ records which names came from which sheet, so that a sheet
 * is not loaded twice and can be removed again. Frames that do not parse or fit are skipped
 * without failing the sheet.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The static sits inside a function so that it is built on first use; holding a pointer lets
// destroyInstance empty it and getInstance fill it again.
std::unique_ptr<SpriteFrameCache>& slot() {
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}

// The numbers of "{{x,y},{w,h}}" or "{x,y}"; false unless exactly `count`
// finite numbers are there.
bool parseNumbers(const std::string& text, size_t count, float* out) {
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            double value = std::strtod(p, &end);
            // A lone sign or point makes strtod consume nothing; without this test the loop would
            // stay on the same character for ever.
            if (end == p) return false;
            // Testing the count before the store keeps the write inside the caller's array.
            if (!std::isfinite(value) || found == count) return false;
            out[found++] = float(value);
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            // Braces, commas and spaces are only separators; their nesting is not checked.
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

// Keeps the trailing slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/",
// and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The defaults stand for an entry that names no rotation or offset: upright and centred.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// One frame's dictionary in any of the packers' formats.
bool readFrame(const PropertyList& entry, int format, FrameGeometry& out) {
    float n[4];
    // This format has a key for each number, and a missing key reads as 0 instead of rejecting the
    // frame here.
    if (format == 0) {
        out.rect = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(),
                        entry["height"].asFloat());
        out.offset = {entry["offsetX"].asFloat(), entry["offsetY"].asFloat()};
        out.originalSize = {std::fabs(entry["originalWidth"].asFloat()),
                            std::fabs(entry["originalHeight"].asFloat())};
        // A zero original width means the untrimmed size was not given, so both dimensions come
        // from the rectangle.
        if (out.originalSize.width == 0) out.originalSize = out.rect.size;
        return true;
    }
    if (format == 1 || format == 2) {
        if (!parseNumbers(entry["frame"].asString(), 4, n)) return false;
        out.rect = Rect(n[0], n[1], n[2], n[3]);
        // The flag is honoured in format 2 only; a format 1 frame is always upright.
        out.rotated = format == 2 && entry["rotated"].asBool();
        if (entry.has("offset")) {
            // n can be reused because the rectangle has already been copied out of it.
            if (!parseNumbers(entry["offset"].asString(), 2, n)) return false;
            out.offset = {n[0], n[1]};
        }
        if (entry.has("sourceSize")) {
            if (!parseNumbers(entry["sourceSize"].asString(), 2, n)) return false;
            out.originalSize = {n[0], n[1]};
        } else {
            out.originalSize = out.rect.size;
        }
        return true;
    }
    if (format == 3) {
        if (!parseNumbers(entry["textureRect"].asString(), 4, n)) return false;
        out.rect = Rect(n[0], n[1], n[2], n[3]);
        out.rotated = entry["textureRotated"].asBool();
        if (entry.has("spriteOffset")) {
            if (!parseNumbers(entry["spriteOffset"].asString(), 2, n)) return false;
            out.offset = {n[0], n[1]};
        }
        // A missing or malformed source size falls back to the rectangle's size, unlike a
        // malformed offset, which rejects the frame.
        if (!parseNumbers(entry["spriteSourceSize"].asString(), 2, n)) {
            out.originalSize = out.rect.size;
        } else {
            out.originalSize = {n[0], n[1]};
        }
        return true;
    }
    return false;
}

bool fitsTexture(const FrameGeometry& g, const Texture2D& texture) {
    // A turned frame takes up swapped dimensions in the sheet: one shown at 30 by 50 covers 50 by
    // 30 pixels.
    float w = g.rotated ? g.rect.size.height : g.rect.size.width;
    float h = g.rotated ? g.rect.size.width : g.rect.size.height;
    // The tests state what must hold, so a NaN in any of these values fails them and the frame is
    // rejected.
    return g.rect.origin.x >= 0 && g.rect.origin.y >= 0 && w > 0 && h > 0 &&
           g.rect.origin.x + w <= float(texture.getPixelsWide()) &&
           g.rect.origin.y + h <= float(texture.getPixelsHigh()) && g.originalSize.width >= 0 &&
           g.originalSize.height >= 0;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!slot()) slot() = std::make_unique<SpriteFrameCache>();
    return slot().get();
}

// Pointers obtained from getInstance are invalid after this; the next getInstance starts with an
// empty cache.
void SpriteFrameCache::destroyInstance() { slot().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) {
    // With no texture name, loadSheet looks for the picture through the sheet's metadata.
    return loadSheet(plist, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist,
                                               std::string_view textureFile) {
    return loadSheet(plist, textureFile);
}

bool SpriteFrameCache::loadSheet(std::string_view plist, std::string_view textureFile) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(plist);
    if (path.empty()) {
        std::fprintf(stderr, "SpriteFrameCache: sheet \"%.*s\" not found\n", int(plist.size()),
                     plist.data());
        return false;
    }
    // The resolved path is the key, so different spellings that resolve to the same path load
    // once. A repeated call succeeds without looking at textureFile.
    if (framesOfSheet_.count(path)) return true;
    auto text = files.getStringFromFile(path);
    if (!text) {
        std::fprintf(stderr, "SpriteFrameCache: sheet \"%s\" cannot be read\n", path.c_str());
        return false;
    }
    std::string error;
    auto root = PropertyList::parse(*text, &error);
    if (!root || !root->isDict()) {
        std::fprintf(stderr, "SpriteFrameCache: \"%s\" is not a sheet: %s\n", path.c_str(),
                     root ? "the root is not a dict" : error.c_str());
        return false;
    }
    std::string picture(textureFile);
    if (picture.empty()) {
        const PropertyList& meta = (*root)["metadata"];
        picture = meta["textureFileName"].asString();
        if (picture.empty()) picture = meta["realTextureFileName"].asString();
    }
    std::vector<std::string> candidates;
    // Tried in order: beside the sheet, the name as given, then the sheet's own name as a PNG.
    // "ui/menu.plist" naming "a.png" tries "ui/a.png", "a.png" and "ui/menu.png".
    if (!picture.empty()) {
        candidates.push_back(folderOf(path) + picture);
        candidates.push_back(picture);
    }
    // The length test keeps a file called just ".plist" from leaving an empty stem.
    std::string stem =
        path.size() > 6 && path.ends_with(".plist") ? path.substr(0, path.size() - 6) : path;
    candidates.push_back(stem + ".png");
    Texture2D* texture = nullptr;
    for (const std::string& candidate : candidates) {
        if (!files.isFileExist(candidate)) continue;
        texture = TextureCache::getInstance()->addImage(candidate);
        // A candidate that exists but cannot be loaded does not end the search.
        if (texture) break;
    }
    if (!texture) {
        std::fprintf(stderr, "SpriteFrameCache: no picture for sheet \"%s\"\n", path.c_str());
        return false;
    }
    // The text is parsed again there, since that method also serves callers that have a sheet in
    // memory and no file.
    return addSpriteFramesWithData(*text, texture, path);
}

bool SpriteFrameCache::addSpriteFramesWithData(std::string_view plistText,
                                               RefPtr<Texture2D> texture,
                                               const std::string& sheetKey) {
    if (!texture) return false;
    std::string error;
    auto root = PropertyList::parse(plistText, &error);
    if (!root || !root->isDict() || !(*root)["frames"].isDict()) {
        std::fprintf(stderr, "SpriteFrameCache: \"%s\" has no frames: %s\n", sheetKey.c_str(),
                     error.empty() ? "no \"frames\" dict" : error.c_str());
        return false;
    }
    const PropertyList& meta = (*root)["metadata"];
    // A sheet that states no format is read as format 0.
    int format = meta.has("format") ? meta["format"].asInt() : 0;
    if (format < 0 || format > 3) {
        std::fprintf(stderr, "SpriteFrameCache: \"%s\": unknown format %d\n", sheetKey.c_str(),
                     format);
        return false;
    }
    // The record is created before any frame is read, so a sheet whose frames are all skipped
    // still counts as loaded. Failures above this line leave no record, and the sheet can be tried
    // again.
    std::set<std::string>& names = framesOfSheet_[sheetKey];
    for (const auto& [name, entry] : (*root)["frames"].members()) {
        FrameGeometry geometry;
        if (!entry.isDict() || !readFrame(entry, format, geometry) ||
            !fitsTexture(geometry, *texture)) {
            std::fprintf(stderr, "SpriteFrameCache: \"%s\": frame \"%s\" skipped (malformed)\n",
                         sheetKey.c_str(), name.c_str());
            continue;
        }
        // A name already in the table now leads to the new frame; holders of a reference to the
        // old one keep it.
        frames_[name] = SpriteFrame::create(texture, geometry.rect, geometry.rotated,
                                            geometry.offset, geometry.originalSize);
        names.insert(name);
        // Aliases share the same SpriteFrame object instead of getting a copy.
        if (format == 3)
            for (const PropertyList& alias : entry["aliases"].items())
                if (!alias.asString().empty()) frames_[alias.asString()] = frames_[name];
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(std::string_view plist) const {
    return framesOfSheet_.count(FileUtils::instance().fullPathForFilename(plist)) != 0;
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames(std::string_view plist) const {
    auto sheet = framesOfSheet_.find(FileUtils::instance().fullPathForFilename(plist));
    // A sheet added through addSpriteFramesWithData may have a key that is no file path, so the
    // text is also tried as it stands.
    if (sheet == framesOfSheet_.end()) sheet = framesOfSheet_.find(std::string(plist));
    if (sheet == framesOfSheet_.end()) return {};
    return {sheet->second.begin(), sheet->second.end()};
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    // The name is not recorded under any sheet, and a null frame leaves an existing entry alone.
    if (frame) frames_[name] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto found = frames_.find(std::string(name));
    // The pointer is borrowed from the cache; a caller that keeps the frame needs its own
    // reference.
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    frames_.erase(std::string(name));
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    auto sheet = framesOfSheet_.find(FileUtils::instance().fullPathForFilename(plist));
    if (sheet == framesOfSheet_.end()) return;
    for (const std::string& name : sheet->second) frames_.erase(name);
    // Dropping the record as well lets loadSheet read the file again later.
    framesOfSheet_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both tables go together: if the sheet records stayed, loadSheet would report success without
    // bringing the frames back.
    frames_.clear();
    framesOfSheet_.clear();
}

}  // namespace engine
