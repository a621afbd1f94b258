#include "game/rules/ModelBoss.h"

#include "game/rules/CreateFunc.h"

bool ModelBoss::init(const JsonReader::Json& record) {
    id = JsonReader::readInt(record, "id");
    name = JsonReader::readString(record, "name");
    namesub = JsonReader::readString(record, "namesub");
    filename = JsonReader::readString(record, "filename");
    icon = JsonReader::readString(record, "icon");
    hp = JsonReader::readDouble(record, "hp");
    gold = JsonReader::readDouble(record, "gold");
    stage = JsonReader::readInt(record, "stage");
    ticketprice = JsonReader::readDouble(record, "ticketprice");
    stageWeight[0] = 0;
    for (int s = 1; s <= kStages; ++s)
        stageWeight[s] = JsonReader::readInt(record, std::to_string(s));
    return true;
}

engine::RefPtr<ModelBoss> ModelBoss::clone() const {
    auto copy = create_func<ModelBoss>::create();
    copy->id = id;
    copy->name = name;
    copy->namesub = namesub;
    copy->filename = filename;
    copy->icon = icon;
    copy->hp = hp;
    copy->gold = gold;
    copy->stage = stage;
    copy->ticketprice = ticketprice;
    copy->stageWeight = stageWeight;
    return copy;
}

int ModelBoss::weightAt(int s) const {
    if (s < 1 || s > kStages) return 0;
    return stageWeight[s];
}
