#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/rules/OfflineChest.h"

namespace {

TEST(OfflineChestTest, FourHeadsOfAFifthAndTheRestInTheLast) {
    struct Case {
        int64_t waiting;
        std::array<int64_t, 5> heads;
    };
    for (const Case& c :
         {Case{3, {0, 0, 0, 0, 3}}, Case{0, {0, 0, 0, 0, 0}}, Case{5, {1, 1, 1, 1, 1}},
          Case{9, {1, 1, 1, 1, 5}}, Case{21599, {4319, 4319, 4319, 4319, 4323}},
          Case{18000, {3600, 3600, 3600, 3600, 3600}},
          Case{4387391901, {877478380, 877478380, 877478380, 877478380, 877478381}}})
        EXPECT_EQ(OfflineChest::heads(c.waiting), c.heads) << c.waiting;
}

}  // namespace
