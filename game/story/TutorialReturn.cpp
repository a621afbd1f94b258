#include "game/story/TutorialReturn.h"

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

namespace {

bool storyEnded(const engine::KeyValueStore& store, int n) {
    return store.getBool(KeyPattern::format(keys::story_end, n), false);
}

// The story has reached conversation `before` but not `conversation` yet.
bool waitingFor(const engine::KeyValueStore& store, int before, int conversation) {
    return storyEnded(store, before) && !storyEnded(store, conversation);
}

}  // namespace

TutorialReturn::Steps TutorialReturn::check(const engine::KeyValueStore& store) {
    Steps steps;
    auto start = [&steps](int conversation) { steps.conversations[steps.count++] = conversation; };
    // The samurai counts as level 1 before anything is stored.
    if (waitingFor(store, 4, 5) && store.getInt(KeyPattern::format(keys::player_level, 1), 1) > 1)
        start(5);
    if (waitingFor(store, 6, 7) &&
        store.getInt(KeyPattern::format(keys::player_skil_level, 1, 1), 0) > 0)
        start(7);
    if (waitingFor(store, 8, 9) && store.getInt(KeyPattern::format(keys::boss_ticket, 1), 0) > 0)
        start(9);
    steps.endsTutorial = store.getBool(keys::story_9_end_last, false);
    return steps;
}
