#include "game/menus/SkillFile.h"

#include <cmath>
#include <cstdio>

#include "game/rules/JsonReader.h"

namespace {

// Whole heads, the fraction dropped as the data's integer members are read.
double wholePrice(const JsonReader::Json& object, const std::string& key) {
    const double price = std::trunc(JsonReader::readDouble(object, key));
    return std::isfinite(price) ? price : 0;
}

}  // namespace

SkillFile::Entries SkillFile::load(int fighter) {
    char name[32];
    std::snprintf(name, sizeof name, kSkillFile, fighter);
    const JsonReader::Json file = JsonReader::parseFile(name);
    Entries entries;
    for (const auto& item : JsonReader::items(file)) {
        Entry entry;
        entry.name = JsonReader::readString(item, "name");
        entry.profile = JsonReader::readString(item, "profile");
        entry.filename = JsonReader::readString(item, "filename");
        entry.level = JsonReader::readInt(item, "level");
        for (int n = 1; n <= kTopLevel; ++n) entry.price[n] = wholePrice(item, std::to_string(n));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<double> SkillFile::fighterPrices() {
    const JsonReader::Json file = JsonReader::parseFile(kFighterFile);
    std::vector<double> prices;
    for (const auto& item : JsonReader::items(file)) prices.push_back(wholePrice(item, "kin"));
    return prices;
}
