#include "game/rules/ModelItem.h"

bool ModelItem::init(const JsonReader::Json& record) {
    id = JsonReader::readInt(record, "id");
    name = JsonReader::readString(record, "name");
    filename = JsonReader::readString(record, "filename");
    kouka = JsonReader::readString(record, "kouka");
    value[0] = 0.0f;
    for (int level = 1; level <= kMaxLevel; ++level)
        value[level] = JsonReader::readFloat(record, "lv" + std::to_string(level));
    return true;
}

float ModelItem::valueAt(int level) const {
    if (level < 0 || level > kMaxLevel) return 0.0f;
    return value[level];
}
