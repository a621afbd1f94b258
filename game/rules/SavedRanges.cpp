#include "game/rules/SavedRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "game/rules/SavedKeys.h"

namespace SavedRanges {

namespace {

constexpr double kMostCount = std::numeric_limits<int32_t>::max();

struct Range {
    double least;
    double most;
};

// The range of a key the game keeps a number under; none for other keys
// (flags, strings, UNIX times, which may be any 32-bit value).
std::optional<Range> rangeOf(const std::string& key) {
    static const std::map<std::string, Range, std::less<>> ranges = [] {
        std::map<std::string, Range, std::less<>> r{
            {keys::money, {0, kMostHeads}},
            {keys::now_stage, {1, 9}},
            {keys::boss_9_level, {1, 10}},
            {keys::cooler_num, {0, kMostCount}},
            {keys::tensei_kaisuu, {0, kMostCount}},
            {keys::attac_per_sec, {0, kMostHeads}},
            {keys::background_kubi, {0, kMostHeads}},
            {keys::enemy_balance_cnt, {0, 100}},
            {keys::enemy_speed_step, {14, 30}},
            {keys::boss_id, {1, 22}},
            {keys::boss_kaiwa_pattern, {1, 2}},
            {keys::tab_change, {0, 6}},
            {keys::tutorial_kaiwa_tyu_id, {0, 9}},
        };
        for (int fighter = 1; fighter <= 3; ++fighter) {
            // The samurai is always hired.
            r[KeyPattern::format(keys::player_level, fighter)] = {fighter == 1 ? 1.0 : 0.0, 99};
            for (int skill = 1; skill <= 5; ++skill)
                r[KeyPattern::format(keys::player_skil_level, fighter, skill)] = {0, 20};
        }
        for (int id = 1; id <= 21; ++id) r[KeyPattern::format(keys::artifact_lv, id)] = {0, 10};
        for (int id = 1; id <= 22; ++id)
            r[KeyPattern::format(keys::boss_ticket, id)] = {0, kMostCount};
        return r;
    }();
    const auto found = ranges.find(key);
    if (found == ranges.end()) return std::nullopt;
    return found->second;
}

std::optional<double> numberOf(const engine::KeyValueStore::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

std::string printed(double value) {
    std::ostringstream out;
    out.precision(16);
    out << value;
    return out.str();
}

// The value as it stands with its range ("money = -1000000 (0-1e+18)"),
// empty when it is in range.
std::string problemOf(const std::string& key, const engine::KeyValueStore::Value& value) {
    const std::optional<Range> range = rangeOf(key);
    const std::optional<double> number = numberOf(value);
    if (!range || !number) return {};
    if (*number >= range->least && *number <= range->most) return {};
    return key + " = " + printed(*number) + " (" + printed(range->least) + "-" +
           printed(range->most) + ")";
}

double inRange(double value, const Range& range) {
    if (std::isnan(value)) return range.least;
    return std::clamp(value, range.least, range.most);
}

}  // namespace

std::vector<std::string> outOfRange(const Values& values) {
    std::vector<std::string> problems;
    for (const auto& [key, value] : values)
        if (std::string problem = problemOf(key, value); !problem.empty())
            problems.push_back(std::move(problem));
    return problems;
}

int bringIntoRange(engine::KeyValueStore& store) {
    std::vector<std::string> moved;
    // Collected first: setting a value while walking the map is not allowed.
    std::vector<std::pair<std::string, engine::KeyValueStore::Value>> fixes;
    for (const auto& [key, value] : store.values()) {
        std::string problem = problemOf(key, value);
        if (problem.empty()) continue;
        const Range range = *rangeOf(key);
        const double fixed = inRange(*numberOf(value), range);
        if (std::holds_alternative<int32_t>(value))
            fixes.emplace_back(key, static_cast<int32_t>(fixed));
        else
            fixes.emplace_back(key, fixed);
        moved.push_back(problem + " -> " + printed(fixed));
    }
    for (const auto& [key, value] : fixes) {
        if (const auto* i = std::get_if<int32_t>(&value))
            store.setInt(key, *i);
        else
            store.setDouble(key, std::get<double>(value));
    }
    if (!moved.empty()) {
        std::string said;
        for (const std::string& line : moved) said += (said.empty() ? "" : "; ") + line;
        std::fprintf(stderr,
                     "kubikatana: the saved game held values the game cannot reach; they were "
                     "brought into range (%s)\n",
                     said.c_str());
    }
    return static_cast<int>(moved.size());
}

}  // namespace SavedRanges
