// The skill panel of the battlefield ("skil_banner" in GameScene.csb) as the player sees it slid
// in: the five skill buttons, the elixir button with its count and the close button lie on the
// 640-wide screen with a margin, and five countdowns of the longest time ("10:00") each stay
// inside their own button, apart from their neighbours. Slid out, only the handle shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameResources.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/BitmapLabel.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenMargin = 8;     // from a button to the screen's side
constexpr float kCountdownGap = 4;     // between neighbouring countdowns' ink
constexpr float kSlideDistance = 640;  // the slide buttons move the panel by this much
constexpr int kSkillButtons = 5;
constexpr const char* kLongestCountdown = "10:00";

struct Box {
    float left, bottom, right, top;
    bool inside(const Box& outer) const {
        return left >= outer.left && right <= outer.right && bottom >= outer.bottom &&
               top <= outer.top;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

Box worldBox(const engine::Node* node, float left, float bottom, float right, float top) {
    const engine::Vec2 a = node->convertToWorldSpace({left, bottom});
    const engine::Vec2 b = node->convertToWorldSpace({right, top});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return worldBox(node, 0, 0, size.width, size.height);
}

// Where a bitmap-font text puts ink across, on the screen: from the first glyph's left edge to
// the farthest right edge of any glyph (a glyph may reach past its advance), over the line's
// height.
Box inkBox(const engine::ui::TextBMFont* text) {
    const engine::BitmapLabel* label = text->getLabel();
    const engine::BitmapFont* font = label->getFont();
    const std::string& s = label->getString();
    float pen = 0, left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < s.size(); ++i) {
        const engine::BitmapFont::Glyph* glyph = font->glyph(static_cast<unsigned char>(s[i]));
        if (!glyph) continue;
        left = std::min(left, pen + glyph->xOffset);
        right = std::max(right, pen + glyph->xOffset + glyph->rect.size.width);
        pen += glyph->xAdvance;
        if (i + 1 < s.size())
            pen += font->kerning(static_cast<unsigned char>(s[i]),
                                 static_cast<unsigned char>(s[i + 1]));
    }
    return worldBox(label, left, 0, right, label->getContentSize().height);
}

class SkillPanelFit : public testing::Test {
protected:
    void SetUp() override {
        field_ = engine::ui::loadLayout("GameScene.csb");
        ASSERT_NE(field_, nullptr);
        panel_ = field_->getChildByName("skil_banner");
        ASSERT_NE(panel_, nullptr);
    }
    engine::Node* child(const std::string& name) const {
        engine::Node* node = panel_->getChildByName(name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
    engine::ui::TextBMFont* text(engine::Node* button, const char* name) const {
        auto* found = button ? button->getChildByName<engine::ui::TextBMFont>(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::Node* skillButton(int slot) const { return child("btn_skil" + std::to_string(slot)); }
    void slideIn() { panel_->setPositionX(panel_->getPositionX() - kSlideDistance); }

    engine::RefPtr<engine::Node> field_;
    engine::Node* panel_ = nullptr;
};

TEST_F(SkillPanelFit, SlidInEveryButtonLiesOnTheScreenWithAMargin) {
    slideIn();
    const Box screen{kScreenMargin, 0, kScreenWidth - kScreenMargin, 1136};
    std::vector<std::string> names;
    for (int slot = 1; slot <= kSkillButtons; ++slot)
        names.push_back("btn_skil" + std::to_string(slot));
    names.insert(names.end(), {"btn_cooler", "btn_close"});
    for (const std::string& name : names) {
        engine::Node* button = child(name);
        if (!button) continue;
        EXPECT_TRUE(worldBox(button).inside(screen)) << name << " at " << worldBox(button);
    }
    // The elixir count, at its widest likely value, stays on its button.
    engine::Node* elixir = child("btn_cooler");
    if (auto* count = text(elixir, "txt_num")) {
        count->setString("99");
        EXPECT_TRUE(inkBox(count).inside(worldBox(elixir))) << inkBox(count);
    }
}

TEST_F(SkillPanelFit, FiveLongestCountdownsStayInsideTheirButtonsAndApart) {
    slideIn();
    std::vector<Box> countdowns;
    for (int slot = 1; slot <= kSkillButtons; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        engine::Node* button = skillButton(slot);
        engine::ui::TextBMFont* time = text(button, "txt_time");
        if (!time) continue;
        time->setString(kLongestCountdown);
        const Box ink = inkBox(time);
        EXPECT_TRUE(ink.inside(worldBox(button))) << ink << " in " << worldBox(button);
        countdowns.push_back(ink);
    }
    std::sort(countdowns.begin(), countdowns.end(),
              [](const Box& a, const Box& b) { return a.left < b.left; });
    for (size_t i = 1; i < countdowns.size(); ++i)
        EXPECT_GE(countdowns[i].left - countdowns[i - 1].right, kCountdownGap)
            << countdowns[i - 1] << " and " << countdowns[i];
}

TEST_F(SkillPanelFit, SlidOutOnlyTheHandleShows) {
    std::vector<std::string> names;
    for (int slot = 1; slot <= kSkillButtons; ++slot)
        names.push_back("btn_skil" + std::to_string(slot));
    names.insert(names.end(), {"btn_cooler", "btn_close"});
    for (const std::string& name : names) {
        if (engine::Node* button = child(name)) {
            EXPECT_GE(worldBox(button).left, kScreenWidth) << name << " at " << worldBox(button);
        }
    }
    engine::Node* handle = child("btn_open");
    ASSERT_NE(handle, nullptr);
    EXPECT_LT(worldBox(handle).left, kScreenWidth);
}

}  // namespace
