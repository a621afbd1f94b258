// SkillFile: a fighter's skill list as "player%d_skils.json" gives it, in
// display order (entry k is skill k + 1), and the fighters' acquisition
// prices from "players.json". Prices are whole heads; they are kept as
// doubles because the dearest skill levels pass the 32-bit range.
#pragma once

#include <array>
#include <string>
#include <vector>

class SkillFile {
public:
    static constexpr const char* kSkillFile = "player%d_skils.json";
    static constexpr const char* kFighterFile = "players.json";
    static constexpr int kTopLevel = 20;

    struct Entry {
        std::string name, profile, filename;
        // Fighter level from which the skill can be learned.
        int level = 0;
        // price[n]: heads to go from level n - 1 to n (price[0] unused); 0 where the file has none.
        std::array<double, kTopLevel + 1> price{};
    };
    using Entries = std::vector<Entry>;

    // The fighter's entries; none when the file is missing or does not parse.
    static Entries load(int fighter);
    // Price of acquiring each fighter (index fighter - 1); 0 for a fighter the file lacks.
    static std::vector<double> fighterPrices();
};
