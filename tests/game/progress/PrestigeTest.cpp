// The prestige played through the real game scene: from the status screen's
// question (the figure asked is the figure paid, never below the ending's
// clamped bonus) through the reset of every key it names, the rebirth
// effect and the eye-catch scene to a stage-1 field with its banner; the
// ending's variant from boss 8's question; a crash at every flush of either
// leaves the game before or after it; heads still flying add nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/render/ParticleSystemQuad.h"
#include "game/battle/Kubi.h"
#include "game/progress/Prestage.h"
#include "game/progress/PrestigeReset.h"
#include "game/ui/CreditedHeads.h"
#include "tests/game/progress/ProgressFixture.h"

namespace kk::testing {
namespace {

// A run well under way: everything a prestige resets or keeps, off its defaults.
struct FighterRun {
    int samurai, ninja, monk, stage;
};

class PrestigeTest : public ProgressTest {
protected:
    void prepareRun(const FighterRun& run) {
        prepare(1e6, run.samurai, run.ninja, run.monk);
        store().setInt(keys::now_stage, run.stage);
        for (int f = 1; f <= 3; ++f)
            for (int s = 1; s <= 4; ++s) setSkill(f, s, 7);
        for (int id = 1; id <= 22; ++id) setInt(keys::boss_ticket, id, 3);
        store().setInt(keys::boss_9_level, 6);
        store().setInt(keys::enemy_balance_cnt, 100);
        store().setInt(keys::enemy_speed_step, 30);
        store().setInt(keys::tensei_kaisuu, 2);
        setInt(keys::artifact_lv, 7, 4);
        setInt(keys::artifact_lv, 21, 1);
        store().setInt(keys::cooler_num, 5);
        store().setBool(keys::open_skil_panel, true);
        setSeen(4);
        setInt(keys::skil_time, 2, 1'700'000'600);
        store().setBool(keys::stage_title, false);
        store().flush();
    }
    static void setSkill(int fighter, int skill, int level) {
        store().setInt(KeyPattern::format(keys::player_skil_level, fighter, skill), level);
    }

    // What the reset leaves, and what it keeps, on the disk.
    void expectReset(const engine::KeyValueStore& disk, double bonus) {
        EXPECT_EQ(disk.getInt(keys::tensei_kaisuu), 3);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 1)), 1);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 2), 9), 0);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_level, 3), 9), 0);
        for (int f = 1; f <= 3; ++f)
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(disk.getInt(KeyPattern::format(keys::player_skil_level, f, s), 9), 0);
        for (int id = 1; id <= 22; ++id)
            EXPECT_EQ(disk.getInt(KeyPattern::format(keys::boss_ticket, id), 9), 0) << id;
        EXPECT_EQ(disk.getInt(keys::boss_9_level), 1);
        EXPECT_EQ(disk.getInt(keys::enemy_balance_cnt), 20);
        EXPECT_EQ(disk.getInt(keys::enemy_speed_step), 14);
        EXPECT_EQ(disk.getInt(keys::now_stage), 1);
        EXPECT_DOUBLE_EQ(disk.getDouble(keys::money), bonus);
        EXPECT_EQ(disk.getInt(keys::tab_change), 3);
        // Kept.
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::artifact_lv, 7)), 4);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::artifact_lv, 21)), 1);
        EXPECT_EQ(disk.getInt(keys::cooler_num), 5);
        EXPECT_TRUE(disk.getBool(keys::open_skil_panel));
        EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::boss_battle_seen, 4)));
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::skil_time, 2)), 1'700'000'600);
        EXPECT_TRUE(disk.getBool(KeyPattern::format(keys::story_end, 9)));
    }

    // The samurai's prestige row opened early, from level 1.
    void unlockPrestigeRowEarly() {
        std::ifstream shipped(std::string(KK_RESOURCE_ROOT) + "/res/json/player1_skils.json");
        std::stringstream text;
        text << shipped.rdbuf();
        nlohmann::json skills = nlohmann::json::parse(text.str());
        skills[4]["level"] = 1;
        useDataFile("player1_skils.json", skills.dump());
    }

    // The Tensei question over the status panel.
    engine::Node* question() const {
        if (!status()) return nullptr;
        for (const auto& child : status()->getChildren()) {
            engine::Node* panel = child->getChildByName("Panel_bg");
            if (panel && panel->getChildByName("dialog")) return panel->getChildByName("dialog");
        }
        return nullptr;
    }
    // Taps the prestige row and returns the amount the question shows.
    std::string askForPrestige() {
        openTab(1);
        tap(skillButton(0, 4));
        return question() ? textOf(question(), "msg") : "<no question>";
    }
    void confirmPrestige() {
        tap(question()->getChildByName("btn_yes"));
        harness_->stepSeconds(0.15);
    }
    // Boss 8 won in a stage battle at stage 8, its conversation played: the ending question.
    void reachEndingQuestion(const FighterRun& run) {
        prepareRun({run.samurai, run.ninja, run.monk, 8});
        start();
        win(8);
        closeRewardAndTalk();
        ASSERT_EQ(openMessage(scene()), "要怎么办？");
    }
};

TEST_F(PrestigeTest, FromTheStatusScreenThroughTheEyeCatchToStageOne) {
    struct Case {
        const char* what;
        FighterRun run;
        bool earlyRow;
        double bonus;
    } cases[] = {
        {"samurai 40 at stage 5", {40, 0, 0, 5}, false, 3000000},
        {"helpers count 20000 a level", {45, 10, 5, 1}, false, 3800000},
        // Below level 39 the samurai's term would be negative: the ending's clamp is the floor.
        {"samurai 10 at stage 9, row opened early", {10, 0, 0, 9}, true, 4500000},
        {"samurai 1 at stage 1, row opened early", {1, 3, 2, 1}, true, 600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareRun(c.run);
        start();
        if (c.earlyRow) unlockPrestigeRowEarly();
        EXPECT_EQ(askForPrestige(), "¥" + OssanController::numformat(c.bonus, false) + "k");
        recordEvents();
        seen.clear();
        played.clear();
        confirmPrestige();

        expectReset(onDisk(), c.bonus);
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.bonus);
        EXPECT_EQ(TopBarLayer::getInstance()->getStage(), 1);
        EXPECT_EQ(seen, (std::vector<std::string>{events::tab_change, events::prestage}));
        EXPECT_EQ(status(), nullptr) << "back on the battlefield tab";
        EXPECT_TRUE(onDisk().getBool(keys::restart_prestage));

        // The rebirth effect.
        EXPECT_TRUE(scene()->tapLocked);
        EXPECT_TRUE(scene()->stageBannerHold);
        EXPECT_EQ(std::count(played.begin(), played.end(), Prestage::kSound), 1);
        auto* effect =
            scene()->mainLayout->getChildByName<engine::ParticleSystemQuad>(Prestage::kEffectName);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getLocalZOrder(), 40000);
        EXPECT_EQ(effect->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(effect->getPosition(), scene()->samurai->getPosition() + engine::Vec2(-100, 0));
        EXPECT_TRUE(effect->isActive());
        harness_->stepSeconds(1.0);
        ASSERT_NE(Whiteout::getInstance()->getOverlay(), nullptr);
        EXPECT_EQ(Whiteout::getInstance()->getOverlay()->getParent(), scene());
        EXPECT_FLOAT_EQ(Whiteout::getInstance()->getDuration(), 3.0f);

        harness_->stepSeconds(2.5);
        EXPECT_EQ(runningName(), "<transition>");
        harness_->stepSeconds(kRebuildSeconds + 0.1);
        EXPECT_EQ(runningName(), EyeCatchScene::kSceneName);
        EXPECT_FALSE(onDisk().getBool(keys::restart_prestage, true));

        stepIntoField(kEyeCatchSeconds + 0.1);
        EXPECT_TRUE(backdropIs(1));
        EXPECT_FALSE(scene()->ninja->isVisible());
        EXPECT_FALSE(onDisk().getBool(keys::stage_title, true)) << "the banner used it up";
        EXPECT_TRUE(waitForBanner(1));
        EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), c.bonus);
        EXPECT_EQ(OssanController::getInstance()->get_speed_step(), 14);
        restartProcess();
    }
}

TEST_F(PrestigeTest, TheEndingsYesResetsWithTheClampedBonusThenClearsTheStage) {
    reachEndingQuestion({10, 0, 0, 8});
    recordEvents();
    seen.clear();
    answer(scene(), "btn_yes");
    // The reward advanced the stage to 9 before the question: (0) + 9 x 500000.
    expectReset(onDisk(), 4500000);
    EXPECT_TRUE(onDisk().getBool(keys::ending_flg));
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), 4500000);
    EXPECT_EQ(seen, std::vector<std::string>{events::next_stage});
    EXPECT_NE(stageClearScreen(), nullptr);
    harness_->stepSeconds(kStageClearSeconds + 0.6 + kRebuildSeconds + 0.2);
    EXPECT_EQ(runningName(), kEndingRoute);
    EXPECT_FALSE(onDisk().getBool(keys::ending_flg, true));
}

// Whether the disk holds the run before the prestige, after it, or a mix.
struct Mark {
    std::string key;
    double before, after;
};
enum class Seen { Before, After, Mixed };

Seen classify(const engine::KeyValueStore& disk, const std::vector<Mark>& marks) {
    int before = 0, after = 0;
    for (const Mark& m : marks) {
        const double value = disk.getDouble(m.key, -1);
        before += value == m.before;
        after += value == m.after;
    }
    if (after == static_cast<int>(marks.size())) return Seen::After;
    if (before == static_cast<int>(marks.size())) return Seen::Before;
    return Seen::Mixed;
}

TEST_F(PrestigeTest, ACrashAtAnyFlushLeavesTheGameBeforeOrAfterThePrestige) {
    struct Case {
        const char* what;
        bool ending;
        double bonus;
        int stageBefore;
    } cases[] = {
        {"from the status screen", false, 3800000, 1},
        // The reward advanced the stage to 9 before the question.
        {"from the ending question", true, 3000000 + 4500000 + 300000, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FighterRun run{45, 10, 5, 1};
        if (c.ending) {
            reachEndingQuestion(run);
        } else {
            prepareRun(run);
            start();
            askForPrestige();
        }
        const double headsBefore = onDisk().getDouble(keys::money);
        std::vector<Mark> marks = {
            {keys::tensei_kaisuu, 2, 3},
            {KeyPattern::format(keys::player_level, 1), 45, 1},
            {KeyPattern::format(keys::player_level, 2), 10, 0},
            {KeyPattern::format(keys::player_skil_level, 3, 4), 7, 0},
            {KeyPattern::format(keys::boss_ticket, 22), 3, 0},
            {keys::boss_9_level, 6, 1},
            {keys::enemy_balance_cnt, 100, 20},
            {keys::enemy_speed_step, 30, 14},
            {keys::now_stage, static_cast<double>(c.stageBefore), 1},
            {keys::money, headsBefore, c.bonus},
        };
        if (c.ending) marks.push_back({keys::ending_flg, 0, 1});
        // Each flush: what a process started from the disk at that moment would find.
        std::vector<Seen> atFlush;
        store().setFlushObserver([&](const engine::KeyValueStore&, bool) {
            engine::KeyValueStore disk(dataDir_.string());
            disk.load();
            atFlush.push_back(classify(disk, marks));
        });
        if (c.ending)
            answer(scene(), "btn_yes");
        else
            confirmPrestige();
        store().setFlushObserver(nullptr);

        ASSERT_FALSE(atFlush.empty());
        for (size_t i = 0; i < atFlush.size(); ++i)
            EXPECT_NE(atFlush[i], Seen::Mixed) << "flush " << i;
        EXPECT_EQ(atFlush.back(), Seen::After);
        restartProcess();
        EXPECT_EQ(classify(store(), marks), Seen::After);
    }
}

TEST_F(PrestigeTest, HeadsStillFlyingAddNothingToTheBonus) {
    prepareRun({45, 0, 0, 3});
    start();
    const engine::Vec2 from{400, 300};
    scene()->mainLayout->addChild(Kubi::createKubi(from, GameScene::kHeadCounter, 1, 5000), 40000);
    scene()->mainLayout->addChild(
        Kubi::createCreditedKubi(from, GameScene::kHeadCounter, 1, CreditedHeads::credit(7000)),
        40000);
    TopBarLayer::getInstance()->saveUserDefault();
    harness_->stepSeconds(0.5);

    PrestigeReset::fromStatusScreen(PrestigeReset::bonus());
    const double bonus = 3000000 + 1500000;
    harness_->stepSeconds(1.5);
    EXPECT_DOUBLE_EQ(TopBarLayer::getInstance()->getMoney(), bonus);
    TopBarLayer::getInstance()->saveUserDefault();
    EXPECT_DOUBLE_EQ(onDisk().getDouble(keys::money), bonus);
}

}  // namespace
}  // namespace kk::testing
