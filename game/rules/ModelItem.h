// One artifact record of "item.json": its id, texts and the effect size in
// percent for each level. Level 0 (not owned) is always worth 0.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/rules/JsonReader.h"

class ModelItem : public engine::Ref {
public:
    static constexpr int kMaxLevel = 10;

    bool init() { return true; }
    // Fills the record from one element of "item.json".
    bool init(const JsonReader::Json& record);

    // Effect size at a level; levels outside 0..10 are worth 0.
    float valueAt(int level) const;

    int id = 0;
    std::string name;
    std::string filename;
    std::string kouka;
    std::array<float, kMaxLevel + 1> value{};
};
