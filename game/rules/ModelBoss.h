// One boss record of "boss.json". Look-ups hand out clones, so the battle may
// change its copy (hit points, name) while the loaded record stays as read.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/rules/JsonReader.h"

class ModelBoss : public engine::Ref {
public:
    static constexpr int kStages = 9;

    bool init() { return true; }
    // Fills the record from one element of "boss.json".
    bool init(const JsonReader::Json& record);

    engine::RefPtr<ModelBoss> clone() const;
    // The item box's weight of this boss at a stage; 0 outside 1..9.
    int weightAt(int stage) const;

    int id = 0;
    std::string name;
    std::string namesub;
    std::string filename;
    std::string icon;
    double hp = 0.0;
    double gold = 0.0;
    int stage = 0;
    double ticketprice = 0.0;
    // Entry 0 is always 0; entries 1..9 are the weights at stages 1..9.
    std::array<int, kStages + 1> stageWeight{};
};
