// The rules half of the enemy controller: the master data, the artifact bonus
// helpers, the fighters' blows, the computed bosses, the stage numbers that
// shape a wave, the income rate for offline earnings and the offline heads
// waiting for collection. It reads and writes the persistent store it is given
// and draws random numbers through the engine's seam.
//
// OssanController derives from this class and adds the singleton and the
// soldier pool; the balance tool and the tests use GameRules directly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/Ref.h"
#include "game/rules/FighterBlow.h"
#include "game/rules/MasterData.h"

namespace engine {
class KeyValueStore;
}

class GameRules {
public:
    explicit GameRules(engine::KeyValueStore& store) : store_(store) {}
    virtual ~GameRules() = default;

    void loadMasterData() { data_.loadShippedFiles(); }
    MasterData& data() { return data_; }
    const MasterData& data() const { return data_; }
    engine::KeyValueStore& store() const { return store_; }

    // The stage the battle is at: the installed stage source (the top bar),
    // else `now_stage` clamped to 1..9.
    int currentStage() const;

    const ModelItem* getArtifact(int id) const { return data_.getArtifact(id); }
    // Single-precision sum of the owned artifacts' effect sizes, in percent.
    float getBonus(std::initializer_list<int> artifactIds) const;
    // 0 when bonus is 0, else nearest(base / 100 * bonus).
    static double getBonusAdd(double base, float bonus);
    // x plus what the artifacts add to it, their bonus truncated first.
    double withBonus(double x, std::initializer_list<int> artifactIds) const;

    FighterBlow fighter(int number) const { return FighterBlow(*this, number); }
    int fighterLevel(int fighter) const;
    int skillLevel(int fighter, int skill) const;
    // Master value of a fighter's level ("player%d_attack%d" and friends).
    double master(const char* pattern, int fighter, int level) const {
        return data_.fighterValue(pattern, fighter, level);
    }

    // What a flying head of that base worth pays on arrival: plus the heads
    // artifact's bonus, the bonus and what it adds truncated.
    double headWorth(double heads) const;
    // Worth of the flying head of a soldier killed at this stage.
    double headsPerKill(int stage) const;
    // Worth of the head a tap yields while the ninja's third skill runs.
    double headsPerTap(int stage) const;

    // Copies of the boss records, adjusted for the last stage's level and for
    // the special boss 21; null when no record matches.
    engine::RefPtr<ModelBoss> getBoss(int id) const;
    engine::RefPtr<ModelBoss> getStageBoss(int stage) const;

    // The income rate from the fighters' current levels, without storing it.
    double computeAttackPerSec(int stage) const;
    // Recomputes the income rate, keeps it and stores it (flushed).
    void set_attack_per_sec();
    double get_attack_per_sec() const { return attac_per_sec_; }

    void set_enemy_cnt(int count);
    int get_enemy_cnt() const { return enemy_balance_cnt_; }
    void set_speed_step(int step);
    int get_speed_step() const { return enemy_speed_step_; }
    // Heads waiting for collection; 64 bits, since a high income rate pays more
    // than the int range for a long absence.
    void set_background_kubi(int64_t heads);
    int64_t get_background_kubi() const { return background_kubi_; }
    // Makes everything written so far durable.
    void saveUserDefault();
    // Reads the stage numbers and the income rate from the store.
    void loadStoredNumbers();

    static std::string numformat(double value, bool shorten);

private:
    void scaleLastStageBoss(ModelBoss& boss) const;

    engine::KeyValueStore& store_;
    MasterData data_;
    double attac_per_sec_ = 0.0;
    int enemy_balance_cnt_ = 0;
    int enemy_speed_step_ = 14;
    int64_t background_kubi_ = 0;
};
