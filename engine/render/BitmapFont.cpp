#include "engine/render/BitmapFont.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr int kMaxPages = 16;

std::unordered_map<std::string, RefPtr<BitmapFont>>& loaded() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;
    return fonts;
}

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> readPairs(const std::string& line) {
    std::map<std::string, std::string> pairs;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t valueStart = eq + 1, valueEnd;
        if (valueStart < line.size() && line[valueStart] == '"') {
            ++valueStart;
            valueEnd = line.find('"', valueStart);
            if (valueEnd == std::string::npos) valueEnd = line.size();
            pairs[key] = line.substr(valueStart, valueEnd - valueStart);
            i = valueEnd + 1;
        } else {
            valueEnd = line.find(' ', valueStart);
            if (valueEnd == std::string::npos) valueEnd = line.size();
            pairs[key] = line.substr(valueStart, valueEnd - valueStart);
            i = valueEnd;
        }
    }
    return pairs;
}

float number(const std::map<std::string, std::string>& pairs, const char* key) {
    auto found = pairs.find(key);
    if (found == pairs.end()) return 0;
    double value = std::strtod(found->second.c_str(), nullptr);
    return std::isfinite(value) ? float(value) : 0;
}

}  // namespace

RefPtr<BitmapFont> BitmapFont::load(std::string_view fntFile) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(fntFile);
    if (path.empty()) {
        std::fprintf(stderr, "BitmapFont: \"%.*s\" not found\n", int(fntFile.size()),
                     fntFile.data());
        return nullptr;
    }
    if (auto found = loaded().find(path); found != loaded().end()) return found->second;
    auto text = files.getStringFromFile(path);
    size_t slash = path.find_last_of('/');
    RefPtr<BitmapFont> font =
        text ? parse(*text, slash == std::string::npos ? "" : path.substr(0, slash + 1)) : nullptr;
    if (!font) {
        std::fprintf(stderr, "BitmapFont: \"%s\" is not a usable font\n", path.c_str());
        return nullptr;
    }
    loaded()[path] = font;
    return font;
}

void BitmapFont::clearLoaded() { loaded().clear(); }

RefPtr<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& pageFolder) {
    RefPtr<BitmapFont> font(new BitmapFont());
    bool haveCommon = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto pairs = readPairs(line);
        if (line.rfind("common ", 0) == 0) {
            font->lineHeight_ = number(pairs, "lineHeight");
            font->base_ = number(pairs, "base");
            haveCommon = font->lineHeight_ > 0;
        } else if (line.rfind("page ", 0) == 0) {
            int id = int(number(pairs, "id"));
            if (id < 0 || id >= kMaxPages) continue;
            if (int(font->pages_.size()) <= id) font->pages_.resize(size_t(id) + 1);
            std::string file = pairs["file"];
            Texture2D* texture =
                file.empty() ? nullptr : TextureCache::getInstance()->addImage(pageFolder + file);
            if (!texture) return nullptr;
            font->pages_[size_t(id)] = texture;
        } else if (line.rfind("char ", 0) == 0) {
            float id = number(pairs, "id");
            if (id < 0 || id > 0x10ffff) continue;
            Glyph glyph;
            glyph.rect = Rect(number(pairs, "x"), number(pairs, "y"), number(pairs, "width"),
                              number(pairs, "height"));
            glyph.xOffset = number(pairs, "xoffset");
            glyph.yOffset = number(pairs, "yoffset");
            glyph.xAdvance = number(pairs, "xadvance");
            glyph.page = int(number(pairs, "page"));
            if (glyph.rect.size.width < 0 || glyph.rect.size.height < 0) continue;
            font->glyphs_[char32_t(id)] = glyph;
        } else if (line.rfind("kerning ", 0) == 0) {
            font->kernings_[{char32_t(number(pairs, "first")), char32_t(number(pairs, "second"))}] =
                number(pairs, "amount");
        }
    }
    if (!haveCommon || font->glyphs_.empty()) return nullptr;
    // A glyph on a page the file never named, or outside its page, is dropped.
    for (auto it = font->glyphs_.begin(); it != font->glyphs_.end();) {
        Texture2D* page = font->page(it->second.page);
        const Rect& r = it->second.rect;
        bool fits = page && r.origin.x >= 0 && r.origin.y >= 0 &&
                    r.maxX() <= float(page->getPixelsWide()) &&
                    r.maxY() <= float(page->getPixelsHigh());
        it = fits ? std::next(it) : font->glyphs_.erase(it);
    }
    if (font->glyphs_.empty()) return nullptr;
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t codepoint) const {
    auto found = glyphs_.find(codepoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0 : found->second;
}

Texture2D* BitmapFont::page(int index) const {
    if (index < 0 || index >= int(pages_.size())) return nullptr;
    return pages_[size_t(index)].get();
}

}  // namespace engine
