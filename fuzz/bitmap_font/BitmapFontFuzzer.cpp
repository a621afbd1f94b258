// Feeds arbitrary text to the bitmap-font reader (the text ".fnt" format).
// The page pictures it may name are there: the shipped fonts' page names and
// "page.png", as 512 x 512 PNG headers in a scratch folder. Fonts it
// accepts are asked for glyphs and kernings as a label would.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/render/BitmapFont.h"
#include "fuzz/support/PngHeader.h"

namespace {

std::string pageFolder;

}  // namespace

// The folder's name is fixed so that every run reads the same paths, which
// keeps a run with a fixed seed repeatable; parallel runs write the same bytes
// and move them into place whole.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "kk-fuzz-font-pages";
    fs::create_directories(folder);
    pageFolder = folder.string() + "/";
    const auto header = kk::fuzz::pngHeader(512, 512);
    for (const char* name :
         {"page.png", "count_num.png", "kubi_num.png", "price_num.png", "time_num.png"}) {
        const fs::path file = folder / name;
        if (fs::exists(file)) continue;
        const fs::path part = folder / (std::string(name) + "." + std::to_string(getpid()));
        std::ofstream(part, std::ios::binary)
            .write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
        fs::rename(part, file);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::BitmapFont> font = engine::BitmapFont::parse(text, pageFolder);
    if (!font) return 0;
    float width = 0;
    for (char32_t c : U"0123456789,.:+-/KMBT") {
        if (const engine::BitmapFont::Glyph* glyph = font->glyph(c)) {
            if (!font->page(glyph->page)) std::abort();  // kept glyphs lie on a page
            width += glyph->xAdvance + font->kerning(c, U'0');
        }
    }
    (void)width;
    return 0;
}
