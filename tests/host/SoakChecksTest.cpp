// What a soak run holds against the saved game: a store's own ranges, every
// rise of value against what the run earned, and a steady rise of the
// engine's counts told from their ordinary ups and downs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "host/desktop/SoakChecks.h"
#include "host/desktop/SoakGrowth.h"

namespace kk::desktop {
namespace {

using engine::KeyValueStore;

struct StoreCase {
    const char* what;
    std::function<void(KeyValueStore&)> change;
    const char* problem;  // a part of the answer; "" for none at all
};

TEST(StoreChecks, NamesEveryValueOutOfItsRange) {
    const std::vector<StoreCase> cases = {
        {"a fresh game", [](KeyValueStore&) {}, ""},
        {"a played game",
         [](KeyValueStore& s) {
             s.setDouble(keys::money, 1e12);
             s.setInt(keys::cooler_num, 4);
             s.setInt(KeyPattern::format(keys::boss_ticket, 22), 3);
             s.setInt(KeyPattern::format(keys::artifact_lv, 21), 10);
             s.setInt(keys::now_stage, 9);
         },
         ""},
        {"negative heads", [](KeyValueStore& s) { s.setDouble(keys::money, -1); }, "heads -1"},
        {"heads not a number", [](KeyValueStore& s) { s.setDouble(keys::money, std::nan("")); },
         "heads"},
        {"negative elixirs", [](KeyValueStore& s) { s.setInt(keys::cooler_num, -5); },
         "elixirs -5"},
        {"the last boss's tickets negative",
         [](KeyValueStore& s) { s.setInt(KeyPattern::format(keys::boss_ticket, 22), -1); },
         "boss 22 tickets -1"},
        {"an artifact above its top level",
         [](KeyValueStore& s) { s.setInt(KeyPattern::format(keys::artifact_lv, 3), 11); },
         "artifact 3 at level 11"},
        {"a stage past the last", [](KeyValueStore& s) { s.setInt(keys::now_stage, 10); },
         "stage 10"},
    };
    for (const StoreCase& c : cases) {
        KeyValueStore store;
        c.change(store);
        const std::string problems = StoreChecks::problems(store);
        if (*c.problem == '\0')
            EXPECT_EQ(problems, "") << c.what;
        else
            EXPECT_NE(problems.find(c.problem), std::string::npos) << c.what << ": " << problems;
    }
}

struct ValueCase {
    const char* what;
    std::function<void(KeyValueStore&)> atLaunch;
    std::function<void(KeyValueStore&)> after;
    ValueWatch::Seen seen;
    bool flagged;
};

TEST(ValueWatch, HoldsEveryRiseAgainstWhatWasEarned) {
    auto artifact = [](int id, int level) {
        return
            [=](KeyValueStore& s) { s.setInt(KeyPattern::format(keys::artifact_lv, id), level); };
    };
    auto elixirs = [](int count) {
        return [=](KeyValueStore& s) { s.setInt(keys::cooler_num, count); };
    };
    auto nothing = [](KeyValueStore&) {};
    const std::vector<ValueCase> cases = {
        {"an artifact level for a boss win", nothing, artifact(4, 1), {1, 0}, false},
        {"an artifact level with no win", nothing, artifact(4, 1), {0, 0}, true},
        {"two levels for one win",
         artifact(2, 3),
         [](KeyValueStore& s) {
             s.setInt(KeyPattern::format(keys::artifact_lv, 2), 4);
             s.setInt(KeyPattern::format(keys::artifact_lv, 5), 1);
         },
         {1, 0},
         true},
        {"levels held at launch are no gain", artifact(7, 9), artifact(7, 9), {0, 0}, false},
        {"a box's elixir", elixirs(2), elixirs(3), {0, 0}, false},
        {"an elixir pack paid for", elixirs(2), elixirs(7), {0, 1}, false},
        {"an elixir pack nobody paid for", elixirs(2), elixirs(7), {0, 0}, true},
        {"a pack paid before a kill and granted at launch",
         [](KeyValueStore& s) { s.setBool(keys::purchase_cooler, true); },
         elixirs(5),
         {0, 0},
         false},
        {"two packs for one payment", nothing, elixirs(10), {0, 1}, true},
        {"elixirs spent", elixirs(9), elixirs(1), {0, 0}, false},
    };
    for (const ValueCase& c : cases) {
        KeyValueStore launch;
        c.atLaunch(launch);
        ValueWatch watch(launch);
        KeyValueStore now;
        now.replaceAll(launch.values());
        c.after(now);
        EXPECT_EQ(!watch.observe(now, c.seen).empty(), c.flagged) << c.what;
    }
}

// A pack granted twice in two separate steps is still two packs.
TEST(ValueWatch, CountsPacksAcrossSteps) {
    KeyValueStore store;
    ValueWatch watch(store);
    store.setInt(keys::cooler_num, 5);
    EXPECT_EQ(watch.observe(store, {0, 1}), "");
    store.setInt(keys::cooler_num, 4);  // one drunk
    EXPECT_EQ(watch.observe(store, {0, 1}), "");
    store.setInt(keys::cooler_num, 9);
    EXPECT_NE(watch.observe(store, {0, 1}), "");
}

SoakGrowth::Sample sample(size_t nodes, size_t listeners = 40) {
    return {nodes, listeners, 20, 10};
}

struct GrowthCase {
    const char* what;
    std::function<SoakGrowth::Sample(int)> at;
    int samples;
    const char* rising;  // "" for none
};

TEST(SoakGrowth, ReportsAFloorThatKeepsRising) {
    const std::vector<GrowthCase> cases = {
        {"steady counts", [](int) { return sample(300); }, 60, ""},
        {"menus opening and closing",
         [](int i) { return sample(300 + size_t(i % 5) * 80, 40 + size_t(i % 3) * 30); }, 60, ""},
        {"one panel left open halfway", [](int i) { return sample(i < 30 ? 300 : 420); }, 60, ""},
        {"a node lost every minute", [](int i) { return sample(300 + size_t(i) * 2); }, 60,
         "nodes"},
        {"a leak under the ups and downs",
         [](int i) { return sample(300 + size_t(i % 4) * 100, 40 + size_t(i)); }, 60, "listeners"},
        {"too few samples to tell", [](int i) { return sample(300 + size_t(i) * 50); }, 11, ""},
    };
    for (const GrowthCase& c : cases) {
        SoakGrowth growth;
        for (int i = 0; i < c.samples; ++i) growth.add(c.at(i));
        const std::string rises = growth.steadyRises();
        if (*c.rising == '\0')
            EXPECT_EQ(rises, "") << c.what;
        else
            EXPECT_EQ(rises.rfind(c.rising, 0), 0u) << c.what << ": " << rises;
    }
}

TEST(SoakGrowth, ANewFieldIsANewBaseline) {
    SoakGrowth growth;
    for (int i = 0; i < 30; ++i) growth.add(sample(100 + size_t(i) * 5));
    growth.restart();
    for (int i = 0; i < 30; ++i) growth.add(sample(400));
    EXPECT_EQ(growth.steadyRises(), "");
}

}  // namespace
}  // namespace kk::desktop
