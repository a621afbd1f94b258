#include "host/desktop/SoakChecks.h"

#include <sstream>

#include "engine/io/KeyValueStore.h"
#include "game/platform/PurchaseRecovery.h"
#include "game/rules/SavedKeys.h"

namespace kk::desktop {

int StoreChecks::artifactLevels(const engine::KeyValueStore& store) {
    int sum = 0;
    for (int id = 1; id <= kArtifacts; ++id)
        sum += store.getInt(KeyPattern::format(keys::artifact_lv, id));
    return sum;
}

std::string StoreChecks::problems(const engine::KeyValueStore& store) {
    std::ostringstream found;
    if (const double heads = store.getDouble(keys::money); !(heads >= 0))
        found << "heads " << heads << "; ";
    if (const int elixirs = store.getInt(keys::cooler_num); elixirs < 0)
        found << "elixirs " << elixirs << "; ";
    for (int id = 1; id <= kBosses; ++id)
        if (const int tickets = store.getInt(KeyPattern::format(keys::boss_ticket, id));
            tickets < 0)
            found << "boss " << id << " tickets " << tickets << "; ";
    for (int id = 1; id <= kArtifacts; ++id)
        if (const int level = store.getInt(KeyPattern::format(keys::artifact_lv, id));
            level < 0 || level > kTopArtifactLevel)
            found << "artifact " << id << " at level " << level << "; ";
    if (const int stage = store.getInt(keys::now_stage, 1); stage < 1 || stage > kStages)
        found << "stage " << stage << "; ";
    return found.str();
}

ValueWatch::ValueWatch(const engine::KeyValueStore& atLaunch)
    : artifactsAtLaunch_(StoreChecks::artifactLevels(atLaunch)),
      elixirs_(atLaunch.getInt(keys::cooler_num)),
      pendingAtLaunch_(int(atLaunch.getBool(keys::purchase_kubi)) +
                       int(atLaunch.getBool(keys::purchase_cooler))) {}

std::string ValueWatch::observe(const engine::KeyValueStore& now, const Seen& seen) {
    std::ostringstream found;
    const int artifactsGained = StoreChecks::artifactLevels(now) - artifactsAtLaunch_;
    if (artifactsGained > seen.bossWins)
        found << artifactsGained << " artifact levels gained for " << seen.bossWins
              << " boss wins; ";
    // Every other source of elixirs (a box, a video, a boss) gives one at a
    // time, so a rise of a pack's size in one step is a pack.
    const int elixirs = now.getInt(keys::cooler_num);
    elixirPacksGranted_ += (elixirs - elixirs_) / PurchaseRecovery::kElixirsPerPack > 0
                               ? (elixirs - elixirs_) / PurchaseRecovery::kElixirsPerPack
                               : 0;
    elixirs_ = elixirs;
    if (elixirPacksGranted_ > seen.packPayments + pendingAtLaunch_)
        found << elixirPacksGranted_ << " elixir packs granted for " << seen.packPayments
              << " payments and " << pendingAtLaunch_ << " pending at launch; ";
    return found.str();
}

}  // namespace kk::desktop
