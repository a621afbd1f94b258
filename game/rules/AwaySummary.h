// AwaySummary: what a returning player is told before collecting the chest:
// how long they were away and how many heads wait in it. Heads are earned
// for the first 12 hours only, which the text says when the absence was
// longer.
#pragma once

#include <cstdint>
#include <string>

class AwaySummary {
public:
    static constexpr int64_t kPaidSeconds = 12 * 3600;

    // "你离开了3小时25分钟。\n宝箱里有12,345个首级，点宝箱收下吧。"
    static std::string text(int64_t awaySeconds, int64_t chestHeads);
    // "2天3小时", "3小时25分钟", "12分钟": the two largest units, never "0分钟".
    static std::string duration(int64_t seconds);
};
