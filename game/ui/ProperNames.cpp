#include "game/ui/ProperNames.h"

#include "engine/render/TextLayout.h"
#include "game/rules/JsonReader.h"

namespace {

void addWords(const std::string& name, std::vector<std::string>& words) {
    size_t start = 0;
    while (start < name.size()) {
        size_t space = name.find(' ', start);
        if (space == std::string::npos) space = name.size();
        if (space > start) words.push_back(name.substr(start, space - start));
        start = space + 1;
    }
}

}  // namespace

std::vector<std::string> ProperNames::read() {
    std::vector<std::string> words(std::begin(kFighters), std::end(kFighters));
    for (const char* file : {"boss.json", "item.json"}) {
        const JsonReader::Json records = JsonReader::parseFile(file);
        for (const auto& record : JsonReader::items(records))
            addWords(JsonReader::readString(record, "name"), words);
    }
    return words;
}

void ProperNames::install() { engine::TextLayout::keepWhole(read()); }
