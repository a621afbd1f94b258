// BossReward: what a won boss battle pays and how it reaches the store. A
// win pays one level of the boss's artifact or a sum of heads; after a stage
// boss it also moves the game to the next stage, and after the last stage's
// boss it raises that boss's level.
//
// decide() only reads; pay() writes the reward together with the stage
// advance or the level raise and makes all of it durable in one flush, the
// heads included (stored through the top bar with the live count), so a
// crash at any moment leaves the win either wholly paid or not at all.
#pragma once

#include <cstdint>
#include <string>

class GameRules;
class TopBarLayer;

class BossReward {
public:
    // Percent threshold of the artifact drop before the artifact-19 bonus.
    static constexpr int kArtifactOdds = 40;
    static constexpr int kLastStage = 9;
    static constexpr int kTopBossLevel = 10;
    static constexpr int kTopArtifactLevel = 10;
    static constexpr int kSpecialBoss = 21;
    static constexpr int kLastStageArtifact = 21;
    static constexpr int kDropBonusArtifact = 19;
    static constexpr int kHeadsBonusArtifact = 20;

    enum class Kind { Heads, Artifact };

    Kind kind = Kind::Heads;
    int bossId = 0;
    // The artifact given (Kind::Artifact) and its level before the win.
    int artifactId = 0;
    int artifactLevel = 0;
    // The heads paid (Kind::Heads).
    double heads = 0;
    // A stage boss of a battle that was not a random one.
    bool advancesStage = false;
    // The last stage's boss below its top level.
    bool raisesBossLevel = false;

    // The reward of a win over boss `bossId`; roll is the draw 0..99 that
    // decides an artifact drop. A boss without a record pays nothing.
    static BossReward decide(const GameRules& rules, int bossId, uint32_t roll);

    // Credits the reward, the stage advance and the level raise, then flushes once.
    void pay(GameRules& rules, TopBarLayer& bar) const;

    // "「name」\nLV1" or "「name」\nLV2 → LV3".
    std::string artifactText(const std::string& name) const;
};
