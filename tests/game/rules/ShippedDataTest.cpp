// Every record the game looks up is in the shipped data, and the numbers keep
// the promises other parts of the game rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/rules/ArtifactReaders.h"
#include "game/rules/EffectText.h"
#include "game/rules/JsonReader.h"

namespace {

class ShippedDataTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        rules->loadMasterData();
    }
    static std::string numbered(const char* pattern, int a, int b = 0) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, a, b);
        return name;
    }
};

TEST_F(ShippedDataTest, FightersHaveNinetyNineLevels) {
    for (int fighter = 1; fighter <= 3; ++fighter) {
        auto file = JsonReader::parseFile(numbered("player%d_params.json", fighter));
        EXPECT_EQ(JsonReader::items(file).size(), 99u) << fighter;
        double previousAttack = 0;
        for (int level = 1; level <= 99; ++level) {
            SCOPED_TRACE(numbered("fighter %d level %d", fighter, level));
            const double attack = rules->master(MasterData::kAttack, fighter, level);
            const double speed = rules->master(MasterData::kSpeed, fighter, level);
            EXPECT_GE(attack, 1);
            EXPECT_GT(attack, previousAttack);
            previousAttack = attack;
            if (level >= 2) {
                EXPECT_GT(rules->master(MasterData::kKin, fighter, level), 0);
            }
            // Helpers strike no faster than once a second, so the income rate's
            // truncated interval is never 0 and a strike's animation ends first.
            if (fighter >= 2) {
                EXPECT_GE(speed, 1.0);
            }
        }
    }
    // The tutorial asks for a level-up once 50 heads are held.
    EXPECT_LE(rules->master(MasterData::kKin, 1, 2), 50);
}

TEST_F(ShippedDataTest, HiringPrices) {
    auto players = JsonReader::parseFile("players.json");
    ASSERT_EQ(JsonReader::items(players).size(), 3u);
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(JsonReader::readInt(JsonReader::items(players)[i], "kin"), 0);
}

TEST_F(ShippedDataTest, SkillFiles) {
    const size_t entries[] = {5, 4, 4};
    for (int fighter = 1; fighter <= 3; ++fighter) {
        auto skills = JsonReader::parseFile(numbered("player%d_skils.json", fighter));
        const auto& items = JsonReader::items(skills);
        ASSERT_EQ(items.size(), entries[fighter - 1]);
        for (size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(numbered("fighter %d skill %d", fighter, static_cast<int>(k + 1)));
            EXPECT_FALSE(JsonReader::readString(items[k], "name").empty());
            EXPECT_FALSE(JsonReader::readString(items[k], "profile").empty());
            EXPECT_EQ(JsonReader::readString(items[k], "filename"),
                      numbered("skill_%d_%d.png", fighter, static_cast<int>(k + 1)));
            const int level = JsonReader::readInt(items[k], "level");
            EXPECT_GE(level, 1);
            EXPECT_LE(level, 99);
            double previous = 0;
            for (int n = 1; n <= 20; ++n) {
                const double price = JsonReader::readDouble(items[k], std::to_string(n));
                EXPECT_GT(price, 0);
                EXPECT_GE(price, previous);
                previous = price;
            }
        }
    }
    auto samurai = JsonReader::parseFile("player1_skils.json");
    const auto& items = JsonReader::items(samurai);
    // The prestige entry opens only where its reward is never negative.
    EXPECT_GE(JsonReader::readInt(items[4], "level"), 39);
    // The tutorial teaches the first skill at level 2 with 99 heads.
    EXPECT_LE(JsonReader::readInt(items[0], "level"), 2);
    EXPECT_LE(JsonReader::readDouble(items[0], "1"), 99);
}

TEST_F(ShippedDataTest, TwentyOneArtifacts) {
    EXPECT_EQ(rules->data().artifactCount(), 21);
    for (int id = 1; id <= 21; ++id) {
        SCOPED_TRACE(id);
        const ModelItem* item = rules->getArtifact(id);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->name.empty());
        EXPECT_EQ(item->filename, numbered("artifact_%02d.png", id));
        EXPECT_FALSE(item->kouka.empty());
        // The text has its one place for the effect size.
        EXPECT_NE(EffectText::fill(item->kouka, 1.0), EffectText::fill(item->kouka, 2.0));
        EXPECT_GT(item->valueAt(1), 0.0f);
        for (int level = 2; level <= 10; ++level)
            EXPECT_GE(item->valueAt(level), item->valueAt(level - 1));
    }
}

// The boss of each stage 1..9 by id; every other id of 1..22 belongs to no stage (0).
constexpr int kStageBossIds[] = {1, 2, 3, 4, 14, 17, 7, 8, 22};

int stageOf(int bossId) {
    for (int stage = 1; stage <= 9; ++stage)
        if (kStageBossIds[stage - 1] == bossId) return stage;
    return 0;
}

TEST_F(ShippedDataTest, TwentyTwoBossesInTheirPlaces) {
    std::set<int> ids;
    for (const auto& boss : rules->data().bosses()) ids.insert(boss->id);
    EXPECT_EQ(ids.size(), rules->data().bosses().size());
    EXPECT_LE(rules->data().bosses().size(), size_t{MasterData::kReachableBosses});
    for (int id = 1; id <= 22; ++id) {
        SCOPED_TRACE(id);
        const ModelBoss* boss = rules->data().findBoss(id);
        ASSERT_NE(boss, nullptr);
        const int stage = stageOf(id);
        EXPECT_EQ(boss->stage, stage);
        EXPECT_FALSE(boss->name.empty());
        EXPECT_FALSE(boss->namesub.empty());
        EXPECT_EQ(boss->filename, numbered("boss_%02d.png", id));
        EXPECT_EQ(boss->icon, numbered("boss_icon_%02d.png", id));
        if (id != 21) {
            EXPECT_GT(boss->hp, 0);
            EXPECT_GT(boss->gold, 0);
        }
        if (stage > 0) {
            EXPECT_GT(boss->ticketprice, 0);
        }
    }
    for (int stage = 1; stage <= 9; ++stage) {
        auto boss = rules->getStageBoss(stage);
        ASSERT_TRUE(boss) << stage;
        EXPECT_EQ(boss->id, kStageBossIds[stage - 1]);
    }
    // The tutorial buys the first ticket with 100 heads.
    EXPECT_LE(rules->getStageBoss(1)->ticketprice, 100);
    // Each stage's boss is tougher than the last.
    for (int stage = 2; stage <= 9; ++stage)
        EXPECT_GT(rules->getStageBoss(stage)->hp, rules->getStageBoss(stage - 1)->hp);
}

TEST_F(ShippedDataTest, ItemBoxWeightsOfRandomBossesFitTheDraw) {
    for (int stage = 1; stage <= 9; ++stage) {
        int sum = 0;
        for (int id = 9; id <= 20; ++id) {
            const int w = rules->data().findBoss(id)->weightAt(stage);
            EXPECT_GE(w, 0);
            sum += w;
        }
        EXPECT_LE(sum, 100) << stage;
        EXPECT_GT(sum, 0) << stage;
    }
    // The draw walks ids 9..20 only, and a ticket for a stage boss is the shop's:
    // every boss outside the draw, and every stage boss, weighs 0 everywhere.
    for (const auto& boss : rules->data().bosses()) {
        if (boss->stage == 0 && boss->id >= 9 && boss->id <= 20) continue;
        for (int stage = 1; stage <= 9; ++stage) EXPECT_EQ(boss->weightAt(stage), 0) << boss->id;
    }
}

// A stage boss pays its own artifact (its id) when the drop comes, so each one
// is an artifact that some rule reads; the collector's pieces no rule reads
// come from bosses fought with a ticket.
TEST_F(ShippedDataTest, StageBossesDropArtifactsTheRulesRead) {
    for (int stage = 1; stage <= 8; ++stage) {
        auto boss = rules->getStageBoss(stage);
        ASSERT_TRUE(boss) << stage;
        EXPECT_TRUE(artifact_readers::isRead(boss->id))
            << "stage " << stage << " boss " << boss->id;
    }
    for (int id = 1; id <= 20; ++id) {
        if (artifact_readers::isRead(id)) continue;
        const ModelBoss* boss = rules->data().findBoss(id);
        ASSERT_NE(boss, nullptr) << id;
        EXPECT_EQ(boss->stage, 0) << id;
    }
}

// What each artifact's text promises is what the rules read it for: the
// words of a role appear exactly in the texts of the artifacts that role
// reads, and an artifact no rule reads says it has no battle effect.
TEST_F(ShippedDataTest, EffectTextsPromiseWhatTheRulesDo) {
    using List = std::vector<int>;
    auto contains = [](const List& list, int id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // The ids the three fighters' lists share read as everyone's; the rest as one fighter's.
    auto shared = [&](std::initializer_list<int> (*of)(int)) {
        List all;
        for (int id : of(1))
            if (contains(List(of(2)), id) && contains(List(of(3)), id)) all.push_back(id);
        return all;
    };
    auto own = [&](std::initializer_list<int> (*of)(int), int fighter) {
        List ids;
        const List all = shared(of);
        for (int id : of(fighter))
            if (!contains(all, id)) ids.push_back(id);
        return ids;
    };
    using namespace artifact_readers;
    struct Role {
        List ids;
        std::string words;
    };
    const Role roles[] = {
        {shared(attack), "全员的攻击力"},           {own(attack, 1), "武士的攻击力"},
        {own(attack, 2), "忍者的攻击力"},           {own(attack, 3), "僧兵的攻击力"},
        {List(kSamuraiShadow), "武士分身的攻击力"}, {List(kNinjaShadow), "忍者分身的攻击力"},
        {shared(criticalChance), "全员的会心率"},   {own(criticalChance, 1), "武士的会心率"},
        {own(criticalChance, 2), "忍者的会心率"},   {own(criticalChance, 3), "僧兵的会心率"},
        {shared(criticalDamage), "全员的会心倍率"}, {own(criticalDamage, 1), "武士的会心倍率"},
        {own(criticalDamage, 2), "忍者的会心倍率"}, {own(criticalDamage, 3), "僧兵的会心倍率"},
        {List(kDropOdds), "BOSS券的概率"},          {List(kHeads), "首级"},
    };
    for (int id = 1; id <= 21; ++id) {
        const ModelItem* item = rules->getArtifact(id);
        ASSERT_NE(item, nullptr) << id;
        const std::string& text = item->kouka;
        for (const Role& role : roles)
            EXPECT_EQ(text.find(role.words) != std::string::npos, contains(role.ids, id))
                << id << ": " << text << " / " << role.words;
        const bool saysNoEffect = text.find("没有战斗效果") != std::string::npos;
        EXPECT_EQ(saysNoEffect, !isRead(id)) << id << ": " << text;
        if (!isRead(id)) {
            EXPECT_EQ(text.find('+'), std::string::npos) << id << ": " << text;
        }
    }
}

}  // namespace
