#include "engine/render/BitmapFont.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/core/CheckedNumber.h"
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

double number(const std::map<std::string, std::string>& pairs, const char* key) {
    auto found = pairs.find(key);
    if (found == pairs.end()) return 0;
    double value = std::strtod(found->second.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

float measure(const std::map<std::string, std::string>& pairs, const char* key) {
    return float(number(pairs, key));
}

// The count of the "chars" line; 0 when the file has none.
size_t declaredChars(const std::string& text) {
    const size_t at = text.rfind("\nchars ", std::string::npos);
    if (at == std::string::npos) return 0;
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    const double count = number(readPairs(line), "count");
    return count > 0 && count < 1e6 ? static_cast<size_t>(count) : 0;
}

std::optional<char32_t> codepoint(const std::map<std::string, std::string>& pairs,
                                  const char* key) {
    auto value = exactInteger<int64_t>(number(pairs, key));
    if (!value || *value < 0 || *value > 0x10ffff) return std::nullopt;
    return char32_t(*value);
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
    std::string error = "the file cannot be read";
    RefPtr<BitmapFont> font =
        text ? parse(*text, slash == std::string::npos ? "" : path.substr(0, slash + 1), &error)
             : nullptr;
    if (!font) {
        std::fprintf(stderr, "BitmapFont: \"%s\" is not a usable font: %s\n", path.c_str(),
                     error.c_str());
        return nullptr;
    }
    // A file cut short still makes a font, whose missing characters draw as
    // nothing: it is named, and used for what it has.
    if (const size_t declared = declaredChars(*text); font->glyphCount() < declared)
        std::fprintf(stderr,
                     "BitmapFont: \"%s\" is damaged: it holds %zu of the %zu characters its "
                     "\"chars\" line counts\n",
                     path.c_str(), font->glyphCount(), declared);
    loaded()[path] = font;
    return font;
}

void BitmapFont::clearLoaded() { loaded().clear(); }

RefPtr<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& pageFolder,
                                     std::string* error) {
    auto fail = [&](std::string why) -> RefPtr<BitmapFont> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    RefPtr<BitmapFont> font(new BitmapFont());
    bool haveCommon = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto pairs = readPairs(line);
        if (line.rfind("common ", 0) == 0) {
            font->lineHeight_ = measure(pairs, "lineHeight");
            font->base_ = measure(pairs, "base");
            haveCommon = font->lineHeight_ > 0;
        } else if (line.rfind("page ", 0) == 0) {
            auto id = exactInteger<int>(number(pairs, "id"));
            if (!id || *id < 0 || *id >= kMaxPages) continue;
            if (int(font->pages_.size()) <= *id) font->pages_.resize(size_t(*id) + 1);
            std::string file = pairs["file"];
            Texture2D* texture =
                file.empty() ? nullptr : TextureCache::getInstance()->addImage(pageFolder + file);
            if (!texture)
                return fail("page " + std::to_string(*id) + ": picture \"" + file +
                            "\" cannot be read");
            font->pages_[size_t(*id)] = texture;
        } else if (line.rfind("char ", 0) == 0) {
            auto id = codepoint(pairs, "id");
            auto page = exactInteger<int>(number(pairs, "page"));
            if (!id || !page) continue;
            Glyph glyph;
            glyph.rect = Rect(measure(pairs, "x"), measure(pairs, "y"), measure(pairs, "width"),
                              measure(pairs, "height"));
            glyph.xOffset = measure(pairs, "xoffset");
            glyph.yOffset = measure(pairs, "yoffset");
            glyph.xAdvance = measure(pairs, "xadvance");
            glyph.page = *page;
            if (glyph.rect.size.width < 0 || glyph.rect.size.height < 0) continue;
            font->glyphs_[*id] = glyph;
        } else if (line.rfind("kerning ", 0) == 0) {
            auto first = codepoint(pairs, "first"), second = codepoint(pairs, "second");
            if (first && second) font->kernings_[{*first, *second}] = measure(pairs, "amount");
        }
    }
    if (!haveCommon) return fail("no \"common\" line with a lineHeight above 0");
    if (font->glyphs_.empty()) return fail("no \"char\" lines");
    // A glyph on a page the file never named, or outside its page, is dropped.
    for (auto it = font->glyphs_.begin(); it != font->glyphs_.end();) {
        Texture2D* page = font->page(it->second.page);
        const Rect& r = it->second.rect;
        bool fits = page && r.origin.x >= 0 && r.origin.y >= 0 &&
                    r.maxX() <= float(page->getPixelsWide()) &&
                    r.maxY() <= float(page->getPixelsHigh());
        it = fits ? std::next(it) : font->glyphs_.erase(it);
    }
    if (font->glyphs_.empty()) return fail("no glyph lies within a page picture");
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
