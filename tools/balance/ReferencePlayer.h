// A model of the reference player, run on the shipped data with the game's own
// formulas: he taps 5 times a second while playing, plays 10 minutes in every
// hour and is away for the rest (paid by the offline earnings), always buys
// the upgrade that adds most 60-second boss damage per head, and fights the
// stage boss as soon as his 60-second damage beats its hit points (buying the
// ticket first). Time moves in whole seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/rules/GameRules.h"

struct StageRecord {
    int stage = 0;        // the stage just reached
    int64_t seconds = 0;  // since the start of the run
    int levels[3] = {0, 0, 0};
    double damage60 = 0.0;  // 60-second damage at the moment of the fight
    double bossHp = 0.0;
    double ticketPrice = 0.0;
    double incomePerSec = 0.0;  // while playing, just before the fight
    double offlinePerHour = 0.0;
    bool artifactWon = false;
};

struct PlayerSettings {
    double tapsPerSecond = 5.0;
    int64_t playSeconds = 600;
    int64_t awaySeconds = 3000;
    int64_t limitSeconds = 14 * 24 * 3600;
    // Prestige at the first chance once this stage is reached (0: never).
    int prestigeAtStage = 0;
    // Catches the item birds while playing and takes their heads prizes.
    bool catchesBirds = true;
    uint32_t seed = 12345;
};

class ReferencePlayer {
public:
    explicit ReferencePlayer(PlayerSettings settings);

    // Plays until the stage-8 boss falls (or the time limit).
    void run();

    const std::vector<StageRecord>& firstRun() const { return firstRun_; }
    const std::vector<StageRecord>& secondRun() const { return secondRun_; }
    double prestigeBonus() const { return prestigeBonus_; }
    int64_t prestigeSecond() const { return prestigeSecond_; }
    int64_t endSecond() const { return now_; }
    bool bossEightBeaten() const { return bossEightBeaten_; }

    // 60-second boss damage, with every learned skill used once or with none.
    double damage60(bool withSkills = true) const;
    // Damage per second on the field, from taps and the helpers' rhythm.
    double fieldDamagePerSecond() const;
    double incomePerSecond() const;
    // Heads an item bird brings on average at the current stage.
    double birdPrizeHeads() const;

    struct Upgrade {
        int fighter = 0;
        int skill = 0;  // 0: the fighter's level
        double price = 0.0;
        double gain = 0.0;
    };
    // Takes a saved game's levels, skills, artifacts and stage in place of
    // the model's own, so that the model can be asked about a real game.
    void adopt(const engine::KeyValueStore& saved);
    // The upgrade the reference player would buy next from the state he
    // holds, whatever it costs; none when nothing adds damage.
    std::optional<Upgrade> nextUpgrade();

private:
    void loadPrices();
    // Forgets the figures and the best upgrade after levels or artifacts change.
    void changed();
    void refreshFigures();
    void startRun();
    void playSecond();
    void comeBack();
    bool tryBossFight();
    void buyUpgrades();
    bool bestUpgrade(Upgrade& best);
    bool tryPrestige();
    double expectedBlow(int fighter, bool critical, bool forceCrit) const;
    double fighterPrice(int fighter, int level) const;
    double skillPrice(int fighter, int skill, int level) const;
    int skillUnlockLevel(int fighter, int skill) const;
    int skillCount(int fighter) const;
    int supplyPerSecond() const;
    void setLevel(int fighter, int level);
    void setSkill(int fighter, int skill, int level);
    int stage() const;

    PlayerSettings settings_;
    engine::KeyValueStore store_;
    GameRules rules_;
    double money_ = 0.0;
    int64_t now_ = 0;
    int64_t runStart_ = 0;
    int64_t lastSkillUse_ = -1;
    int birdSeconds_ = 0;
    int waveCount_ = 20;
    int speedStep_ = 14;
    bool prestiged_ = false;
    bool bossEightBeaten_ = false;
    double prestigeBonus_ = 0.0;
    int64_t prestigeSecond_ = -1;
    int prestigeUnlockLevel_ = 0;
    double prestigePrice_ = 0.0;
    std::vector<double> hirePrice_;
    // [fighter][skill] -> unlock level and the prices of levels 1..20.
    std::vector<std::vector<int>> unlock_;
    std::vector<std::vector<std::vector<double>>> skillPrices_;
    Upgrade best_;
    bool bestKnown_ = false;
    double income_ = 0.0;
    double damage60_ = 0.0;
    bool figuresKnown_ = false;
    std::vector<StageRecord> firstRun_;
    std::vector<StageRecord> secondRun_;
};
