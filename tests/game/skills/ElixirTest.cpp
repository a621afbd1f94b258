// The elixir against a real store on disk: which slots it resets, what it
// costs, and that a crash at its write leaves both or neither.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"
#include "game/skills/Elixir.h"
#include "game/skills/SkillSlots.h"

namespace {

constexpr int64_t kNow = 1'700'000'000;

// A slot's two ends relative to now, or no timers at all.
struct SlotTimers {
    int powerEnd = 0, cooldownEnd = 0;
    bool stored = false;
};
SlotTimers at(int powerEnd, int cooldownEnd) { return {powerEnd, cooldownEnd, true}; }

class ElixirTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk-elixir-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        store_.emplace(folder_.string());
        store_->load();
    }
    void TearDown() override {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void prepare(int elixirs, const SlotTimers (&slots)[SkillSlots::kLast]) {
        store_->setInt(keys::cooler_num, elixirs);
        for (int slot = 1; slot <= SkillSlots::kLast; ++slot) {
            const SlotTimers& t = slots[slot - 1];
            if (!t.stored) continue;
            store_->setInt(KeyPattern::format(keys::skil_power_time, slot), kNow + t.powerEnd);
            store_->setInt(KeyPattern::format(keys::skil_time, slot), kNow + t.cooldownEnd);
        }
        store_->flush();
    }
    int cooldownEnd(const engine::KeyValueStore& s, int slot) const {
        return s.getInt(KeyPattern::format(keys::skil_time, slot), 0);
    }
    engine::KeyValueStore onDisk() const {
        engine::KeyValueStore disk(folder_.string());
        disk.load();
        return disk;
    }

    std::filesystem::path folder_;
    std::optional<engine::KeyValueStore> store_;
};

TEST_F(ElixirTest, EndsEveryCooldownForOneElixirAndLeavesActiveSlotsAlone) {
    struct Case {
        const char* what;
        int elixirs;
        SlotTimers slots[SkillSlots::kLast];
        bool spent;
        int countAfter;
        bool reset[SkillSlots::kLast];
    };
    const Case cases[] = {
        {"two cooling, one elixir",
         1,
         {at(-10, 590), {}, at(-300, 300), {}, {}},
         true,
         0,
         {true, false, true, false, false}},
        {"only an active slot", 3, {{}, at(12, 612), {}, {}, {}}, false, 3, {}},
        {"cooling and active",
         2,
         {at(5, 605), at(-1, 599), {}, {}, {}},
         true,
         1,
         {false, true, false, false, false}},
        {"no elixir", 0, {at(-10, 590), {}, {}, {}, {}}, false, 0, {}},
        {"the cooldown ends this very second", 4, {{}, {}, {}, at(-600, 0), {}}, false, 4, {}},
        {"the power ended this very second",
         1,
         {{}, {}, {}, {}, at(0, 600)},
         true,
         0,
         {false, false, false, false, true}},
        {"long ready", 1, {at(-9000, -8400), {}, {}, {}, {}}, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store_.reset();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        store_.emplace(folder_.string());
        store_->load();
        prepare(c.elixirs, c.slots);

        const Elixir::Use used = Elixir::use(*store_, [] { return kNow; });
        EXPECT_EQ(used.spent, c.spent);
        EXPECT_EQ(used.count, c.countAfter);
        const engine::KeyValueStore disk = onDisk();
        EXPECT_EQ(disk.getInt(keys::cooler_num, -1), c.countAfter);
        int resets = 0;
        for (int slot = 1; slot <= SkillSlots::kLast; ++slot) {
            const SlotTimers& before = c.slots[slot - 1];
            const int expected =
                c.reset[slot - 1] ? kNow : (before.stored ? kNow + before.cooldownEnd : 0);
            EXPECT_EQ(cooldownEnd(disk, slot), expected) << "slot " << slot;
            resets += c.reset[slot - 1];
        }
        EXPECT_EQ(used.slotsReset, resets);
    }
}

// The store as a crash right after the elixir's first write would leave it:
// a fresh process reading the disk at that moment.
TEST_F(ElixirTest, ACrashAfterItsFirstWriteKeepsTheElixirAndTheCooldownsTogether) {
    prepare(2, {at(-10, 590), at(-100, 500), {}, {}, {}});
    std::optional<engine::KeyValueStore> afterFirstWrite;
    int flushes = 0;
    store_->setFlushObserver([&](const engine::KeyValueStore&, bool saved) {
        ASSERT_TRUE(saved);
        if (flushes++ == 0) afterFirstWrite.emplace(onDisk());
    });

    ASSERT_TRUE(Elixir::use(*store_, [] { return kNow; }).spent);

    ASSERT_TRUE(afterFirstWrite.has_value());
    EXPECT_EQ(afterFirstWrite->getInt(keys::cooler_num, -1), 1);
    EXPECT_EQ(cooldownEnd(*afterFirstWrite, 1), kNow);
    EXPECT_EQ(cooldownEnd(*afterFirstWrite, 2), kNow);
    EXPECT_EQ(flushes, 1);
}

}  // namespace
