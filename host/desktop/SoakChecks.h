// SoakChecks: what must hold of a saved game however it was played, however
// often the process was killed, whatever the wall clock did. Each check
// answers with the problems it found ("" when all is well), in words a
// developer can act on.
//
// StoreChecks looks at one store on its own: no negative heads, tickets or
// elixirs, no artifact or stage out of its range. ValueWatch follows one run
// of the game from the store it launched with and holds every rise of value
// against what the run was seen to earn: artifact levels against the boss
// wins, pack-sized elixir rises against the payments made.
#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

namespace kk::desktop {

class StoreChecks {
public:
    static constexpr int kArtifacts = 21;
    static constexpr int kBosses = 22;
    static constexpr int kTopArtifactLevel = 10;
    static constexpr int kStages = 9;

    static std::string problems(const engine::KeyValueStore& store);
    static int artifactLevels(const engine::KeyValueStore& store);
};

class ValueWatch {
public:
    // What the run was seen to do since its launch.
    struct Seen {
        int bossWins = 0;
        int packPayments = 0;
    };

    // The store as the run found it at launch.
    explicit ValueWatch(const engine::KeyValueStore& atLaunch);
    // After every step: the store now against everything seen so far.
    std::string observe(const engine::KeyValueStore& now, const Seen& seen);

private:
    int artifactsAtLaunch_ = 0;
    int elixirs_ = 0;
    // A pack paid and still to grant when the run launched is granted by it.
    int pendingAtLaunch_ = 0;
    int elixirPacksGranted_ = 0;
};

}  // namespace kk::desktop
