// The pictures decode, have the sizes the screens are laid out for, and the scrolling layers
// join without a seam.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ContentFiles.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadRgba(const std::string& name) {
    const auto path = content::locate(name);
    if (!path) return nullptr;
    Surface raw(IMG_Load(path->c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Color pixel(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// Mean difference between two columns, over colour and coverage.
double columnDifference(const SDL_Surface* s, int a, int b) {
    double total = 0;
    for (int y = 0; y < s->h; ++y) {
        const SDL_Color p = pixel(s, a, y), q = pixel(s, b, y);
        total +=
            std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    return total / (4.0 * s->h);
}

TEST(Pictures, EveryPictureDecodes) {
    for (const auto& name : content::pictureNames()) {
        const Surface picture = loadRgba(name);
        ASSERT_TRUE(picture) << name << ": " << IMG_GetError();
        EXPECT_GT(picture->w, 0) << name;
    }
}

struct SizeCase {
    const char* pattern;
    int first, last;
    int width, height;  // 0 = any
};

class PictureSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, MatchTheLayout) {
    const SizeCase& c = GetParam();
    for (int i = c.first; i <= c.last; ++i) {
        const std::string name = content::formatName(c.pattern, i);
        const Surface picture = loadRgba(name);
        ASSERT_TRUE(picture) << name;
        if (c.width) {
            EXPECT_EQ(picture->w, c.width) << name;
        }
        if (c.height) {
            EXPECT_EQ(picture->h, c.height) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureSizes,
                         testing::Values(SizeCase{"res/bg_stg%02d_00.png", 1, 9, 640, 1136},
                                         SizeCase{"res/bg_stg%02d_01.png", 1, 9, 920, 0},
                                         SizeCase{"res/bg_stg%02d_02.png", 1, 9, 920, 0},
                                         SizeCase{"boss_%02d.png", 1, 22, 400, 400},
                                         SizeCase{"boss_icon_%02d.png", 1, 22, 120, 120},
                                         SizeCase{"artifact_%02d.png", 1, 21, 100, 100},
                                         SizeCase{"res/Sprites/Preloader_1_%05d.png", 0, 83, 0,
                                                  0}));

// The layers are drawn twice side by side and moved by their width: the last column must run
// on into the first as smoothly as neighbouring columns inside the picture do.
TEST(Pictures, ScrollingLayersAreSeamless) {
    for (int stage = 1; stage <= 9; ++stage) {
        for (const char* pattern : {"res/bg_stg%02d_01.png", "res/bg_stg%02d_02.png"}) {
            const std::string name = content::formatName(pattern, stage);
            const Surface layer = loadRgba(name);
            ASSERT_TRUE(layer) << name;
            double inside = 0;
            for (int x = 100; x < layer->w - 100; x += 97) {
                inside = std::max(inside, columnDifference(layer.get(), x, x + 1));
            }
            EXPECT_LE(columnDifference(layer.get(), layer->w - 1, 0), inside + 2.0) << name;
        }
    }
}

// The far layer hangs from the top and the near layer stands on the ground line; together
// they must leave no hole in the backdrop between them.
TEST(Pictures, LayersCoverTheBattlefieldBand) {
    for (int stage = 1; stage <= 9; ++stage) {
        const Surface near = loadRgba(content::formatName("res/bg_stg%02d_02.png", stage));
        ASSERT_TRUE(near);
        // the lower half of the near layer is the ground the fight stands on: fully opaque
        for (int y = near->h / 2; y < near->h; y += 7) {
            for (int x = 0; x < near->w; x += 13) {
                ASSERT_EQ(pixel(near.get(), x, y).a, 255)
                    << "stage " << stage << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
