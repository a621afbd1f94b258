#include "game/rules/ArtifactReaders.h"

namespace artifact_readers {

namespace {

constexpr int kNinja = 2;
constexpr int kMonk = 3;

constexpr std::initializer_list<std::initializer_list<int>> kAll = {kSamuraiAttack,
                                                                    kNinjaAttack,
                                                                    kMonkAttack,
                                                                    kSamuraiShadow,
                                                                    kNinjaShadow,
                                                                    kSamuraiCriticalChance,
                                                                    kNinjaCriticalChance,
                                                                    kMonkCriticalChance,
                                                                    kSamuraiCriticalDamage,
                                                                    kNinjaCriticalDamage,
                                                                    kMonkCriticalDamage,
                                                                    kDropOdds,
                                                                    kHeads};

}  // namespace

std::initializer_list<int> attack(int fighter) {
    if (fighter == kNinja) return kNinjaAttack;
    if (fighter == kMonk) return kMonkAttack;
    return kSamuraiAttack;
}

std::initializer_list<int> criticalChance(int fighter) {
    if (fighter == kNinja) return kNinjaCriticalChance;
    if (fighter == kMonk) return kMonkCriticalChance;
    return kSamuraiCriticalChance;
}

std::initializer_list<int> criticalDamage(int fighter) {
    if (fighter == kNinja) return kNinjaCriticalDamage;
    if (fighter == kMonk) return kMonkCriticalDamage;
    return kSamuraiCriticalDamage;
}

std::initializer_list<std::initializer_list<int>> all() { return kAll; }

bool isRead(int id) {
    for (const auto& list : kAll)
        for (int read : list)
            if (read == id) return true;
    return false;
}

}  // namespace artifact_readers
