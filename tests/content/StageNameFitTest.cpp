// The stage plate of the top bar ("stagename_%d.png"): every stage's number and place name sit
// inside the plate's gold frame with the same margin and at the same size, long names as well as
// short ones, and the plate stands clear of the settings gear beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "GameResources.h"
#include "engine/ui/LayoutReader.h"

namespace {

using engine::PixelImage;

constexpr int kStages = 9;
constexpr int kMinimumMargin = 8;  // pixels from the frame line to the lettering's ink
constexpr int kSameWithin = 3;     // pixels: margins and heights that count as the same

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    int height() const { return bottom - top + 1; }
};

int distance(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
}

// The plate as the player reads it: its gold frame and the lettering inside it, split into the
// stage number (left half) and the place name (right half).
struct Plate {
    Box frame, number, name;
};

Plate measure(const PixelImage& picture) {
    Plate plate;
    // the gold frame line, looked for in the rows and columns near the edges
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.pixel(x, y);
            if (p[3] > 200 && distance(p, 0xe0, 0xa8, 0x3a) < 60 &&
                (x < 16 || x >= picture.width - 16 || y < 16 || y >= picture.height - 16))
                plate.frame.add(x, y);
        }
    if (plate.frame.empty()) return plate;
    // Anything inside the frame that is not the plate's indigo is lettering (fill or outline);
    // the widest run of empty columns parts the stage number from the place name.
    const int inset = 5;  // past the frame line and its rounded corners
    auto lettering = [&](int x, int y) {
        return distance(picture.pixel(x, y), 0x23, 0x3a, 0x5e) > 60;
    };
    const int top = plate.frame.top + inset, bottom = plate.frame.bottom - inset;
    std::vector<bool> inked(picture.width, false);
    for (int x = plate.frame.left + inset; x <= plate.frame.right - inset; ++x)
        for (int y = top; y <= bottom; ++y) inked[x] = inked[x] || lettering(x, y);
    int gapStart = -1, gapWidth = 0;
    for (int x = plate.frame.left + inset, run = 0, seenInk = 0; x <= plate.frame.right - inset;
         ++x) {
        if (inked[x]) {
            if (seenInk && run > gapWidth) gapWidth = run, gapStart = x - run;
            seenInk = 1, run = 0;
        } else {
            ++run;
        }
    }
    for (int x = plate.frame.left + inset; x <= plate.frame.right - inset; ++x)
        for (int y = top; y <= bottom; ++y)
            if (lettering(x, y)) (x < gapStart ? plate.number : plate.name).add(x, y);
    return plate;
}

struct Margins {
    int left, right, top, bottom;
};

class StageNamePlates : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int stage = 1; stage <= kStages; ++stage) {
            const std::string name = content::formatName("stagename_%d.png", stage);
            const auto picture = content::GameResources::decodePicture(name);
            ASSERT_TRUE(picture) << name;
            plates_[stage - 1] = measure(*picture);
            ASSERT_FALSE(plates_[stage - 1].frame.empty()) << name << ": no gold frame";
            ASSERT_FALSE(plates_[stage - 1].number.empty()) << name << ": no stage number";
            ASSERT_FALSE(plates_[stage - 1].name.empty()) << name << ": no place name";
        }
    }

    static Margins margins(const Plate& plate) {
        return {plate.number.left - plate.frame.left, plate.frame.right - plate.name.right,
                std::min(plate.number.top, plate.name.top) - plate.frame.top,
                plate.frame.bottom - std::max(plate.number.bottom, plate.name.bottom)};
    }

    static inline Plate plates_[kStages];
};

TEST_F(StageNamePlates, LetteringKeepsClearOfTheFrame) {
    for (int stage = 1; stage <= kStages; ++stage) {
        const Margins m = margins(plates_[stage - 1]);
        EXPECT_GE(m.left, kMinimumMargin) << "stage " << stage << ": number against the frame";
        EXPECT_GE(m.right, kMinimumMargin) << "stage " << stage << ": name against the frame";
        EXPECT_GE(m.top, kMinimumMargin - 2) << "stage " << stage;
        EXPECT_GE(m.bottom, kMinimumMargin - 2) << "stage " << stage;
        EXPECT_GE(plates_[stage - 1].name.left - plates_[stage - 1].number.right, kMinimumMargin)
            << "stage " << stage << ": number and name run together";
    }
}

TEST_F(StageNamePlates, EveryNameHasTheSameMarginAndSize) {
    const Margins first = margins(plates_[0]);
    const int firstHeight = plates_[0].name.height();
    for (int stage = 2; stage <= kStages; ++stage) {
        const Margins m = margins(plates_[stage - 1]);
        EXPECT_NEAR(m.left, first.left, kSameWithin) << "stage " << stage;
        EXPECT_NEAR(m.right, first.right, kSameWithin) << "stage " << stage;
        // a name shrunk to fit would be shorter than the others
        EXPECT_NEAR(plates_[stage - 1].name.height(), firstHeight, kSameWithin)
            << "stage " << stage;
    }
}

// Where a picture draws, in its parent's space: the node's box cut down to the opaque pixels.
struct Span {
    float left, right;
};

Span drawnSpan(engine::Node* node, const std::string& file) {
    const auto picture = content::GameResources::decodePicture(file);
    Box opaque;
    for (int y = 0; picture && y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (picture->pixel(x, y)[3] > 16) opaque.add(x, y);
    const engine::Rect box = node->getBoundingBox();
    const float scale = picture ? box.size.width / float(picture->width) : 1;
    return {box.origin.x + opaque.left * scale, box.origin.x + (opaque.right + 1) * scale};
}

TEST(StagePlate, StandsClearOfTheSettingsGear) {
    auto layout = engine::ui::loadLayout("GameScene.csb");
    ASSERT_TRUE(layout);
    engine::Node* bar = layout->getChildByName("topbar");
    ASSERT_TRUE(bar);
    engine::Node* panel = bar->getChildByName("Panel_bg");
    ASSERT_TRUE(panel);
    engine::Node* plate = panel->getChildByName("img_stage");
    engine::Node* gear = panel->getChildByName("btn_config");
    ASSERT_TRUE(plate && gear);
    for (int stage = 1; stage <= kStages; ++stage) {
        const Span plateSpan = drawnSpan(plate, content::formatName("stagename_%d.png", stage));
        const Span gearSpan = drawnSpan(gear, "btn_config.png");
        EXPECT_LT(plateSpan.right, gearSpan.left) << "stage " << stage << "'s plate under the gear";
        EXPECT_GT(plateSpan.left, 0) << "stage " << stage;
    }
}

}  // namespace
