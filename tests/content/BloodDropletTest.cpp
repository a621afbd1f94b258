// The droplet that the blood spray carries inside the program decodes to its picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "BloodDroplet.h"

namespace {

std::vector<unsigned char> fromBase64(const std::string& text) {
    std::vector<unsigned char> out;
    unsigned buffer = 0;
    int bits = 0;
    for (char ch : text) {
        const auto pos =
            std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
                .find(ch);
        if (pos == std::string_view::npos) continue;  // padding
        buffer = (buffer << 6) | static_cast<unsigned>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::vector<unsigned char> gunzip(std::vector<unsigned char> packed) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
    std::vector<unsigned char> out(64 * 1024);
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(result == Z_STREAM_END ? stream.total_out : 0);
    inflateEnd(&stream);
    return out;
}

TEST(BloodDroplet, DecodesToASmallWhiteDot) {
    const auto png = gunzip(fromBase64(art::kBloodDropletGzipBase64));
    ASSERT_FALSE(png.empty());
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_TRUE(raw) << IMG_GetError();
    SDL_Surface* dot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->w, art::kBloodDropletSize);
    EXPECT_EQ(dot->h, art::kBloodDropletSize);
    // white, so that the spray's colour tints it; solid in the middle, clear in the corner
    const auto* centre =
        static_cast<const Uint8*>(dot->pixels) + (dot->h / 2) * dot->pitch + (dot->w / 2) * 4;
    EXPECT_GT(centre[0], 240);
    EXPECT_GT(centre[3], 200);
    EXPECT_EQ(static_cast<const Uint8*>(dot->pixels)[3], 0);
    SDL_FreeSurface(dot);
}

}  // namespace
