/*
 * Splits an absence into days, hours and minutes and sets the result in the Chinese message shown
 * before the chest is collected.
 */
#include "game/rules/AwaySummary.h"

#include "game/rules/NumberFormat.h"

std::string AwaySummary::duration(int64_t seconds) {
    const int64_t minutes = seconds / 60;
    const int64_t days = minutes / (24 * 60);
    const int64_t hours = minutes / 60 % 24;
    const int64_t mins = minutes % 60;
    // Minutes are dropped once a day has passed: 90,000 s gives "1天1小时".
    if (days > 0)
        return std::to_string(days) + "天" + (hours > 0 ? std::to_string(hours) + "小时" : "");
    if (hours > 0)
        return std::to_string(hours) + "小时" + (mins > 0 ? std::to_string(mins) + "分钟" : "");
    // Under a minute, zero included, reads as one minute.
    return std::to_string(mins > 0 ? mins : 1) + "分钟";
}

std::string AwaySummary::text(int64_t awaySeconds, int64_t chestHeads) {
    std::string said = "你离开了" + duration(awaySeconds) + "。\n";
    if (awaySeconds > kPaidSeconds) said += "（首级只算最初的12小时）\n";
    return said + "宝箱里有" + NumberFormat::format(static_cast<double>(chestHeads), false) +
           "个首级，点宝箱收下吧。";
}
