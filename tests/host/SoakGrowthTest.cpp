// The soak run's growth check on a field's counts noted move by move: a
// minute keeps the floor of its moves, so bursts of flying heads, a field
// still filling and soldiers away for a boss are no leak, and an action
// left running every minute under all of that still is.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/desktop/SoakGrowth.h"

namespace kk::desktop {
namespace {

constexpr int kMovesPerMinute = 40;
constexpr int kMinutes = 18;
constexpr size_t kFighterActions = 8;

// One field as the soak's player sees it: a walk loop and a move on every
// soldier, a spin and a flight on every flying head, the head counter's
// bounces, and whatever a leak leaves behind.
struct Field {
    // Soldiers on the field at this move of this minute.
    std::function<size_t(int minute, int move)> soldiers = [](int, int) { return size_t(40); };
    // Actions a leak has left running by this minute.
    std::function<size_t(int minute)> leaked = [](int) { return size_t(0); };
    // Heads in flight at a minute's last move, the moment a single reading
    // once stood for the whole minute.
    std::function<size_t(int minute)> headsAtMinuteEnd = [](int) { return size_t(0); };

    SoakGrowth::Sample at(int minute, int move, std::mt19937& random) const {
        const bool last = move == kMovesPerMinute - 1;
        const size_t heads = last ? headsAtMinuteEnd(minute) : random() % 40;
        const size_t bounces = random() % 25;
        const size_t actions =
            kFighterActions + 2 * soldiers(minute, move) + 2 * heads + bounces + leaked(minute);
        return {400, 60, 20, actions};
    }
};

// The field's minutes as the soak notes them, and the last move's counts
// of each minute, as a single reading a minute took them.
void play(const Field& field, SoakGrowth& noted, SoakGrowth& lastMoves) {
    std::mt19937 random(7);
    for (int minute = 0; minute < kMinutes; ++minute) {
        SoakGrowth::Sample sample{};
        for (int move = 0; move < kMovesPerMinute; ++move) {
            sample = field.at(minute, move, random);
            noted.note(sample);
        }
        noted.endMinute();
        lastMoves.add(sample);
    }
}

struct FieldCase {
    const char* what;
    Field field;
    const char* rising;  // "" for none
};

TEST(SoakGrowth, AMinuteIsJudgedByItsFloorNotByOneMoment) {
    Field bursts;
    // Each minute ends as more heads fly than at the end of the one before.
    bursts.headsAtMinuteEnd = [](int minute) { return size_t(minute) * 5; };
    SoakGrowth noted, lastMoves;
    play(bursts, noted, lastMoves);
    EXPECT_EQ(noted.steadyRises(), "");
    EXPECT_EQ(lastMoves.steadyRises().rfind("actions", 0), 0u)
        << "the same field read once a minute should look like a leak";
}

TEST(SoakGrowth, ToldApartFromTheFieldsOwnUpsAndDowns) {
    Field filling;
    // Fifteen soldiers at the first note; the rest walk in within seconds.
    filling.soldiers = [](int minute, int move) {
        return minute == 0 && move == 0 ? size_t(15) : size_t(40);
    };
    Field bossFirst;
    // The soldiers are sent off for a boss battle in the first minutes.
    bossFirst.soldiers = [](int minute, int) { return minute < 3 ? size_t(0) : size_t(40); };
    Field leaking;
    // A forever-repeating action started again every twenty seconds.
    leaking.leaked = [](int minute) { return size_t(minute) * 3; };
    leaking.headsAtMinuteEnd = [](int minute) { return size_t(40 - minute * 2); };
    Field leakingAfterABoss = bossFirst;
    leakingAfterABoss.leaked = leaking.leaked;

    const std::vector<FieldCase> cases = {
        {"a busy field, heads and bounces coming and going", Field{}, ""},
        {"a field still filling at its first note", filling, ""},
        {"soldiers away for a boss at the start", bossFirst, ""},
        {"an action left running three times a minute", leaking, "actions"},
        {"the same leak after a boss battle at the start", leakingAfterABoss, "actions"},
    };
    for (const FieldCase& c : cases) {
        SoakGrowth noted, lastMoves;
        play(c.field, noted, lastMoves);
        EXPECT_EQ(noted.size(), size_t(kMinutes)) << c.what;
        const std::string rises = noted.steadyRises();
        if (*c.rising == '\0')
            EXPECT_EQ(rises, "") << c.what;
        else
            EXPECT_EQ(rises.rfind(c.rising, 0), 0u) << c.what << ": " << rises;
    }
}

struct FloorsCase {
    const char* what;
    std::vector<size_t> partFloors;  // of actions, three minutes a part
    const char* rising;
};

TEST(SoakGrowth, ARiseOnlyOutOfALowStartIsNoLeak) {
    const std::vector<FloorsCase> cases = {
        {"soldiers back from a boss a few at a time", {8, 82, 84, 86, 88, 90}, ""},
        {"a leak after a boss battle at the start", {8, 82, 90, 98, 106, 114}, "actions"},
    };
    for (const FloorsCase& c : cases) {
        SoakGrowth growth;
        for (size_t floor : c.partFloors)
            for (int minute = 0; minute < 3; ++minute) growth.add({400, 60, 20, floor});
        const std::string rises = growth.steadyRises();
        if (*c.rising == '\0')
            EXPECT_EQ(rises, "") << c.what;
        else
            EXPECT_EQ(rises.rfind(c.rising, 0), 0u) << c.what << ": " << rises;
    }
}

TEST(SoakGrowth, AMinuteCutShortByANewFieldIsDropped) {
    SoakGrowth growth;
    growth.note({900, 90, 90, 900});
    growth.restart();
    growth.endMinute();
    EXPECT_EQ(growth.size(), 0u);
    growth.note({300, 40, 20, 100});
    growth.note({350, 30, 25, 90});
    growth.endMinute();
    growth.endMinute();  // a minute without a move adds nothing
    EXPECT_EQ(growth.size(), 1u);
}

}  // namespace
}  // namespace kk::desktop
