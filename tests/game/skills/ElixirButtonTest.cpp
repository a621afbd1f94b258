// The elixir button on the skill panel: what one use resets and costs, and
// how the button shows the count left.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystemQuad.h"
#include "tests/game/skills/SkillFieldFixture.h"

namespace kk::testing {
namespace {

class ElixirButtonTest : public SkillFieldTest {
protected:
    static engine::ParticleSystemQuad* sparkle() {
        for (const auto& child : scene()->skillPanel->getChildren())
            if (auto* effect = dynamic_cast<engine::ParticleSystemQuad*>(child.get()))
                return effect;
        return nullptr;
    }
};

TEST_F(ElixirButtonTest, OneElixirReadiesEveryCoolingSlotAndTheLastOneDimsTheButton) {
    prepareSkills();
    for (int slot : {1, 2, 5}) setLevel(slot, 1);
    setTimers(1, -20, 580);
    setTimers(2, -300, 300);
    setTimers(5, 4, 604);  // still active
    store().setInt(keys::cooler_num, 1);
    store().flush();
    startWithPanelOpen();
    EXPECT_TRUE(elixirButton()->isTouchEnabled());
    EXPECT_TRUE(elixirButton()->isBright());
    EXPECT_EQ(elixirCount(), "1");
    EXPECT_FALSE(skillButton(1)->isTouchEnabled());

    ASSERT_TRUE(harness_->tapNode("btn_cooler"));
    const int usedAt = now();
    // On disk at once, the elixir and the cooldowns together.
    engine::KeyValueStore disk = onDisk();
    EXPECT_EQ(disk.getInt(keys::cooler_num, -1), 0);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::skil_time, 1)), usedAt);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::skil_time, 2)), usedAt);
    EXPECT_EQ(disk.getInt(KeyPattern::format(keys::skil_time, 5)), usedAt + 604);
    EXPECT_EQ(elixirCount(), "0");
    EXPECT_FALSE(elixirButton()->isTouchEnabled());
    EXPECT_FALSE(elixirButton()->isBright());
    ASSERT_NE(sparkle(), nullptr);
    EXPECT_EQ(sparkle()->getPosition(), SkillPanel::kElixirEffectAt);
    EXPECT_EQ(timesPlayed("cooler.mp3"), 1u);

    harness_->stepSeconds(1.0);
    for (int slot : {1, 2}) {
        EXPECT_TRUE(skillButton(slot)->isTouchEnabled()) << slot;
        EXPECT_TRUE(skillButton(slot)->isBright()) << slot;
        EXPECT_FALSE(bar(slot)->isVisible()) << slot;
    }
    EXPECT_FALSE(skillButton(5)->isTouchEnabled());
    EXPECT_TRUE(skillButton(5)->isBright()) << "an active slot keeps its brightness";
    // Not even the rest after the use wakes a button with nothing to spend.
    harness_->stepSeconds(5.5);
    EXPECT_FALSE(elixirButton()->isTouchEnabled());
}

TEST_F(ElixirButtonTest, WithOnlyAnActiveSlotNothingIsSpent) {
    prepareSkills();
    setLevel(3, 1);
    setTimers(3, 20, 620);
    store().setInt(keys::cooler_num, 2);
    store().flush();
    startWithPanelOpen();

    ASSERT_TRUE(harness_->tapNode("btn_cooler"));
    EXPECT_FALSE(elixirButton()->isTouchEnabled());
    EXPECT_EQ(store().getInt(keys::cooler_num), 2);
    EXPECT_EQ(stored(keys::skil_time, 3), now() + 620);
    EXPECT_EQ(sparkle(), nullptr);
    EXPECT_EQ(timesPlayed("cooler.mp3"), 0u);

    harness_->stepSeconds(1.0);
    EXPECT_TRUE(elixirButton()->isTouchEnabled());
    EXPECT_EQ(elixirCount(), "2");
}

TEST_F(ElixirButtonTest, AFreshFieldShowsTheCountAndDimsTheButtonWithoutElixirs) {
    struct Case {
        int count;
        bool touchable;
        const char* text;
    };
    for (const Case& c : {Case{0, false, "0"}, Case{1, true, "1"}, Case{12, true, "12"}}) {
        SCOPED_TRACE(c.count);
        restartProcess();
        prepareSkills();
        store().setInt(keys::cooler_num, c.count);
        store().flush();
        startField();
        EXPECT_EQ(elixirButton()->isTouchEnabled(), c.touchable);
        EXPECT_EQ(elixirButton()->isBright(), c.touchable);
        EXPECT_EQ(elixirCount(), c.text);
    }
}

}  // namespace
}  // namespace kk::testing
